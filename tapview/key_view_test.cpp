#include "tapview/key_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::TScratchDir;
using testsupport::WriteFile;

// A folder with three rows of 12 keys, the hand and home key sets, and a
// key-time file; tests change files before Start or Reload.
class KeyViewTest : public ::testing::Test {
protected:
    KeyViewTest() : view(str(dir.Path())) {
        Write("AllKey.txt", "abcdefghijkl\r\nmnopqrstuvwx\r\nyzABCDEFGHIJ\r\n");
        Write("AllL.txt", "abcdefmnopqr\r\nyzABCD\r\n");
        Write("AllR.txt", "ghijklstuvwxEFGHIJ\r\n");
        Write("AllHomeL.txt", "nopq\r\n");
        Write("AllHomeR.txt", "tuvw\r\n");
        Write("save.log", "");
    }
    void Write(const std::string& name, const std::string& bytes) { WriteFile(dir / name, bytes); }
    void Remove(const std::string& name) { std::remove((dir / name).c_str()); }
    int IndexOf(char key) const { return static_cast<int>(view.Table().KeyList().find(key)); }

    TScratchDir dir{"tapview"};
    CKeyView view;
};

TEST_F(KeyViewTest, MovementWrapsAroundTheKeyList) {
    view.Start();
    ASSERT_EQ(view.Table().KeyList().size(), 36u);
    struct Case {
        int from;
        TMove move;
        int to;
    };
    const Case cases[] = {
        {35, TMove::Next, 0},  {0, TMove::Prev, 35}, {3, TMove::Down, 15},
        {3, TMove::Up, 27},    {27, TMove::Down, 3}, {5, TMove::Next, 6},
        {20, TMove::Prev, 19}, {30, TMove::Down, 6}, {15, TMove::Up, 3},
    };
    for (const Case& c : cases) {
        view.Select(c.from);
        view.Move(c.move);
        EXPECT_EQ(view.Selected(), c.to) << "from " << c.from << " move " << int(c.move);
    }
    view.Select(-1);
    EXPECT_EQ(view.Selected(), 35);
    view.Select(36 + 4);
    EXPECT_EQ(view.Selected(), 4);
}

TEST_F(KeyViewTest, WithoutKeysOrRowsMovementLeavesTheSelectionAlone) {
    Remove("AllKey.txt");
    view.Start();
    EXPECT_TRUE(view.Table().KeyList().empty());
    for (TMove m : {TMove::Next, TMove::Prev, TMove::Up, TMove::Down}) {
        view.Move(m);
        EXPECT_EQ(view.Selected(), 0);
    }
    view.Select(5);
    EXPECT_EQ(view.Selected(), 0);

    // Keys known from the start but the rows gone: no row length to step by.
    Write("AllKey.txt", "abcdefghijkl\r\nmnopqrstuvwx\r\nyzABCDEFGHIJ\r\n");
    view.Start();
    Remove("AllKey.txt");
    view.Reload();
    EXPECT_TRUE(view.Rows().empty());
    view.Select(3);
    view.Move(TMove::Down);
    view.Move(TMove::Up);
    EXPECT_EQ(view.Selected(), 3);
    view.Move(TMove::Next);
    EXPECT_EQ(view.Selected(), 4);
}

TEST_F(KeyViewTest, TheViewCyclesThroughItsThreeModes) {
    EXPECT_STREQ(view.ViewName(), "Time");
    view.NextView();
    EXPECT_STREQ(view.ViewName(), "DataCnt");
    view.NextView();
    EXPECT_STREQ(view.ViewName(), "StdDev");
    view.NextView();
    EXPECT_STREQ(view.ViewName(), "Time");
    EXPECT_EQ(view.ViewMode(), CKeyView::VIEW_TIME);
}

TEST_F(KeyViewTest, StatisticsAreTheMeanAndSampleDeviationOfThePairAverages) {
    // Averages 90, 100 (two samples), 110 and 100.5; a pair outside the key
    // list and an unmeasured pair do not count.
    Write("save.log",
          "ab 1 90\r\nac 2 200\r\nba 1 110\r\nbb 2 201\r\n"
          "a@ 1 5000\r\ncc 0 0\r\n");
    view.Start();
    EXPECT_DOUBLE_EQ(view.Mean(), 100.125);
    // Squares: 10.125^2 + 0.125^2 + 9.875^2 + 0.375^2 = 200.1875, over n - 1 = 3.
    EXPECT_DOUBLE_EQ(view.Deviation(), std::sqrt(200.1875 / 3));

    Write("save.log", "ab 4 1003\r\n");
    view.Reload();
    EXPECT_DOUBLE_EQ(view.Mean(), 250.75);
    EXPECT_DOUBLE_EQ(view.Deviation(), 250.75);
}

TEST_F(KeyViewTest, ScoresAreStandardScoresAndFiftyWithoutSpread) {
    // 88 90 91 95 105 109 110 112: mean 100, sample deviation 10.
    Write("save.log",
          "ab 1 88\r\nac 1 90\r\nad 1 91\r\nae 1 95\r\n"
          "af 1 105\r\nag 1 109\r\nah 1 110\r\nai 1 112\r\n");
    view.Start();
    ASSERT_DOUBLE_EQ(view.Mean(), 100);
    ASSERT_DOUBLE_EQ(view.Deviation(), 10);
    EXPECT_EQ(view.Score(105), 55);
    EXPECT_EQ(view.Score(100), 50);
    EXPECT_EQ(view.Score(90), 40);
    EXPECT_EQ(view.Score(91), 41);
    EXPECT_EQ(view.Score(88), 38);
    EXPECT_EQ(view.Score(45.5), -4);         // -54.5 + 50 = -4.5, toward zero
    EXPECT_EQ(view.Score(49.5), 0);          // -0.5 truncates to 0, not -1
    EXPECT_EQ(view.Score(4e9), 1000000000);  // held in range instead of overflowing

    // Nothing measured, and all averages equal: every score is 50.
    Write("save.log", "");
    view.Reload();
    EXPECT_EQ(view.Deviation(), 0);
    EXPECT_EQ(view.Score(0), 50);
    EXPECT_EQ(view.Score(300), 50);
    Write("save.log", "ab 1 120\r\nba 2 240\r\n");
    view.Reload();
    EXPECT_EQ(view.Deviation(), 0);
    EXPECT_EQ(view.Score(120), 50);
    EXPECT_EQ(view.Score(10), 50);
}

TEST(KeyViewColourTest, ScoresAboveFortyFadeFromWhiteToRed) {
    struct Case {
        int score;
        TColor color;
    };
    const Case cases[] = {
        {-7, RGB(0, 255, 255)},   {0, RGB(0, 255, 255)},    {40, RGB(0, 255, 255)},
        {41, RGB(255, 246, 246)}, {50, RGB(255, 170, 170)}, {55, RGB(255, 127, 127)},
        {70, RGB(255, 0, 0)},     {95, RGB(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKeyView::ScoreColor(c.score), c.color) << "score " << c.score;
}

TEST(KeyViewCellTest, EveryPairOfRowsStartsAThirdOfAKeyFurtherRight) {
    const int lefts[] = {32, 32, 42, 42, 53, 53, 64, 64};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(CKeyView::CellRect(r, 0), Bounds(lefts[r], 32 + 32 * r, 32, 32)) << r;
        EXPECT_EQ(CKeyView::CellRect(r, 3).Left, lefts[r] + 96) << r;
    }
}

TEST_F(KeyViewTest, HomeTimeIsTheMeanFromTheHomeKeysOfTheKeysHand) {
    // 'p' is a left key and a left home key (n o p q): (p, p) is left out,
    // (q, p) has no samples; (n, p) = 100 and (o, p) = 151 / 2 -> 75.
    Write("save.log", "np 1 100\r\nop 2 151\r\npp 1 9\r\nqp 0 0\r\ntp 1 999\r\n");
    view.Start();
    view.Select(IndexOf('p'));
    EXPECT_EQ(view.HomeTime(), (100u + 75u) / 2);

    // A key of both hands takes the right hand's home keys; a key of neither
    // has no home time.
    Write("AllL.txt", "abcdefmnopqr\r\nyzABCD\r\n");
    Write("AllR.txt", "ghijklstuvwxEFGHIJp\r\n");
    view.Reload();
    EXPECT_EQ(view.HomeTime(), 999u);
    Write("AllR.txt", "");
    Write("AllL.txt", "");
    view.Reload();
    EXPECT_EQ(view.HomeTime(), 0u);
}

TEST_F(KeyViewTest, ReloadReadsMissingFilesAsEmptyAndNamesThem) {
    Write("save.log", "ab 1 100\r\n");
    view.Start();
    EXPECT_TRUE(view.MissingFiles().empty());
    EXPECT_EQ(view.RightKeys(), "ghijklstuvwxEFGHIJ");
    EXPECT_EQ(view.LeftKeys(), "abcdefmnopqryzABCD");
    EXPECT_EQ(view.Rows().size(), 3u);
    EXPECT_EQ(view.Table().Table().size(), 1u);
    view.Select(7);

    Remove("AllR.txt");
    Remove("save.log");
    Write("AllHomeL.txt", "a\r\n");
    view.Reload();
    EXPECT_EQ(view.RightKeys(), "");
    EXPECT_EQ(view.LeftHomeKeys(), "a");
    EXPECT_TRUE(view.Table().Table().empty());
    EXPECT_EQ(view.MissingFiles(), (std::vector<str>{"AllR.txt", "save.log"}));
    // The key list and the selection survive a reload, even of another key list.
    Write("AllKey.txt", "xyz\r\n");
    view.Reload();
    EXPECT_EQ(view.Table().KeyList().size(), 36u);
    EXPECT_EQ(view.Rows().size(), 1u);
    EXPECT_EQ(view.Selected(), 7);
}

TEST_F(KeyViewTest, AKeyListMissingAtStartIsBuiltOnReloadOnceTheFileIsThere) {
    Remove("AllKey.txt");
    view.Start();
    EXPECT_EQ(view.MissingFiles(), (std::vector<str>{"AllKey.txt"}));
    Write("AllKey.txt", "abc\r\n");
    view.Reload();
    EXPECT_TRUE(view.MissingFiles().empty());
    EXPECT_EQ(view.Table().KeyList(), "abc");
    EXPECT_EQ(view.Selected(), 0);
}

// A click selects the key whose cell it hits: the cells' edges belong to
// the cell right and below; the offset rows and the margins select nothing.
TEST_F(KeyViewTest, KeyAtFindsTheKeyOfTheCellUnderAPoint) {
    view.Start();
    const int C = CKeyView::CELL_SIZE;
    struct Case {
        int x, y;
        char key;  // 0: none
    };
    for (Case c : {Case{C, C, 'a'}, Case{2 * C - 1, 2 * C - 1, 'a'}, Case{2 * C, C, 'b'},
                   Case{13 * C - 1, C, 'l'}, Case{13 * C, C, 0}, Case{C - 1, C, 0},
                   Case{C, C - 1, 0}, Case{C, 2 * C, 'm'},
                   // the third row is a third of a key further right
                   Case{C + C / 3 - 1, 3 * C, 0}, Case{C + C / 3, 3 * C, 'y'}, Case{C, 4 * C, 0},
                   Case{-5, -5, 0}}) {
        const int index = view.KeyAt(c.x, c.y);
        EXPECT_EQ(index, c.key ? IndexOf(c.key) : -1) << c.x << "," << c.y;
    }
}

// Lines of the key-time file that do not read as a pair are counted (blank
// lines are not); a good file counts none.
TEST_F(KeyViewTest, UnreadLinesOfTheKeyTimeFileAreCounted) {
    Write("save.log", "ab 3 300\r\nbroken\r\n\r\ncd x y\r\nef 1 100\r\n");
    view.Start();
    EXPECT_EQ(view.Table().UnreadLines(), 2);
    Write("save.log", "ab 3 300\r\n");
    view.Reload();
    EXPECT_EQ(view.Table().UnreadLines(), 0);
}

}  // namespace

// A cell tells its pair as measured, or the model's estimate when the pair
// was never measured and both keys are the model's; the estimate of an
// unmeasured pair is less sure than the model's time of a measured one.
TEST_F(KeyViewTest, ACellIsMeasuredOrEstimatedWithItsUncertainty) {
    Write("AllKey.txt", "ao@\r\n");
    Write("save.log", "ao 3 600\r\n");
    view.Start();
    const CKeyView::TCellInfo measured = view.CellInfo(1);
    EXPECT_TRUE(measured.valid);
    EXPECT_EQ(measured.first, 'a');
    EXPECT_EQ(measured.second, 'o');
    EXPECT_EQ(measured.count, 3u);
    EXPECT_EQ(measured.measuredMs, 200u);
    EXPECT_FALSE(measured.estimated);
    const CKeyView::TCellInfo estimated = view.CellInfo(0);
    EXPECT_TRUE(estimated.estimated);
    EXPECT_EQ(estimated.count, 0u);
    EXPECT_GT(estimated.modelMs, 0u);
    EXPECT_GT(estimated.sdPercent, measured.sdPercent);
    EXPECT_GT(measured.sdPercent, 0);
    const CKeyView::TCellInfo outside = view.CellInfo(2);  // '@' is no key of the model
    EXPECT_FALSE(outside.estimated);
    EXPECT_EQ(outside.modelMs, 0u);
    EXPECT_FALSE(view.CellInfo(3).valid);
}
