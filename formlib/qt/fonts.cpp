/*
 * Turns the form library's font names and sizes into Qt fonts. MapFontFamily decodes the Shift-JIS
 * name, drops blanks and case-folds it, then looks it up in a small table; unknown names pass
 * through. ToQFont builds a QFont on that family, turns Height into a pixel size, and applies
 * style bits and stretch. FormFont wraps a Unicode name in a TFont so that windows take the same
 * path.
 */
#include "formlib/qt/fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "formlib/qt/sjis.h"

namespace {

QString Normalised(const QString& name) {
    QString out;
    for (QChar c : name)
        if (c != QChar(' ') && c != QChar(0x3000)) out += c;
    return out.toCaseFolded();
}

}  // namespace

QString MapFontFamily(const AnsiString& name) {
    // This file is compiled with UTF-8 literals (as all Qt code here is); the
    // names are compared as Unicode after decoding the program's bytes.
    struct Entry {
        const char* name;
        const char* family;
    };
    static const Entry kMap[] = {
        {"ＭＳ 明朝", "IPAMincho"},        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"FixedSys", "IPAGothic"},
    };
    QString key = Normalised(ToQString(name));
    for (const Entry& e : kMap)
        if (Normalised(QString::fromUtf8(e.name)) == key) return QString::fromLatin1(e.family);
    return ToQString(name);
}

QFont ToQFont(const TFont& font) {
    QFont f(MapFontFamily(font.Name));
    if (font.Name.UpperCase() == "FIXEDSYS") {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    // A zero Height becomes 12, which, being positive, is then taken as a cell height.
    int height = font.Height == 0 ? 12 : font.Height;
    if (height < 0) {
        f.setPixelSize(-height);
    } else {
        QFont probe(f);
        probe.setPixelSize(100);
        QFontMetricsF m(probe);
        double cell = m.ascent() + m.descent();
        // The cell is measured once at 100 px and scaled. For example, if ascent+descent at 100 px
        // were 125, a Height of 19 gives lround(1900/125) = 15 px; a zero cell keeps Height as the
        // pixel size.
        int px = cell > 0 ? static_cast<int>(std::lround(height * 100.0 / cell)) : height;
        f.setPixelSize(px < 1 ? 1 : px);
    }
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    // Stretch 100 is Qt's default and is left unset; other positive values are clamped to 1..4000.
    if (font.Stretch > 0 && font.Stretch != 100) f.setStretch(std::clamp(font.Stretch, 1, 4000));
    return f;
}

QFont FormFont(const QString& name, int height) {
    TFont font;
    font.Name = ToAnsiString(name);
    font.Height = height;
    font.Charset = SHIFTJIS_CHARSET;
    return ToQFont(font);
}
