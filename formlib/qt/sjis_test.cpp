#include "formlib/qt/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SjisTest, DecodesAndEncodesTheCharactersThatDifferBetweenTables) {
    struct Case {
        std::string bytes;
        char16_t unicode;
    };
    const Case cases[] = {
        {"\x81\x5f", 0xFF3C},  // full-width reverse solidus
        {"\x81\x60", 0xFF5E},  // wave dash, as the code page maps it
        {"\x81\x7c", 0xFF0D},  // full-width minus
        {"\x5c", 0x005C},      // the ASCII byte stays a backslash
        {"\xb1", 0xFF71},      // half-width katakana A
        {"\xdf", 0xFF9F},      // half-width semi-voiced mark
        {"\x82\xa0", 0x3042},  // hiragana A
        {"\x87\x40", 0x2460},  // circled digit one (vendor row)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QString q = SjisToQString(c.bytes);
        ASSERT_EQ(q.size(), 1);
        EXPECT_EQ(q[0].unicode(), c.unicode);
        EXPECT_EQ(QStringToSjis(q), c.bytes);
    }
}

TEST(SjisTest, UnicodeVariantsEncodeToTheCodePageCharacter) {
    struct Case {
        char16_t unicode;
        std::string bytes;
    };
    const Case cases[] = {
        {0x301C, "\x81\x60"},  // WAVE DASH as other tables decode 0x81 0x60
        {0x2212, "\x81\x7c"},  // MINUS SIGN
        {0x00E9, "?"},         // outside the code page
        {0xD800, "?"},         // a lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unicode));
        EXPECT_EQ(QStringToSjis(QString(QChar(c.unicode))), c.bytes);
    }
    EXPECT_EQ(QStringToSjis(QString::fromUtf8("a\xF0\x9F\x98\x80z")), "a?z");  // one '?' for a pair
}

TEST(SjisTest, BadBytesBecomeReplacementCharactersAndDecodingGoesOn) {
    EXPECT_EQ(SjisToQString("ab\x81"), QString::fromUtf8("ab\xEF\xBF\xBD"));  // cut at the end
    QString q = SjisToQString("\x81\x20x");  // a lead byte before a blank
    EXPECT_EQ(q, QString::fromUtf8("\xEF\xBF\xBD x"));
    EXPECT_EQ(SjisToQString(std::string("a\0b", 3)).size(), 3);
    EXPECT_TRUE(SjisToQString("").isEmpty());
    EXPECT_EQ(QStringToSjis(QString()), "");
}

TEST(SjisTest, EveryDecodableDoubleByteCharacterSurvivesARoundTrip) {
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            QString q = SjisToQString(bytes);
            if (q.size() != 1 || q[0].unicode() == 0xFFFD) continue;
            // Characters the code page holds twice encode to one of their codes;
            // decoding that code again must give the same character.
            std::string back = QStringToSjis(q);
            ASSERT_EQ(SjisToQString(back), q) << std::hex << lead << " " << trail;
            ++checked;
        }
    }
    EXPECT_GT(checked, 7000);  // JIS X 0208 alone has 6879 characters
}

TEST(SjisTest, AnsiStringConversionKeepsBytes) {
    AnsiString text("\x8b\x4c\x98\x5e save.log");  // "記録 save.log"
    QString q = ToQString(text);
    EXPECT_EQ(q, QString::fromUtf8("\xE8\xA8\x98\xE9\x8C\xB2 save.log"));
    EXPECT_EQ(ToAnsiString(q), text);
}

}  // namespace
