#include "strokecost/strokecost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "keytime/step_rule.h"
#include "testsupport/streams.h"

namespace {

using testsupport::TStreamCapture;
using testsupport::TStreamInput;

using namespace std::string_literals;

CStrokecost Loaded(std::initializer_list<str> lines) {
    CStrokecost c;
    c.Load(strs(lines));
    return c;
}

// Runs PriceStream on the bytes of input; returns what it printed.
std::string Stream(const CStrokecost& c, const std::string& input) {
    TStreamInput in(input);
    TStreamCapture out;
    EXPECT_TRUE(c.PriceStream(in.File(), out.File()));
    return out.Text();
}

// Runs the program with the given arguments and standard input.
struct TRun {
    int code;
    std::string out, err;
};
TRun RunProgram(std::vector<const char*> args, const std::string& input = "") {
    args.insert(args.begin(), "strokecost");
    TStreamInput in(input);
    TStreamCapture out, err;
    const int code = RunStrokecost(static_cast<int>(args.size()), args.data(), in.File(),
                                   out.File(), err.File());
    return {code, out.Text(), err.Text()};
}

const std::initializer_list<str> WORKED = {"ax 1 90", "xy 1 100", "yz 1 120", "xz 1 300"};

TEST(Strokecost, WorkedExampleCosts390) {
    const CStrokecost c = Loaded(WORKED);
    EXPECT_EQ(c.Cost("x"), 90u);  // start time from home key a
    EXPECT_EQ(c.Cost("xyz"), 390u);
    EXPECT_EQ(c.Cost("xyz"), 390u);  // pricing changes nothing
    EXPECT_EQ(c.Cost(""), 0u);
}

TEST(Strokecost, LoadingRules) {
    struct Case {
        const char* name;
        std::initializer_list<str> lines;
        const char* keys;
        uint32_t expected;
    };
    const Case cases[] = {
        {"empty table prices everything 0", {}, "hello, world", 0},
        {"mean is truncated", {"ab 3 10"}, "ab", 3},
        {"the later line wins", {"ab 1 100", "ab 1 300"}, "ab", 300},
        // x's start is 90; q is in no line, adds nothing, y is priced from
        // its start time (0, stored as a known pair).
        {"unknown key restarts the string", {"ax 1 90", "xy 1 50"}, "xqy", 90},
        {"a start time of 0 is a known pair", {"ax 1 90", "yz 1 120"}, "yz", 120},
        // a is a left home key: its own pair a->a joins the average.
        {"home key averages its own pair", {"aa 1 60", "oa 1 100"}, "a", 80},
        // A count-0 line adds no key: w has no start and is skipped, x is
        // priced from its start. With a measured line w would be known (start
        // 0) and x would then follow an unknown pair w->x.
        {"count-0 line adds no key", {"qw 0 0", "ax 1 90"}, "wx", 90},
        {"measured line adds its keys", {"qw 1 5", "ax 1 90"}, "wx", 0},
        {"space keys are read", {"  1 70"}, "  ", 70},
        {"numbers beyond 64 bits skip the line", {"ax 1 90", "ax 1 18446744073709551616"}, "x", 90},
        {"negative numbers skip the line", {"ax 1 90", "ax -1 5"}, "x", 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Loaded(c.lines).Cost(c.keys), c.expected) << c.name;
    }
}

TEST(Strokecost, LoadReplacesTheTable) {
    CStrokecost c = Loaded(WORKED);
    c.Load(strs{"hz 1 10"});
    EXPECT_EQ(c.Cost("xyz"), 10u);  // only z is known now
    // Entry for entry the table a fresh load makes.
    const CStrokecost fresh = Loaded({"hz 1 10"});
    EXPECT_TRUE(
        std::equal(c.Entries().entry, c.Entries().entry + 2 * NO_BACK, fresh.Entries().entry));
}

TEST(Strokecost, StreamPricesEachNonEmptyLine) {
    const CStrokecost c = Loaded(WORKED);
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"xy\r\n\r\nyz\n", "190\n120\n"},        // CR LF gives one line
        {"xyz\rxyz\n\nxyz", "390\n390\n390\n"},  // CR alone; last line unterminated
        {"", ""},
        {"\r\n\n\r", ""},
        {"x\0y\n"s, "100\n"},        // NUL is an unknown byte; x->y still corrects y
        {"\xff\x80xyz\n", "390\n"},  // so are bytes from 128 up
    };
    for (const auto& k : cases) {
        EXPECT_EQ(Stream(c, k.input), k.output) << k.input;
    }
}

TEST(Strokecost, StreamPricesManyLinesAcrossOutputRefills) {
    // Megabytes of prices of every length: the output is written out in
    // pieces, never losing or splitting a number.
    const CStrokecost c = Loaded({"ax 1 4000000000", "xy 1 7", "yz 1 123456"});
    const char* const keys[] = {"ax", "xy", "yz", "axyz", "q", "axaxax"};
    std::string input, expected;
    for (int i = 0; i < 300000; ++i) {
        const char* k = keys[i % 6];
        input += k;
        input += i % 3 == 0 ? "\r\n" : "\n";
        expected += std::to_string(c.Cost(k)) + "\n";
    }
    EXPECT_GT(expected.size(), size_t(1) << 20);
    EXPECT_EQ(Stream(c, input), expected);
}

TEST(Strokecost, StreamHandlesLinesLongerThanAnyBuffer) {
    const CStrokecost c = Loaded(WORKED);
    std::string line;
    for (int i = 0; i < 1000000; ++i) line += "xyz";
    const uint32_t expected = c.Cost(line);
    EXPECT_EQ(Stream(c, line + "\n" + "xyz\n"), std::to_string(expected) + "\n390\n");
}

TEST(Strokecost, PricesPrintAsUnsignedDecimal) {
    for (const uint32_t v :
         {0u, 7u, 10u, 99u, 100u, 1234u, 100000u, 2147483648u, 3000000000u, 4294967295u}) {
        const CStrokecost c = Loaded({strfmt("ax 1 %u", v)});
        EXPECT_EQ(Stream(c, "x\nx\n"), strfmt("%u\n%u\n", v, v)) << v;
    }
}

class StrokecostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/strokecost_test_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        const std::string text = "ax 1 90\r\nxy 1 100\r\nyz 1 120\r\nxz 1 300\r\nx  1 50\r\n";
        ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
        close(fd);
        mFile = name;
    }
    void TearDown() override { std::remove(mFile.c_str()); }
    std::string mFile;
};

TEST_F(StrokecostProgram, NoArgumentsPrintsTheUsage) {
    const TRun r = RunProgram({});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.rfind("strokecost TimeFile [KeyString]\n", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5);
}

TEST_F(StrokecostProgram, ArgumentsAreJoinedWithSpaces) {
    const TRun one = RunProgram({mFile.c_str(), "x y"});
    const TRun two = RunProgram({mFile.c_str(), "x", "y"});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(two.code, 0);
    EXPECT_EQ(two.out, "140\n");  // x 90, then the space key 50; y has no pair from it
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(RunProgram({mFile.c_str(), "xyz"}).out, "390\n");
}

TEST_F(StrokecostProgram, ReadsStandardInputWithoutKeyString) {
    const TRun r = RunProgram({mFile.c_str()}, "xyz\r\nxy\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "390\n190\n");
}

TEST_F(StrokecostProgram, AMissingTimeFileIsNamedAndPricesNothing) {
    const TRun r = RunProgram({"/nonexistent/save.log", "xyz"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(": cannot open /nonexistent/save.log: No such file or directory\n"),
              std::string::npos)
        << r.err;
}

}  // namespace
