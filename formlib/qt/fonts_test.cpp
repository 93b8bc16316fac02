/*
 * Checks font mapping against the fonts actually installed. Byte names map to the expected
 * families whatever the blank width or ASCII case, and unknown names pass through. The mapped
 * families resolve to themselves, and ToQFont and FormFont follow the sign rule of Height for em
 * or cell size.
 */
#include "formlib/qt/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "formlib/qt/qt_test_app.h"

namespace {

TEST(FontsTest, ProgramFontNamesMapToTheInstalledJapaneseFonts) {
    struct Case {
        const char* name;  // Shift-JIS bytes as the programs hold them
        const char* family;
    };
    const Case cases[] = {
        {"\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9", "IPAMincho"},                  // ＭＳ 明朝
        {"\x82\x6c\x82\x72\x81\x40\x96\xbe\x92\xa9", "IPAMincho"},              // full-width blank
        {"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAGothic"},  // ＭＳ ゴシック
        {"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e",
         "IPAPGothic"},  // ＭＳ Ｐゴシック
        {"FixedSys", "IPAGothic"},
        {"fixedsys", "IPAGothic"},
        {"DejaVu Sans", "DejaVu Sans"},  // other names pass through
    };
    for (const Case& c : cases) {
        // Labels each failure with the name bytes, since every case runs through the same
        // expectation line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapFontFamily(c.name), QString::fromUtf8(c.family));
    }
}

TEST(FontsTest, TheMappedFontsAreReallyInstalled) {
    for (const char* family : {"IPAMincho", "IPAGothic", "IPAPGothic"}) {
        QFont f(QString::fromLatin1(family));
        // QFontInfo reports the family the system actually matched, so a font that is not
        // installed shows up as another family name.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(family));
    }
}

TEST(FontsTest, HeightGivesTheEmSizeOrTheCellHeight) {
    TFont font;
    font.Name = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
    font.Height = -12;
    QFont em = ToQFont(font);
    EXPECT_EQ(em.pixelSize(), 12);
    font.Height = 19;
    QFont cell = ToQFont(font);
    // A positive Height is the cell height, so the em pixel size must come out smaller while the
    // line height lands within one pixel of 19.
    EXPECT_LT(cell.pixelSize(), 19);
    EXPECT_NEAR(QFontMetrics(cell).height(), 19, 1);
    // Style bits are applied independently of size; the unset underline bit must stay off.
    font.Style = fsBold | fsItalic;
    QFont styled = ToQFont(font);
    EXPECT_TRUE(styled.bold());
    EXPECT_TRUE(styled.italic());
    EXPECT_FALSE(styled.underline());

    // A window names its fonts in Unicode, with the same sign rule.
    const QFont formEm = FormFont(QString::fromUtf8("ＭＳ ゴシック"), -12);
    EXPECT_EQ(formEm.family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(formEm.pixelSize(), 12);
    const QFont formCell = FormFont(QStringLiteral("FixedSys"), 19);
    EXPECT_TRUE(formCell.fixedPitch());
    // Both names map to IPAGothic at a cell height of 19, so the same cell scaling must give the
    // same pixel size.
    EXPECT_EQ(formCell.pixelSize(), cell.pixelSize());
}

}  // namespace
