#include "evolay/app/analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/memo_capture.h"

namespace {

class AnalysisTest : public ::testing::Test {
protected:
    std::string Text() const { return memo.Text(); }
    testsupport::TMemoCapture memo;
};

TEST_F(AnalysisTest, PairClassesOfTheKeyboardModel) {
    struct Case {
        const char* pair;
        unsigned classes;
    };
    for (Case c : {
             Case{"aa", PAIR_CHORD},                    // a repeated key is no same-finger pair
             Case{"ao", PAIR_CHORD},                    // little to ring, home row
             Case{"ui", PAIR_SAME_FINGER},              // both left index
             Case{"ah", PAIR_ALTERNATION},              // left to right
             Case{".k", PAIR_JUMP | PAIR_GOOD_JUMP},    // upper middle down to lower index
             Case{"jy", PAIR_JUMP},                     // lower up to upper: no good jump
             Case{"kp", PAIR_JUMP | PAIR_SAME_FINGER},  // lower to upper, both left index
             Case{"hs", PAIR_CHORD},                    // right hand, home row
             Case{"cm", PAIR_JUMP | PAIR_GOOD_JUMP},    // right middle down to right index
             Case{"cw", PAIR_JUMP | PAIR_SAME_FINGER},  // right middle, upper to lower
             Case{"ud", PAIR_ALTERNATION},
         }) {
        EXPECT_EQ(PairClasses(c.pair[0], c.pair[1]), c.classes) << c.pair;
    }
    EXPECT_EQ(Text(), "");  // every key has a row
}

TEST_F(AnalysisTest, CountsKeysRowsGoodKeysAndPairsWithinOneString) {
    TAnalysisCounts c;
    c.AddKeys("aokb");
    c.AddKeys("m");  // a new string: no pair with the b before it
    EXPECT_EQ(c.strokes, 5u);
    EXPECT_EQ(c.pairs, 3u);
    EXPECT_EQ(c.chord, 1u);        // a o
    EXPECT_EQ(c.alternation, 1u);  // k b
    EXPECT_EQ(c.jump + c.goodJump + c.sameFinger, 0u);
    EXPECT_EQ(c.good, 3u);  // k, b, m
    EXPECT_EQ(c.rowCount[0], 0u);
    EXPECT_EQ(c.rowCount[1], 2u);
    EXPECT_EQ(c.rowCount[2], 3u);     // k counts in the lower row too
    EXPECT_EQ(c.fingerCount[6], 1u);  // a: left little
    EXPECT_EQ(c.fingerCount[4], 1u);  // o: left ring
    EXPECT_EQ(c.fingerCount[0], 1u);  // k: left index
    EXPECT_EQ(c.fingerCount[1], 2u);  // b, m: right index
}

TEST_F(AnalysisTest, AKeyWithoutARowIsReportedAndCountedInNoRow) {
    TAnalysisCounts c;
    c.AddKeys("1a");
    EXPECT_EQ(c.rowCount[0] + c.rowCount[1] + c.rowCount[2], 1u);
    EXPECT_EQ(c.pairs, 1u);
    EXPECT_EQ(c.chord + c.jump, 0u);
    EXPECT_NE(Text().find("err 1\n"), std::string::npos);
}

TEST_F(AnalysisTest, ReportOfALongEmptyTextShowsProgressAndZeroShares) {
    Gene layout;
    layout.Clear();
    strs lines(10000, str(""));
    Analyse(layout, lines);
    EXPECT_EQ(Text(),
              "analyzing        0/   10000\n"
              "analyzing     4096/   10000\n"
              "analyzing     8192/   10000\n"
              "打鍵数 0 , time 0\n"
              "左 0.0 [人 0.0 中 0.0 薬 0.0 小 0.0]\n"
              "右 0.0 [人 0.0 中 0.0 薬 0.0 小 0.0]\n"
              "上段 0.0 中段 0.0 下段 0.0 (良 0.0)\n"
              "交互 0.0 同指 0.0 跳躍 0.0 (良 0.0) 和音 0.0\n");
}

TEST_F(AnalysisTest, SharesArePercentagesOfTheirBases) {
    TAnalysisCounts c;
    c.AddKeys("aokb");
    PrintAnalysis(c);
    const std::string text = Text();
    EXPECT_NE(text.find("打鍵数 4 , time "), std::string::npos) << text;
    EXPECT_NE(text.find("左75.0 [人25.0 中 0.0 薬25.0 小25.0]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("右25.0 [人25.0 中 0.0 薬 0.0 小 0.0]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("上段 0.0 中段50.0 下段50.0 (良50.0)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("交互33.3 同指 0.0 跳躍 0.0 (良 0.0) 和音33.3\n"), std::string::npos)
        << text;
}

}  // namespace
