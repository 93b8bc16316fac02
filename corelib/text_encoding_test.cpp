/*
 * Feeds GuessTextEncoding byte strings that sit on the edges of its rules. It then checks the
 * refusal message and the shell quoting literally. Finally it round-trips one code point of each
 * UTF-8 length through EncodeUtf8 and DecodeUtf8.
 */
#include "corelib/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// u8 literals give UTF-8 bytes however this file's narrow literals are encoded.
std::string Bytes(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

TEST(GuessTextEncoding, TellsJapaneseEncodingsApart) {
    // "かなの漢字です。ん" in EUC-JP.
    const std::string euc =
        "\xA4\xAB\xA4\xCA\xA4\xCE\xB4\xC1\xBB\xFA\xA4\xC7\xA4\xB9\xA1\xA3\xA4\xF3";
    // Each case tests one rule: a character cut off at the end, and a kana-row lead followed by a
    // space, which is no EUC-JP trail byte. Others are pairs outside the kana rows, UTF-8 with
    // only two-byte characters, and an ED A0 pair that neither scan accepts.
    const struct {
        const char* name;
        std::string bytes;
        TTextEncoding want;
    } cases[] = {
        {"UTF-8 kana and kanji", Bytes(u8"かなの漢字です。\n"), TTextEncoding::Utf8},
        {"UTF-8 cut inside its last character", Bytes(u8"かな").substr(0, 5), TTextEncoding::Utf8},
        {"EUC-JP", euc, TTextEncoding::EucJp},
        {"EUC-JP cut inside its last character", euc.substr(0, 17), TTextEncoding::EucJp},
        {"EUC-JP kana only", "\xA4\xAB\xA4\xCA\n", TTextEncoding::EucJp},  // かな
        {"half-width kana after a ､", "\xA4\xB6\xC5 \xB1\xB2", TTextEncoding::ShiftJis},
        {"Shift-JIS full-width text", "かなの漢字です。\r\n", TTextEncoding::ShiftJis},
        // "ｶﾅ ﾃｽﾄ": "\xC3\xBD" alone would be valid two-byte UTF-8.
        {"half-width kana", "\xB6\xC5 \xC3\xBD\xC4", TTextEncoding::ShiftJis},
        {"half-width kana that pair up as EUC-JP", "\xB6\xC5\xC3\xBD", TTextEncoding::ShiftJis},
        {"plain ASCII", "hello, world\n", TTextEncoding::ShiftJis},
        {"empty", "", TTextEncoding::ShiftJis},
        {"UTF-8 with only two-byte characters", Bytes(u8"café"), TTextEncoding::ShiftJis},
        {"UTF-8 with an invalid byte", Bytes(u8"かな") + "\xFF", TTextEncoding::ShiftJis},
        {"UTF-8 surrogate", "\xED\xA0\x80", TTextEncoding::ShiftJis},
    };
    for (const auto& c : cases) EXPECT_EQ(GuessTextEncoding(c.bytes), c.want) << c.name;
}

TEST(ForeignEncodingText, NamesTheEncodingAndAConversionTheShellReadsBack) {
    // The .txt name has its ending replaced. The other name keeps .euc and gets -sjis.txt
    // appended; its space and quote make both words quoted, with each ' written as '\''.
    EXPECT_EQ(ForeignEncodingText("mytext.txt", TTextEncoding::Utf8),
              "mytext.txt is UTF-8 text, not Shift-JIS (CP932); convert it first:\n"
              "  iconv -c -f UTF-8 -t CP932 mytext.txt > mytext-sjis.txt\n");
    EXPECT_EQ(ForeignEncodingText("my text's.euc", TTextEncoding::EucJp),
              "my text's.euc is EUC-JP text, not Shift-JIS (CP932); convert it first:\n"
              "  iconv -c -f EUC-JP -t CP932 'my text'\\''s.euc' > 'my text'\\''s.euc-sjis.txt'\n");
    EXPECT_EQ(ShellQuoted(""), "''");
    // Command substitution stays literal inside single quotes.
    EXPECT_EQ(ShellQuoted("$(rm -rf x)"), "'$(rm -rf x)'");
}

TEST(Utf8Test, EncodesAndDecodesEveryLength) {
    const struct {
        char32_t c;
        const char* bytes;
    } cases[] = {{U'A', "A"},
                 {0xE9, "\xC3\xA9"},
                 {0x3042, "\xE3\x81\x82"},  // あ
                 {0xFF71, "\xEF\xBD\xB1"},  // half-width ｱ
                 {0x1F600, "\xF0\x9F\x98\x80"}};
    str all;
    std::u32string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeUtf8(c.c), c.bytes) << std::hex << uint32_t(c.c);
        all += c.bytes;
        expected += c.c;
    }
    std::u32string decoded;
    EXPECT_TRUE(DecodeUtf8(all, decoded));
    EXPECT_EQ(decoded, expected);
    // Rejected in turn: a lone continuation byte, a three-byte character cut off, an overlong C0
    // lead, a lead above F4, and a lead followed by an ASCII byte.
    for (const char* bad : {"\x80", "a\xE3\x81", "\xC0\xAF", "\xF5\x80\x80\x80", "\xE3\x41\x82"}) {
        EXPECT_FALSE(DecodeUtf8(bad, decoded)) << bad;
    }
}

}  // namespace
