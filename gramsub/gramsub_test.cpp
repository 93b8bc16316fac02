/*
 * Tests SubtractGrams on a table of cases and RunGramsub end to end. The fixture writes its inputs
 * into a scratch folder and captures both out and err.
 */
#include "gramsub/gramsub.h"

#include <gtest/gtest.h>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

using testsupport::TScratchDir;
using testsupport::TStreamCapture;
using testsupport::WriteFile;

// One case: the two lists, whether SubtractGrams returns true, and the N list expected afterwards,
// in order.
struct SubCase {
    const char* name;
    FreqList n, m;
    bool printed;
    FreqList expected;
};

TEST(SubtractGrams, TakesTheWindowShareOfEveryContainingMgram) {
    // In "resort", ｱｲ loses 4/2 = 2 and ends at 8, while ｲｳ loses 2 and then 10 from 7, clamping
    // to 0. In "floor", 100/2 = 50 wipes out ｱｲ. In "shorter m" the window count is 1 - 4 + 1 =
    // -2, so only the sort happens.
    SubCase cases[] = {
        // 3-grams over 2-grams: two windows, 7 / 2 = 3.
        {"share", {{"ｱｲ", 10}, {"ｳｴ", 4}}, {{"ｱｲｳ", 7}}, true, {{"ｱｲ", 7}, {"ｳｴ", 4}}},
        // Contained twice in one M-gram: subtracted once.
        {"twice", {{"ｱｱ", 10}}, {{"ｱｱｱ", 7}}, true, {{"ｱｱ", 7}}},
        // Every containing M-gram subtracts; the result re-sorts.
        {"resort",
         {{"ｱｲ", 10}, {"ｲｳ", 9}},
         {{"ｱｲｳ", 4}, {"ｲｳｴ", 20}},
         true,
         {{"ｱｲ", 8}, {"ｲｳ", 0}}},
        // Stops at 0 and is still printed.
        {"floor", {{"ｱｲ", 2}, {"ｶｷ", 1}}, {{"ｱｲｳ", 100}}, true, {{"ｶｷ", 1}, {"ｱｲ", 0}}},
        // N one byte longer than M: no window, nothing printed.
        {"no window", {{"ｱｲｳ", 5}}, {{"ｱｲ", 5}}, false, {{"ｱｲｳ", 5}}},
        // M shorter still: counts unchanged, list printed sorted.
        {"shorter m", {{"ｱｲｳｴ", 1}, {"ｲ", 5}}, {{"ｲ", 9}}, true, {{"ｲ", 5}, {"ｱｲｳｴ", 1}}},
        {"empty n", {}, {{"ｱｲ", 5}}, false, {}},
        {"empty m", {{"ｱ", 5}}, {}, false, {{"ｱ", 5}}},
    };
    for (SubCase& c : cases) {
        EXPECT_EQ(SubtractGrams(c.n, c.m), c.printed) << c.name;
        // Checks the sizes first so that the index loop below stays in range.
        ASSERT_EQ(c.n.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.n.size(); ++i) {
            EXPECT_EQ(c.n[i].gram, c.expected[i].gram) << c.name << " " << i;
            EXPECT_EQ(c.n[i].count, c.expected[i].count) << c.name << " " << i;
        }
    }
}

class GramsubRun : public ::testing::Test {
protected:
    // args is taken by value, so the strings that argv points into live through the call.
    int Run(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return RunGramsub(static_cast<int>(argv.size()), argv.data(), out.File(), err.File());
    }
    TScratchDir dir;
    TStreamCapture out, err;
};

TEST_F(GramsubRun, PrintsTheCorrectedListWithLf) {
    // m.txt has a comment line and a blank separator; 16/2 = 8 leaves ｱｲ at 2, below ｶｷ. The
    // output uses LF, and the fourth argument is ignored.
    WriteFile(dir / "n.txt", "ｱｲ\t10\r\nｶｷ\t3\r\n");
    WriteFile(dir / "m.txt", "# m-grams\r\nｱｲｳ 16\r\n");
    EXPECT_EQ(Run({"gramsub", dir / "n.txt", dir / "m.txt", "extra"}), 0);
    EXPECT_EQ(out.Text(), "ｶｷ\t3\nｱｲ\t2\n");
}

TEST_F(GramsubRun, MissingArgumentsPrintUsageAndFail) {
    // With only one file, the usage text goes to err and nothing goes to out.
    EXPECT_EQ(Run({"gramsub", dir / "n.txt"}), 1);
    EXPECT_EQ(out.Text(), "");
    EXPECT_NE(err.Text().find("gramsub Ngram.txt Mgram.txt"), std::string::npos);
}

TEST_F(GramsubRun, MissingFilePrintsNothingAndSucceeds) {
    WriteFile(dir / "n.txt", "ｱｲ\t10\r\n");
    // A missing M file still exits 0, printing nothing to out and naming the file in err.
    EXPECT_EQ(Run({"gramsub", dir / "n.txt", dir / "absent.txt"}), 0);
    EXPECT_EQ(out.Text(), "");
    EXPECT_NE(err.Text().find("absent.txt"), std::string::npos);
}

}  // namespace
