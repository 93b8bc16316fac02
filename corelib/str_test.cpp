/*
 * Tests str as a byte string. It covers source literals stored as double-byte Shift-JIS;
 * construction and assignment from pointers, standard strings and AnsiString; equality that counts
 * embedded NULs; and concatenation. It also covers repetition with negative counts, strfmt on both
 * sides of its stack buffer size, the checked subscript with its stderr report, and use in
 * standard operations and containers.
 */
#include "corelib/str.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

TEST(StrTest, JapaneseLiteralsAreShiftJisBytes) {
    str s = "記録";
    // Four bytes for two characters show that the literals are compiled as Shift-JIS; the byte
    // checks below pin the exact encoding.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0x8B);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0x4C);
    EXPECT_EQ(static_cast<unsigned char>(s[2]), 0x98);
    EXPECT_EQ(static_cast<unsigned char>(s[3]), 0x5E);
    EXPECT_EQ(str("あ").size(), 2u);  // one hiragana letter occupies two positions
}

TEST(StrTest, ConstructionCopiesBytes) {
    const char raw[] = {'a', 'b', 'c', '\0', 'd'};
    // The (pointer, length) constructor keeps the embedded NUL and the byte after it, while the
    // pointer-only constructor stops at the NUL.
    str withNul(raw, 5);
    EXPECT_EQ(withNul.size(), 5u);
    EXPECT_EQ(withNul[3], '\0');
    EXPECT_EQ(str(static_cast<const char*>(raw)).size(), 3u);  // up to the NUL
    EXPECT_EQ(str('x'), "x");
    EXPECT_TRUE(str(static_cast<const char*>(nullptr)).empty());
    EXPECT_TRUE(str().empty());
    std::string standard = "std";
    str fromStd = standard;
    EXPECT_EQ(fromStd, "std");
    str assigned;
    assigned = "abc";
    assigned = assigned;  // self-assignment keeps the text
    EXPECT_EQ(assigned, "abc");
    assigned = static_cast<const char*>(nullptr);
    EXPECT_TRUE(assigned.empty());
}

TEST(StrTest, EqualityComparesLengthAndBytes) {
    const char raw[] = {'a', 'b', 'c', '\0', 'd'};
    str withNul(raw, 5);
    // Comparing with a C string compares length too, so five bytes with an embedded NUL are not
    // equal to "abc".
    EXPECT_FALSE(withNul == "abc");
    EXPECT_FALSE("abc" == withNul);
    EXPECT_TRUE(str("abc") == "abc");
    EXPECT_TRUE("abc" == str("abc"));
    EXPECT_TRUE(str("abc") == str("abc"));
    EXPECT_FALSE(str("abc") == str("abd"));
    EXPECT_TRUE(str("abc") == AnsiString("abc"));
    // This comparison goes through the AnsiString's c_str(), so the five-byte withNul never equals
    // the three-character AnsiString.
    EXPECT_FALSE(withNul == AnsiString("abc"));
    EXPECT_TRUE(str() == AnsiString());
}

TEST(StrTest, AnsiStringConversionsStopAtNul) {
    EXPECT_TRUE(str(AnsiString()).empty());
    AnsiString empty = str();
    EXPECT_TRUE(empty.IsEmpty());
    // The five-byte AnsiString is cut at its NUL when converted, leaving "ab"; the reverse
    // conversion below keeps only one character.
    str fromAnsi = AnsiString("ab\0cd", 5);
    EXPECT_EQ(fromAnsi, "ab");
    const char raw[] = {'x', '\0', 'y'};
    AnsiString toAnsi = str(raw, 3);
    EXPECT_EQ(toAnsi.Length(), 1);
    str assigned = "old";
    assigned = AnsiString("new");
    EXPECT_EQ(assigned, "new");
}

TEST(StrTest, ConcatenationLeavesOperandsUnchanged) {
    const str a = "ab";
    const str b = "cd";
    EXPECT_EQ(a + "x", "abx");
    EXPECT_EQ("x" + a, "xab");
    EXPECT_EQ(a + b, "abcd");
    EXPECT_EQ(a + AnsiString("zz"), "abzz");
    // A null pointer operand adds nothing, leaving "ab".
    EXPECT_EQ(a + static_cast<const char*>(nullptr), "ab");
    const char raw[] = {'n', '\0', 'm'};
    EXPECT_EQ((a + str(raw, 3)).size(), 5u);  // bytes after a NUL are kept
    EXPECT_EQ(a, "ab");
    EXPECT_EQ(b, "cd");
}

TEST(StrTest, Repetition) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    // Negative counts reverse the text and then repeat it. Empty text gives an empty result for
    // every count, through the early return.
    const Case cases[] = {
        {"ab", 3, "ababab"}, {"ab", 1, "ab"}, {"ab", 0, ""}, {"ab", -1, "ba"},
        {"ab", -2, "baba"},  {"", 5, ""},     {"", -5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(c.text) * c.n, c.expected) << c.text << " * " << c.n;
        str inPlace = c.text;
        inPlace *= c.n;
        EXPECT_EQ(inPlace, c.expected) << c.text << " *= " << c.n;
    }
    // The reversal is byte-wise: a double-byte character has its bytes swapped.
    str kana = "あ";
    str reversed = kana * -1;
    EXPECT_EQ(reversed[0], kana[1]);
    EXPECT_EQ(reversed[1], kana[0]);
}

TEST(StrTest, StrfmtFormatsIntoANewString) {
    EXPECT_TRUE(strfmt(nullptr).empty());
    EXPECT_TRUE(strfmt("%s", "").empty());
    // Width and zero-padding pass through to vsnprintf unchanged.
    EXPECT_EQ(strfmt("GENE%08X", 0xABCu), "GENE00000ABC");
    EXPECT_EQ(strfmt("zEnd%06d.vy1", 42), "zEnd000042.vy1");
    // A character conversion of byte 0 ends the text there.
    EXPECT_EQ(strfmt("ab%cde", 0), "ab");
    // Around the 128-byte stack buffer, and far beyond it.
    for (size_t n : {126u, 127u, 128u, 129u, 5000u}) {
        // For n = 126 the measured size is 127, which fits the stack buffer; from n = 127 the size
        // is 128 and the heap buffer is used, so the loop crosses that boundary.
        std::string expected(n, 'q');
        EXPECT_EQ(strfmt("%s", expected.c_str()), expected) << n;
    }
}

TEST(StrTest, CheckedSubscript) {
    str s = "abc";
    EXPECT_EQ(s[2], 'c');
    EXPECT_EQ(s[3], '\0');  // the terminating NUL is a valid position, no report
    s[0] = 'x';
    EXPECT_EQ(s, "xbc");

    // -1 converts to the largest size_type, so the single unsigned comparison in CheckIndex
    // rejects negative indices as well as 4.
    struct Case {
        long index;
        const char* report;
    };
    for (const Case& c :
         {Case{4, "string[4] out of range!!\n"}, Case{-1, "string[-1] out of range!!\n"}}) {
        // The report from odprintf is captured from stderr and compared with the exact expected
        // text.
        testing::internal::CaptureStderr();
        try {
            (void)s[c.index];
            ADD_FAILURE() << "no exception for index " << c.index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "basic_string");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    }
    const str& constRef = s;
    EXPECT_THROW((void)constRef[10], std::out_of_range);
    // After the throws the text is unchanged, because the check runs before any access.
    EXPECT_EQ(s, "xbc");
}

TEST(StrTest, StandardOperations) {
    str s = "abcabc";
    EXPECT_EQ(s.find('c', 3), 5u);
    EXPECT_EQ(s.find('c', 6), str::npos);
    EXPECT_EQ(s.find('z'), str::npos);
    // substr and erase are the standard members, which throw for a position past size().
    EXPECT_THROW((void)s.substr(7), std::out_of_range);
    EXPECT_THROW(s.erase(7, 1), std::out_of_range);
    s.clear();
    EXPECT_TRUE(s.empty());
    // str works as an ordered map key through std::string's operator<, and in unordered sets
    // through the std::hash specialization.
    std::map<str, str> settings{{"b", "2"}, {"a", "1"}};
    EXPECT_EQ(settings.begin()->first, "a");
    std::unordered_set<str> seen{"x", "y"};
    EXPECT_EQ(seen.count("x"), 1u);
}

}  // namespace
