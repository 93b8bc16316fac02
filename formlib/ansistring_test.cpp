/*
 * Google Test cases for AnsiString. They cover construction and 1-based checked indexing, the
 * clamping of SubString, Pos, Insert and Delete, trimming, and Shift-JIS-aware case mapping.
 * SameUpperCase is checked against equality of the upper-cased texts, and the remaining cases test
 * integer parsing, formatting and bytewise comparison.
 */
#include "formlib/ansistring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiStringTest, ConstructionKeepsBytesAndCStrIsNeverNull) {
    EXPECT_STREQ(AnsiString().c_str(), "");
    EXPECT_STREQ(AnsiString(static_cast<const char*>(nullptr)).c_str(), "");
    EXPECT_TRUE(AnsiString().IsEmpty());

    // The length constructor keeps the embedded NUL, so Length is 4 and position 4 is 'c'.
    AnsiString withNul("ab\0c", 4);
    EXPECT_EQ(withNul.Length(), 4);
    EXPECT_EQ(withNul[4], 'c');
    // A negative length gives an empty string rather than failing.
    EXPECT_EQ(AnsiString("abc", -1).Length(), 0);
    EXPECT_EQ(AnsiString(std::string("x\0y", 3)).Length(), 3);
    EXPECT_EQ(AnsiString(-42), "-42");
    EXPECT_EQ(AnsiString('Q'), "Q");
}

TEST(AnsiStringTest, IndexIsOneBasedAndChecked) {
    AnsiString s("abc");
    EXPECT_EQ(s[1], 'a');
    EXPECT_EQ(s[3], 'c');
    // Both position 0 and Length() + 1 are outside the 1-based range.
    EXPECT_THROW(s[0], std::out_of_range);
    EXPECT_THROW(s[4], std::out_of_range);
    s[2] = 'X';
    EXPECT_EQ(s, "aXc");
    const AnsiString empty;
    EXPECT_THROW(empty[1], std::out_of_range);
}

TEST(AnsiStringTest, SubStringPosInsertDeleteClampToTheText) {
    AnsiString s("hello");
    EXPECT_EQ(s.SubString(2, 3), "ell");
    EXPECT_EQ(s.SubString(4, 100), "lo");
    EXPECT_EQ(s.SubString(0, 2), "h");  // index 0 counts from 1, the count shrinks
    EXPECT_EQ(s.SubString(6, 1), "");
    EXPECT_EQ(s.SubString(1, 0), "");
    EXPECT_EQ(s.Pos("ll"), 3);
    EXPECT_EQ(s.Pos("z"), 0);
    EXPECT_EQ(s.Pos(""), 0);
    EXPECT_EQ(AnsiString("ab").Insert("X", 2), "aXb");
    EXPECT_EQ(AnsiString("ab").Insert("X", 99), "abX");
    EXPECT_EQ(AnsiString("abcd").Delete(2, 2), "ad");
    // A start beyond the text is a no-op, not an error.
    EXPECT_EQ(AnsiString("abcd").Delete(9, 2), "abcd");
}

TEST(AnsiStringTest, TrimRemovesControlBytesAndBlanksOnly) {
    // Tab, CR and LF are below ' ', so they are trimmed. The inner space stays.
    EXPECT_EQ(AnsiString(" \t a b \r\n").Trim(), "a b");
    EXPECT_EQ(AnsiString("  x ").TrimLeft(), "x ");
    EXPECT_EQ(AnsiString("  x ").TrimRight(), "  x");
    EXPECT_EQ(AnsiString("   ").Trim(), "");
    // A double-byte character whose bytes are high is never trimmed.
    EXPECT_EQ(AnsiString("\x81\x40").Trim(), "\x81\x40");
}

TEST(AnsiStringTest, CaseMappingLeavesDoubleByteCharactersIntact) {
    // 0x83 0x61 is a katakana letter whose second byte is 'a'.
    EXPECT_EQ(AnsiString("ab\x83\x61z").UpperCase(), "AB\x83\x61Z");
    // 0x83 0x41 has 'A' as its second byte.
    EXPECT_EQ(AnsiString("AB\x83\x41Z").LowerCase(), "ab\x83\x41z");
    // A lone lead byte at the end does not swallow anything beyond the text.
    EXPECT_EQ(AnsiString("a\x83").UpperCase(), "A\x83");
    EXPECT_EQ(AnsiString("\xb1q").UpperCase(), "\xb1Q");  // half-width kana is one byte
    // Mapping continues past a NUL byte. The comparison uses std::string with an explicit length,
    // so the bytes after the NUL take part.
    EXPECT_EQ(AnsiString(std::string("a\0b", 3)).UpperCase().Std(), std::string("A\0B", 3));
}

TEST(AnsiStringTest, SameUpperCaseIsEqualityOfTheUpperCasedTexts) {
    // The list mixes letters, Shift-JIS pairs, a lone trailing lead byte, a one-byte half-width
    // kana, the punctuation bytes next to the letter ranges, an embedded NUL, and lead bytes at
    // both ends of their ranges.
    const std::string texts[] = {
        "",
        "a",
        "A",
        "ab",
        "aB",
        "\x83\x61",
        "\x83\x41",
        "\x83",
        "a\x83",
        "A\x83",
        "\xb1q",
        "\xb1Q",
        "x\x83\x61z",
        "X\x83\x61Z",
        "x\x83\x41z",
        "\x83\x61\x83",
        "\x83\x61\x83a",
        "\x83\x61\x83A",
        "{`@[",
        "[@`{",
        std::string("a\0b", 3),
        std::string("A\0B", 3),
        "\xe0z\xfc\x40",
        "\xe0Z\xfc\x40",
    };
    // Every ordered pair of the 24 texts is tried, each text with itself included, so both the
    // true and false answers are exercised.
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(SameUpperCase(a, b), AnsiString(a).UpperCase() == AnsiString(b).UpperCase())
                << a << " / " << b;
}

TEST(AnsiStringTest, IntegerConversion) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Edge cases include "-2147483648", which passes only through the INT_MAX + 1 allowance,
    // "$FFFFFFFF", read as the 32-bit pattern -1, and "$1FFFFFFFF", over 32 bits.
    const Case cases[] = {
        {"12", true, 12},
        {" -7 ", true, -7},
        {"+3", true, 3},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"$1FFFFFFFF", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnsiString s(c.text);
        // No case expects -99, so getting the default back shows that parsing failed.
        EXPECT_EQ(s.ToIntDef(-99), c.ok ? c.value : -99);
        if (c.ok)
            EXPECT_EQ(s.ToInt(), c.value);
        else
            EXPECT_THROW(s.ToInt(), EConvertError);
    }
}

TEST(AnsiStringTest, FormattingReplacesOrAppends) {
    AnsiString s("old");
    s.sprintf("%d-%s", 5, "x");
    EXPECT_EQ(s, "5-x");
    s.cat_sprintf("/%04X", 0xAB);
    EXPECT_EQ(s, "5-x/00AB");
    // A 1000-byte argument checks that output length is set by measuring, not by a fixed buffer.
    std::string longText(1000, 'q');
    s.sprintf("%s!", longText.c_str());
    EXPECT_EQ(s.Length(), 1001);
    // Empty output takes the n <= 0 path and leaves the fresh string empty.
    s.sprintf("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(AnsiStringTest, ComparisonAndConcatenationAreBytewise) {
    EXPECT_EQ(AnsiString("a") + "b" + AnsiString("c"), "abc");
    EXPECT_EQ("x" + AnsiString("y"), "xy");
    EXPECT_TRUE(AnsiString("abc") < AnsiString("abd"));
    // The comparison is by byte value: 'Z' (0x5A) sorts before 'a' (0x61).
    EXPECT_TRUE(AnsiString("Z") < AnsiString("a"));
    EXPECT_NE(AnsiString("a\0b", 3), AnsiString("a"));
    EXPECT_TRUE(AnsiString() == "");
}

}  // namespace
