/*
 * Guesses whether text bytes are UTF-8, EUC-JP or Shift-JIS, and builds the refusal message with a
 * shell-quoted iconv command. GuessTextEncoding runs the strict UTF-8 scan first, then the EUC-JP
 * scan, and otherwise falls back to Shift-JIS. ForeignEncodingOfLines joins loaded lines into a
 * sample capped at ENCODING_SAMPLE_BYTES and sends it down the same path. EncodeUtf8 and
 * DecodeUtf8 convert code points and do not take part in the guessing.
 */
#include "corelib/text_encoding.h"

#include "corelib/strs.h"

namespace {

using Byte = unsigned char;

bool IsContinuation(Byte b) { return (b & 0xC0) == 0x80; }

// Valid UTF-8 up to a character cut off at the end; wide counts the
// characters of three and four bytes.
bool ValidUtf8(std::string_view s, std::size_t& wide) {
    wide = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const Byte b = static_cast<Byte>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        Byte lo = 0x80, hi = 0xBF;  // range of the second byte
        // The lead bytes 0xC0 and 0xC1 fall to the else branch, because they could only start
        // overlong two-byte forms. Stray continuation bytes and 0xF5..0xFF fail there the same
        // way.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            if (i + k >= s.size()) return true;  // cut off at the end
            const Byte c = static_cast<Byte>(s[i + k]);
            if (k == 1 ? (c < lo || c > hi) : !IsContinuation(c)) return false;
        }
        // This is counted only after all bytes of the character were checked, so a character cut
        // off at the end never counts as wide.
        if (len >= 3) ++wide;
        i += len;
    }
    return true;
}

bool IsEucByte(Byte b) { return b >= 0xA1 && b <= 0xFE; }

bool LooksLikeEucJp(std::string_view s) {
    bool high = false;         // a byte 0xE0 or above
    std::size_t pairs = 0;     // two-byte characters
    std::size_t kanaRows = 0;  // of them in the hiragana and katakana rows (0xA4, 0xA5)
    std::size_t i = 0;
    while (i < s.size()) {
        const Byte b = static_cast<Byte>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        // 0x8E and 0x8F are tested before IsEucByte because both lie below 0xA1. Any other byte in
        // 0x80..0xA0, and 0xFF, ends the scan as not EUC-JP.
        if (b == 0x8E) {
            len = 2;  // half-width kana
        } else if (b == 0x8F) {
            len = 3;  // JIS X 0212
        } else if (IsEucByte(b)) {
            len = 2;
        } else {
            return false;
        }
        bool cut = false;
        for (std::size_t k = 1; k < len && !cut; ++k) {
            if (i + k >= s.size()) {
                cut = true;
                break;
            }
            const Byte c = static_cast<Byte>(s[i + k]);
            // After 0x8E the trail byte must be 0xA1..0xDF (half-width kana); all other trail
            // bytes must be 0xA1..0xFE. A trail byte from 0xE0 on also counts as high.
            if (b == 0x8E ? (c < 0xA1 || c > 0xDF) : !IsEucByte(c)) return false;
            if (c >= 0xE0) high = true;
        }
        // A character cut off at the end is ignored and stops the scan, so the bytes before it
        // decide the result.
        if (cut) break;
        if (b >= 0xE0) high = true;
        // Only ordinary two-byte characters are counted. For example, A4 AB A4 CA gives pairs 2
        // and kanaRows 2, and 2*2 > 2 accepts it. B6 C5 C3 BD gives kanaRows 0 and is left to
        // Shift-JIS.
        if (len == 2 && b != 0x8E) {
            ++pairs;
            if (b == 0xA4 || b == 0xA5) ++kanaRows;
        }
        i += len;
    }
    // Kana-only EUC-JP text may have no byte from 0xE0 on; it is then told
    // by its lead bytes, which half-width kana text would have to repeat
    // as ､ or ･ before every second character.
    return high || (pairs >= 2 && kanaRows * 2 > pairs);
}

}  // namespace

TTextEncoding GuessTextEncoding(std::string_view bytes) {
    std::size_t wide = 0;
    // Requiring wide > 0 sends ASCII-only text and UTF-8 made only of two-byte characters on to
    // the later checks. Those end in Shift-JIS unless the EUC-JP scan matches.
    if (ValidUtf8(bytes, wide) && wide > 0) return TTextEncoding::Utf8;
    if (LooksLikeEucJp(bytes)) return TTextEncoding::EucJp;
    return TTextEncoding::ShiftJis;
}

const char* EncodingName(TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Utf8:
            return "UTF-8";
        case TTextEncoding::EucJp:
            return "EUC-JP";
        default:
            return "Shift-JIS";
    }
}

str ShellQuoted(const str& word) {
    static const std::string_view plain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./+,:=@%";
    // An empty word is quoted so that it stays one empty argument. Any byte outside plain forces
    // quotes, spaces and bytes from 0x80 on included.
    bool quote = word.empty();
    for (char c : word)
        if (plain.find(c) == std::string_view::npos) quote = true;
    if (!quote) return word;
    str out = "'";
    for (char c : word) {
        // Inside single quotes only the quote itself is special. Each ' therefore closes the
        // quote, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

str ForeignEncodingText(const str& path, TTextEncoding encoding) {
    // The copy's name: the same name with "-sjis" before a ".txt" ending.
    str copy = path;
    const std::string_view ending = ".txt";
    // The size test keeps a name that is only ".txt" whole, so it becomes ".txt-sjis.txt". A name
    // with another ending keeps that ending: a.euc gives a.euc-sjis.txt.
    if (copy.size() > ending.size() &&
        std::string_view(copy).substr(copy.size() - ending.size()) == ending)
        copy.resize(copy.size() - ending.size());
    copy += "-sjis.txt";
    return path + " is " + EncodingName(encoding) +
           " text, not Shift-JIS (CP932); convert it first:\n  iconv -c -f " +
           EncodingName(encoding) + " -t CP932 " + ShellQuoted(path) + " > " + ShellQuoted(copy) +
           "\n";
}

str ForeignEncodingOfLines(const str& path, const strs& lines) {
    std::string sample;
    for (const str& line : lines) {
        // Whole lines are added until the sample reaches the limit, and substr then cuts it to
        // exactly ENCODING_SAMPLE_BYTES; the guess ignores a character cut off there. Lines are
        // rejoined with '\n' whatever their original endings were.
        if (sample.size() >= ENCODING_SAMPLE_BYTES) break;
        sample += line;
        sample += '\n';
    }
    const TTextEncoding encoding =
        GuessTextEncoding(std::string_view(sample).substr(0, ENCODING_SAMPLE_BYTES));
    return encoding == TTextEncoding::ShiftJis ? str() : ForeignEncodingText(path, encoding);
}

str EncodeUtf8(char32_t c) {
    str s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Each branch puts the high bits in the lead byte and six bits in each continuation byte.
        // For U+3042 that gives 0xE0|3, 0x80|(0xC1&0x3F) and 0x80|2, that is E3 81 82.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

bool DecodeUtf8(const str& bytes, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int more = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            c = b & 0x1F, more = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, more = 2;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            c = b & 0x07, more = 3;
        } else {
            return false;
        }
        // All continuation bytes must lie inside the string before any is read. For "a\xE3\x81", i
        // is 1 and more is 2, and 3 >= 3 returns false.
        if (i + more >= bytes.size() && more > 0) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char n = static_cast<unsigned char>(bytes[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            c = (c << 6) | (n & 0x3F);
        }
        out += c;
        i += 1 + more;
    }
    return true;
}
