/*
 * Checks the default converter's format for each type group, its special float names and the
 * 15-character format limit. It then tests the four FromStr readers against tables of text,
 * expected value, ok and len. ok and len start at -1, so a reader that leaves them unset fails.
 */
#include "corelib/tostr.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "corelib/assert.h"

namespace {

TEST(ToStrTest, FormatsEachTypeGroup) {
    EXPECT_EQ(ToStr(std::uint32_t{0xFFFFFFFFu}), "4294967295");
    EXPECT_EQ(ToStr(std::uint64_t{0xFFFFFFFFFFFFFFFFull}), "18446744073709551615");
    EXPECT_EQ(ToStr(std::int64_t{INT64_MIN}), "-9223372036854775808");
    EXPECT_EQ(ToStr(static_cast<long long>(-5)), "-5");
    EXPECT_EQ(ToStr(true), "1");
    EXPECT_EQ(ToStr(false), "0");
    EXPECT_EQ(ToStr(static_cast<char>(65)), "A");
    // signed char -1 goes through %c, so the result is one raw byte 0xFF, not "-1".
    str minusOne = ToStr(static_cast<signed char>(-1));
    ASSERT_EQ(minusOne.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(minusOne[0]), 0xFF);
    EXPECT_EQ(ToStr(static_cast<short>(-3)), "-3");
    EXPECT_EQ(ToStr(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(ToStr(static_cast<unsigned char>('z')), "z");
    EXPECT_EQ(ToStr(-7), "-7");
    EXPECT_EQ(ToStr("text"), "text");
    EXPECT_EQ(ToStr(str("copy")), "copy");
}

TEST(ToStrTest, FloatsAndTheirSpecialNames) {
    EXPECT_EQ(ToStr(FLT_MIN), "FLT_MIN");
    EXPECT_EQ(ToStr(FLT_MAX), "FLT_MAX");
    EXPECT_EQ(ToStr(std::numeric_limits<float>::quiet_NaN()), "FLT_NAN");
    EXPECT_EQ(ToStr(0.5f), "0.500000");
    EXPECT_EQ(ToStr(DBL_MIN), "FLT_MIN");
    EXPECT_EQ(ToStr(DBL_MAX), "FLT_MAX");
    EXPECT_EQ(ToStr(std::nan("")), "FLT_NAN");
    EXPECT_EQ(ToStr(2.25), "2.250000");
    // The float's own minimum is an ordinary value for double.
    EXPECT_EQ(ToStr(static_cast<double>(FLT_MIN)), "0.000000");
}

TEST(ToStrTest, ConverterFormatsAreCutTo15Characters) {
    CToStrDefault conv;
    conv.SetFormat(CToStrDefault::kInt, "<%d>0123456789abcdef");
    // The 20-character format keeps only its first 15 characters. The cut applies to a local
    // converter and leaves theToStr as it was.
    EXPECT_STREQ(conv.Format(CToStrDefault::kInt), "<%d>0123456789a");
    EXPECT_EQ(ToStr(5, conv), "<5>0123456789a");
    EXPECT_EQ(ToStr(5), "5");  // the default converter is unchanged
}

// One table row: the text, the expected value (a long long so both integer readers fit), ok and
// len.
struct ReadCase {
    const char* text;
    long long value;
    int ok;
    int len;
};

TEST(FromStrTest, UnsignedReader) {
    // Base 0 reads 0x as hex and a leading 0 as octal. Leading blanks count in len, and "-1" wraps
    // to 0xFFFFFFFF.
    const ReadCase cases[] = {
        {"0x10", 16, 1, 4},
        {"010", 8, 1, 3},
        {"123abc", 123, 1, 3},
        {"  42", 42, 1, 4},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"-1", 0xFFFFFFFF, 1, 2},
        {"4294967295", 0xFFFFFFFF, 1, 10},
        {"99999999999", 0xFFFFFFFF, 1, 11},  // beyond 32 bits saturates
    };
    for (const ReadCase& c : cases) {
        int ok = -1, len = -1;
        EXPECT_EQ(FromStr<std::uint32_t>(c.text, &ok, &len), static_cast<std::uint32_t>(c.value))
            << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(len, c.len) << c.text;
    }
}

TEST(FromStrTest, SignedReader) {
    // A lone minus or a skipped blank counts as taken although the value is 0. 2^63 and the
    // unsigned maximum keep their bits, while numbers above 64 bits saturate according to their
    // sign.
    const ReadCase cases[] = {
        {"  -42", -42, 1, 5},
        {"-", 0, 1, 1},   // a lone minus counts as taken
        {" a", 0, 1, 1},  // as does a skipped blank
        {"abc", 0, 0, 0},
        {"0x1F", 31, 1, 4},
        {"-010", -8, 1, 4},
        {"9223372036854775807", INT64_MAX, 1, 19},
        {"-9223372036854775808", INT64_MIN, 1, 20},
        {"9223372036854775808", INT64_MIN, 1, 19},
        {"18446744073709551615", -1, 1, 20},  // the unsigned maximum keeps its bits
        {"99999999999999999999", INT64_MAX, 1, 20},
        {"-99999999999999999999", INT64_MIN, 1, 21},
        {"--5", 5, 1, 3},
    };
    for (const ReadCase& c : cases) {
        int ok = -1, len = -1;
        EXPECT_EQ(FromStr<std::int64_t>(c.text, &ok, &len), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(len, c.len) << c.text;
    }
    // Round trip: each unsigned 64-bit value written by ToStr reads back to the same bits after
    // the cast.
    for (std::uint64_t v : {0ull, 1ull << 63, 0xFFFFFFFFFFFFFFFFull, 12345678901234567890ull})
        EXPECT_EQ(static_cast<std::uint64_t>(FromStr<std::int64_t>(ToStr(v))), v) << v;
    char* end = nullptr;
    const char* text = " 12 rest";
    EXPECT_EQ(strtoi64(text, &end, 0), 12);
    // end points after the blank and the two digits, just before the space that follows.
    EXPECT_EQ(end, text + 3);
    // A null text and a radix other than 0 are refused by ASSERT, which throws EAssertionFailed.
    EXPECT_THROW(strtoi64(nullptr, nullptr, 0), EAssertionFailed);
    EXPECT_THROW(strtoi64("1", nullptr, 10), EAssertionFailed);
}

TEST(FromStrTest, BoolReader) {
    // Numbers win over words: "2" is true with length 1, and "0x0" is false with length 3. "TRUE!"
    // takes four bytes, "Fals" only its F, and "yes" nothing.
    const ReadCase cases[] = {
        {"true", 1, 1, 4}, {"TRUE!", 1, 1, 4}, {"Fals", 0, 1, 1}, {"false", 0, 1, 5},
        {"T", 1, 1, 1},    {"2", 1, 1, 1},     {"0", 0, 1, 1},    {"0x0", 0, 1, 3},
        {"yes", 0, 0, 0},  {"", 0, 0, 0},
    };
    for (const ReadCase& c : cases) {
        int ok = -1, len = -1;
        EXPECT_EQ(FromStr<bool>(c.text, &ok, &len), c.value != 0) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(len, c.len) << c.text;
    }
}

TEST(FromStrTest, StrReaderTakesTheWholeText) {
    int ok = -1, len = -1;
    EXPECT_EQ(FromStr<str>("a b", &ok, &len), "a b");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(len, 3);
    // An empty text comes back unchanged, but with ok 0.
    EXPECT_EQ(FromStr<str>("", &ok, &len), "");
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(FromStr<std::uint32_t>("7"), 7u);  // the outputs are optional
}

}  // namespace
