/*
 * Table-driven tests of the key-time line readers. Each case pairs an input with whether it must
 * fit and the fields it must give. The fields are compared only for cases that fit, and each
 * failure message names its input.
 */
#include "keytime/key_time_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(KeyTimeLine, Pair64ReadsTwoBytesAndTwoUnsignedNumbers) {
    struct Case {
        std::string line;
        bool ok;
        unsigned char first, second;
        uint64_t count, total;
    };
    // The s suffix keeps the embedded NUL in the last case's string. 18446744073709551615 is the
    // largest 64-bit unsigned value, so one more must fail. In "   3 4" the first two spaces are
    // the keys and the third is white space before 3.
    const Case cases[] = {
        {"ae 12 2076", true, 'a', 'e', 12, 2076},
        {"ae12 2076", true, 'a', 'e', 12, 2076},       // no separator needed
        {"ae\t12 \t 2076", true, 'a', 'e', 12, 2076},  // any white space
        {"   3 4", true, ' ', ' ', 3, 4},              // keys may be spaces
        {"ae 1 2 trailing", true, 'a', 'e', 1, 2},     // rest ignored
        {"ae +1 2", true, 'a', 'e', 1, 2},
        {"\xff\x80 5 6", true, 0xff, 0x80, 5, 6},  // any byte is a key
        {"ae 18446744073709551615 1", true, 'a', 'e', 18446744073709551615u, 1},
        {"ae 18446744073709551616 1", false, 0, 0, 0, 0},  // beyond 64 bits
        {"ae -1 2", false, 0, 0, 0, 0},                    // no negative counts
        {"ae 12", false, 0, 0, 0, 0},
        {"ae", false, 0, 0, 0, 0},
        {"a", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"ae x 2", false, 0, 0, 0, 0},
        {"ae 1\0 2"s, false, 0, 0, 0, 0},  // a NUL ends the line
    };
    for (const auto& c : cases) {
        TPairLine64 f;
        // ASSERT stops the test at the first case whose fit is wrong, since its fields would be
        // meaningless.
        ASSERT_EQ(ScanPairLine64(c.line, f), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(f.first, c.first) << c.line;
        EXPECT_EQ(f.second, c.second) << c.line;
        EXPECT_EQ(f.count, c.count) << c.line;
        EXPECT_EQ(f.total, c.total) << c.line;
    }
}

TEST(KeyTimeLine, Pair32ReadsSignedNumbersWithinRange) {
    struct Case {
        const char* line;
        bool ok;
        int32_t count, total;
    };
    const Case cases[] = {
        {"ab 5 700", true, 5, 700},
        {"ab -5 7", true, -5, 7},
        {"ab 2147483647 -2147483648", true, 2147483647, INT32_MIN},
        {"ab 2147483648 1", false, 0, 0},
        {"ab 1 -2147483649", false, 0, 0},
        {"ab 1", false, 0, 0},
        {"ab - 1", false, 0, 0},
    };
    for (const auto& c : cases) {
        TPairLine32 f;
        ASSERT_EQ(ScanPairLine32(c.line, f), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(f.first, 'a');
        EXPECT_EQ(f.second, 'b');
        EXPECT_EQ(f.count, c.count) << c.line;
        EXPECT_EQ(f.total, c.total) << c.line;
    }
}

TEST(KeyTimeLine, WordLineReadsAWordAndTwoUnsigned32) {
    struct Case {
        const char* line;
        bool ok;
        const char* word;
        uint32_t count, total;
    };
    const Case cases[] = {
        {"ab 3 10", true, "ab", 3, 10},
        {"  ab 3 10", true, "ab", 3, 10},  // leading white space skipped
        {"a 3 300", true, "a", 3, 300},    // one-byte word
        {"abcdef 1 2", true, "abcdef", 1, 2},
        {"ab 4294967295 1", true, "ab", 4294967295u, 1},
        {"ab 4294967296 1", false, "", 0, 0},  // beyond 32 bits
        {"ab -1 1", false, "", 0, 0},
        {" ab 3", false, "", 0, 0},
        {"   ", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        TWordLine f;
        ASSERT_EQ(ScanWordLine(c.line, f), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(f.word, c.word) << c.line;
        EXPECT_EQ(f.count, c.count) << c.line;
        EXPECT_EQ(f.total, c.total) << c.line;
    }
}

TEST(KeyTimeLine, Base0FollowsTheCPrefixRules) {
    struct Case {
        const char* field;
        bool ok;
        uint32_t value;
    };
    const Case cases[] = {
        {"10", true, 10},         {"0x1F", true, 31},
        {"0X1f", true, 31},       {"010", true, 8},
        {"0", true, 0},           {"0x", true, 0},
        {"08", true, 0},          {"12abc", true, 12},
        {"abc", true, 0},         {"", true, 0},
        {"+7", true, 7},          {"-0", true, 0},
        {"\t5", true, 5},         {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"0x100000000", false, 0},
        {"-1", false, 0},
    };
    for (const auto& c : cases) {
        // v starts at 12345, which no case expects, so an accepted field that left v unwritten
        // fails the value check.
        uint32_t v = 12345;
        ASSERT_EQ(ParseUnsignedBase0(c.field, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

}  // namespace
