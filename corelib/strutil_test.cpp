/*
 * Unit tests for the Shift-JIS string helpers, most written as tables of input and expected
 * output. Each table loop adds the input to the failure message so that the failing case can be
 * found. Where a character's second byte matters, the test comments give its bytes.
 */
#include "corelib/strutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Split(const str& s, const str& seps, bool merge) {
    // out starts with one line to check that SplitStr appends rather than clearing; that line is
    // dropped from the result.
    strs out{"kept"};
    SplitStr(out, s, seps, merge);
    return Lines(out.begin() + 1, out.end());
}

TEST(StrutilTest, AppendHexWritesWhatTheFormatWrites) {
    for (uint32_t v :
         {0u, 1u, 9u, 10u, 0xABu, 0xFFu, 0x1234u, 0xDEADBEEFu, 0xFFFFFFFFu, 0x80000000u})
        for (int digits : {2, 8}) {
            // A value over 0xFF does not fit in two digits, which AppendHex requires, so those
            // pairs are skipped.
            if (digits == 2 && v > 0xFF) continue;
            str out = "x";
            AppendHex(out, v, digits, ' ');
            AppendHex(out, v, digits, ';');
            // strfmt with "%0*X", taking the digit count as an argument, is the reference output.
            EXPECT_EQ(out, strfmt("x%0*X %0*X;", digits, v, digits, v)) << v << " " << digits;
        }
    str one;
    AppendHex(one, 0xC, 1, '\0');
    // With sep '\0' the result is two bytes, the digit and the NUL, so a NUL separator is still
    // appended.
    EXPECT_EQ(one, std::string("C\0", 2));
}

TEST(StrutilTest, CharacterStepping) {
    const char* text = "aあb";  // 'a', 2-byte kana, 'b'
    EXPECT_EQ(SjisNext(text), text + 1);
    EXPECT_EQ(SjisNext(text + 1), text + 3);  // over both bytes of the kana
    EXPECT_EQ(SjisNext(text + 4), text + 4);  // stays at the NUL
    const char lone[] = {'\x82', '\0'};       // a lead byte cut off by the NUL
    EXPECT_EQ(SjisNext(lone), lone + 1);

    EXPECT_EQ(SjisPrev(text, text), text);
    EXPECT_EQ(SjisPrev(text, text + 1), text);
    EXPECT_EQ(SjisPrev(text, text + 3), text + 1);  // start of the kana
    // text + 4 is the NUL after 'b', and the character before it is 'b' at text + 3.
    EXPECT_EQ(SjisPrev(text, text + 4), text + 3);

    EXPECT_EQ(SjisLast(str("aあ")), 1u);
    EXPECT_EQ(SjisLast(str("ab")), 1u);
    EXPECT_EQ(SjisLast(str()), 0u);
    EXPECT_EQ(SjisLast(text), text + 3);
    const char* empty = "";
    EXPECT_EQ(SjisLast(empty), empty);
    EXPECT_EQ(SjisLast(static_cast<const char*>(nullptr)), nullptr);
}

TEST(StrutilTest, FindMatchesOnlyAtCharacterStarts) {
    // "ソ" is 0x83 0x5C: its second byte is '\'.
    str s = "aソ\\b";
    EXPECT_EQ(SjisFindChar(s, '\\'), 3);
    EXPECT_EQ(SjisFindChar(str("ソ"), '\\'), -1);
    EXPECT_EQ(SjisFindChar(s, '\0'), -1);
    EXPECT_EQ(SjisFindChar(s, 'z'), -1);

    EXPECT_EQ(SjisFind(s, "\\b"), 3);
    // The backslash in "ソb" is the second byte of ソ, so "\\b" never begins at a character start
    // there.
    EXPECT_EQ(SjisFind(str("ソb"), "\\b"), -1);
    EXPECT_EQ(SjisFind(str("abab"), "ab", 1), 2);
    // start 4 equals the size, which counts as outside.
    EXPECT_EQ(SjisFind(str("abab"), "ab", 4), -1);  // start not inside
    EXPECT_EQ(SjisFind(str("abab"), "ab", -1), -1);
    EXPECT_EQ(SjisFind(str("abab"), ""), -1);
    EXPECT_EQ(SjisFind(str(), "a"), -1);
}

TEST(StrutilTest, Split) {
    struct Case {
        const char* text;
        const char* seps;
        bool merge;
        Lines pieces;
    };
    const Case cases[] = {
        {"a,b,c", ",", false, {"a", "b", "c"}},
        {"a,", ",", false, {"a", ""}},
        {"a,,b", ",", false, {"a", "", "b"}},
        {",", ",", false, {"", ""}},
        {"abc", ",", false, {"abc"}},
        {"", ",", false, {}},
        {"a,", ",", true, {"a"}},
        {" \ta  b\t ", " \t", true, {"a", "b"}},
        {"  ", " ", true, {}},
        {"", " ", true, {}},
        {"ソ\\x", "\\", false, {"ソ", "x"}},  // the second byte of ソ is no separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text, c.seps, c.merge), c.pieces) << c.text << " merge=" << c.merge;
}

TEST(StrutilTest, Trim) {
    struct Case {
        const char* text;
        int flags;
        const char* expected;
    };
    const Case cases[] = {
        {"  ab  ", kTrimStart | kTrimEnd, " ab "},
        {"  ab  ", kTrimAll | kTrimStart | kTrimEnd, "ab"},
        {"  ab  ", kTrimAll | kTrimStart, "ab  "},
        {"  ab  ", kTrimAll | kTrimEnd, "  ab"},
        {"  ab  ", 0, "  ab  "},
        {"    ", kTrimAll | kTrimStart | kTrimEnd, ""},
        {" \r\n", kTrimAll | kTrimEnd, ""},
    };
    // Every case trims the same set of blank, CR and LF, so only the flags decide how much is
    // removed.
    for (const Case& c : cases) EXPECT_EQ(TrimStr(c.text, " \r\n", c.flags), c.expected) << c.flags;
}

TEST(StrutilTest, ReplaceAll) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int start;
        int count;
        const char* expected;
    };
    // In the third case start is 2, so the X at offset 1 is kept and only the one at 3 is removed.
    const Case cases[] = {
        {"aXbXc", "X", "YY", 0, 2, "aYYbYYc"},
        {"aa", "a", "aa", 0, 2, "aaaa"},  // a replacement holding the text terminates
        {"aXbX", "X", "", 2, 1, "aXb"},
        {"abc", "z", "y", 0, 0, "abc"},
        {"abc", "", "y", 0, 0, "abc"},
        {"ソ\\", "\\", "/", 0, 1, "ソ/"},  // only the real backslash
    };
    for (const Case& c : cases) {
        str s = c.text;
        EXPECT_EQ(ReplaceAll(s, c.what, c.with, c.start), c.count) << c.text;
        EXPECT_EQ(s, c.expected) << c.text;
    }
}

TEST(StrutilTest, KatakanaToHiragana) {
    EXPECT_EQ(KataToHira("カタカナ", false), "かたかな");
    EXPECT_EQ(KataToHira("ァアヮワヰヱヲン", false), "ぁあゎわゐゑをん");
    EXPECT_EQ(KataToHira("ミム", false), "みむ");  // either side of the gap at 0x837F
    EXPECT_EQ(KataToHira("ヴ", false), "ヴ");
    EXPECT_EQ(KataToHira("ヴァ", true), "う゛ぁ");
    // ヵ, ヶ, a kanji, a half-width kana and ASCII all pass through unchanged, even with convertVu.
    EXPECT_EQ(KataToHira("ヵヶ漢ｶA", true), "ヵヶ漢ｶA");
}

TEST(StrutilTest, ReadLine) {
    // Lines of 300 and 254 bytes show that line length is not limited; the last line has no break
    // and is still returned.
    std::string text = std::string(300, 'x') + "\n" + std::string(254, 'y') + "\nnext\r\nlast";
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(f, nullptr);
    // line starts as junk so that the final false call can show that out is emptied at the end of
    // the stream.
    str line = "junk";
    ASSERT_TRUE(ReadLine(f, &line));
    EXPECT_EQ(line, std::string(300, 'x'));
    ASSERT_TRUE(ReadLine(f, &line));
    EXPECT_EQ(line, std::string(254, 'y'));
    ASSERT_TRUE(ReadLine(f, &line));
    EXPECT_EQ(line, "next");
    ASSERT_TRUE(ReadLine(f, nullptr));  // the line is read and dropped
    EXPECT_FALSE(ReadLine(f, &line));
    EXPECT_TRUE(line.empty());
    std::fclose(f);
}

TEST(StrutilTest, BoundedFunctions) {
    char buf[8];
    // The return is the full formatted length, 10, while only seven bytes and the NUL fit.
    EXPECT_EQ(BoundedFormat(buf, sizeof buf, "%s", "0123456789"), 10);
    EXPECT_STREQ(buf, "0123456");
    EXPECT_EQ(BoundedFormat(buf, sizeof buf, "%d", 42), 2);
    EXPECT_STREQ(buf, "42");
    buf[0] = 'z';
    EXPECT_EQ(BoundedFormat(buf, 0, "%d", 42), 0);  // nothing written
    EXPECT_EQ(buf[0], 'z');

    // Of ten source bytes, seven are copied and the eighth buffer byte is the NUL.
    EXPECT_EQ(BoundedCopy(buf, "abcdefghij", sizeof buf), buf);
    EXPECT_STREQ(buf, "abcdefg");
    BoundedCopy(buf, "ab", sizeof buf);
    EXPECT_STREQ(buf, "ab");
}

TEST(StrutilTest, MemoLineBreaks) {
    // The CR LF after b keeps its single CR.
    EXPECT_EQ(MemoLineBreaks("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(MemoLineBreaks("\n\n"), "\r\n\r\n");
    EXPECT_EQ(MemoLineBreaks("plain"), "plain");
}

TEST(StrUtilTest, FileNameOfLosesTheFolder) {
    EXPECT_EQ(FileNameOf("a/b/run.vy1"), "run.vy1");
    EXPECT_EQ(FileNameOf("/run.vy1"), "run.vy1");
    EXPECT_EQ(FileNameOf("run.vy1"), "run.vy1");
    EXPECT_EQ(FileNameOf("dir/"), "");
    EXPECT_EQ(FileNameOf(""), "");
}

}  // namespace
