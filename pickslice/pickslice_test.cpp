/*
 * Tests the size parser, the line picker, the line reader and the whole program. Pick runs
 * PickSlice on a copy of the list with a fresh CMtRand, so equal seeds give equal text. The
 * PickssliceRun fixture feeds a string as standard input and captures output and errors, seeding
 * rng with 5.
 */
#include "pickslice/pickslice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "testsupport/streams.h"

namespace {

using testsupport::TStreamCapture;
using testsupport::TStreamInput;

// Splits on "\n" and drops it, so one entry per written line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The list is taken by value because PickSlice shuffles it in place.
std::string Pick(strs list, std::uint64_t size, std::uint32_t seed) {
    CMtRand rng(seed);
    TStreamCapture out;
    PickSlice(list, size, rng, out.File());
    return out.Text();
}

// Base 0 reads "0x10" as hex and "010" as octal; "12k" stops at the first non-digit; 5000000000
// shows sizes beyond 32 bits.
TEST(ParseSliceSize, ReadsPrefixNotation) {
    struct Case {
        const char* text;
        std::uint64_t size;
    } cases[] = {{"10", 10},
                 {"0x10", 16},
                 {"010", 8},
                 {"abc", 0},
                 {"", 0},
                 {"12k", 12},
                 {"5000000000", 5000000000ull}};
    for (const Case& c : cases) EXPECT_EQ(ParseSliceSize(c.text), c.size) << c.text;
}

TEST(PickSlice, StopsOnceTheSizeIsReached) {
    strs list = {"ｱｲｳ", "ｴｵ", "ｶ"};
    // Size 1 is reached by the first line alone; size 0 never enters the loop.
    EXPECT_EQ(Lines(Pick(list, 1, 7)).size(), 1u);
    EXPECT_EQ(Pick(list, 0, 7), "");
    // Every line counts its length + 2; the output ends at the first line
    // that reaches the size.
    for (std::uint64_t size : {5u, 9u, 40u, 41u}) {
        std::vector<std::string> out = Lines(Pick(list, size, 3));
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_LT(total, size) << "line " << i << " written after the size was reached";
            total += out[i].size() + 2;
        }
        EXPECT_GE(total, size);
    }
}

TEST(PickSlice, EachPassUsesEveryLineOnceInItsOwnOrder) {
    strs list = {"a", "b", "c"};
    // Each one-byte line counts 3, a pass 9, so 180 bytes end exactly after 20 passes, 60 lines.
    std::vector<std::string> out = Lines(Pick(list, 3 * 3 * 20, 11));  // 20 passes
    ASSERT_EQ(out.size(), 60u);
    std::set<std::vector<std::string>> orders;
    for (std::size_t pass = 0; pass < 20; ++pass) {
        std::vector<std::string> one(out.begin() + pass * 3, out.begin() + pass * 3 + 3);
        orders.insert(one);
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, (std::vector<std::string>{"a", "b", "c"})) << "pass " << pass;
    }
    EXPECT_GT(orders.size(), 1u);  // passes are shuffled anew
}

// An empty line counts 2: totals 2, 4, 6, so the third line reaches 5.
TEST(PickSlice, EmptyLinesCountTwoBytes) { EXPECT_EQ(Pick(strs{""}, 5, 1), "\n\n\n"); }

TEST(PickSlice, EmptyInputWritesNothing) { EXPECT_EQ(Pick(strs{}, 100, 1), ""); }

TEST(PickSlice, SeedsDecideTheOrder) {
    strs list;
    for (int i = 0; i < 50; ++i) list.push_back(strfmt("line%d", i));
    EXPECT_EQ(Pick(list, 200, 1), Pick(list, 200, 1));
    EXPECT_NE(Pick(list, 200, 1), Pick(list, 200, 2));
}

TEST(ReadAllLines, KeepsEmptyAndLongLinesWithoutLineBreaks) {
    std::string longLine(300, 'x');
    // CR LF and a lone LF both end a line; an empty line survives, and the last line needs no
    // break.
    TStreamInput in("ｱｲ\r\n\r\n" + longLine + "\nlast");
    strs list;
    ReadAllLines(in.File(), list);
    EXPECT_EQ(list, (strs{"ｱｲ", "", longLine, "last"}));
}

class PickssliceRun : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args, const std::string& input) {
        TStreamInput in(input);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        CMtRand rng(5);
        return RunPickslice(static_cast<int>(argv.size()), argv.data(), in.File(), out.File(),
                            err.File(), rng);
    }
    TStreamCapture out, err;
};

TEST_F(PickssliceRun, MissingSizePrintsUsageAndFails) {
    EXPECT_EQ(Run({"pickslice"}, "a\n"), 1);
    EXPECT_EQ(out.Text(), "");
    EXPECT_NE(err.Text().find("pickslice (size)"), std::string::npos);
}

TEST_F(PickssliceRun, EmptyInputSaysSoAndSucceeds) {
    EXPECT_EQ(Run({"pickslice", "100"}, ""), 0);
    EXPECT_EQ(out.Text(), "");
    EXPECT_NE(err.Text().find("no input"), std::string::npos);
}

TEST_F(PickssliceRun, WritesChosenLines) {
    // "0x3" is 3; one line counts 4, so exactly one line is written, its CR removed.
    EXPECT_EQ(Run({"pickslice", "0x3"}, "ab\r\ncd\r\n"), 0);
    std::string text = out.Text();
    EXPECT_TRUE(text == "ab\n" || text == "cd\n") << text;
}

TEST_F(PickssliceRun, SmallInputWarnsThatLinesRepeat) {
    // 2 lines of 4 bytes each with their line breaks: 8 bytes.
    EXPECT_EQ(Run({"pickslice", "9"}, "ab\ncd\n"), 0);
    EXPECT_EQ(err.Text(),
              "pickslice: warning: the input holds 8 bytes, less than the 9 asked for; its lines "
              "will be repeated\n");
}

TEST_F(PickssliceRun, EnoughInputGivesNoWarning) {
    // 8 bytes is not less than 8, so no warning.
    EXPECT_EQ(Run({"pickslice", "8"}, "ab\ncd\n"), 0);
    EXPECT_EQ(err.Text(), "");
}

TEST(PickssliceSeed, TheSameSeedRepeatsTheSelectionWhateverTheClock) {
    std::string input;
    for (int i = 0; i < 200; ++i) input += "line " + std::to_string(i) + "\n";
    // clockSeed seeds rng the way main does with the clock; the seed argument replaces it, so the
    // output depends on the seed alone.
    auto pick = [&](const char* seed, uint32_t clockSeed) {
        TStreamInput in(input);
        TStreamCapture out, err;
        std::vector<std::string> args = {"pickslice", "300", seed};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        CMtRand rng(clockSeed);
        EXPECT_EQ(RunPickslice(3, argv.data(), in.File(), out.File(), err.File(), rng), 0);
        return out.Text();
    };
    EXPECT_EQ(pick("7", 1), pick("7", 2));
    EXPECT_NE(pick("7", 1), pick("8", 1));
}

TEST_F(PickssliceRun, ABadSeedIsAnErrorAndWritesNothing) {
    // Non-digits, a sign, a value one above 32 bits, and empty text; out must stay empty after
    // every one.
    for (const char* seed : {"x", "-1", "4294967296", ""}) {
        EXPECT_EQ(Run({"pickslice", "10", seed}, "ab\n"), 1) << seed;
        EXPECT_EQ(out.Text(), "") << seed;
    }
    EXPECT_NE(err.Text().find("the seed must be a whole number"), std::string::npos);
}

}  // namespace
