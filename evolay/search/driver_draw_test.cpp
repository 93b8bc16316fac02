#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "evolay/search/driver.h"
#include "formlib/canvas.h"

namespace {

// The driver's view on the software canvas (fixed text cells, no glyphs):
// only the mark colours leave coloured pixels, so the pixels tell where the
// marked layout was drawn.
class DriverDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = std::make_unique<CMain>();
        for (uint32_t k = 0; k < KEY_MAX; ++k) m->mMark[k] = MARK_NONE;
        m->mMark[3] = MARK_PIVOT;
        TBitmap one;
        one.SetSize(640, 480);
        layoutHeight = m->mGene[0].Draw(&one, 0, 0);
        TBitmap head;
        head.SetSize(640, 480);
        // Header, status line and the gap before the first layout.
        headerHeight = m->Draw(&head, 258, false);
    }
    // The top row holding the pivot mark colour, -1 when there is none.
    static int FirstMarkRow(const TBitmap& b) {
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.PixelAt(x, y) == static_cast<TColor>(MARK_PIVOT)) return y;
        return -1;
    }
    // The top of the n-th layout of a list view.
    int SlotTop(int n) const { return headerHeight + n * (layoutHeight + 8); }

    std::unique_ptr<CMain> m;
    int layoutHeight = 0, headerHeight = 0;
};

TEST_F(DriverDrawTest, ListViewFillsTheBitmapAndStopsBeforeALayoutThatWouldNotFit) {
    ASSERT_GT(layoutHeight, 0);
    struct Case {
        int height;
        uint32_t number;
        int layouts;  // -1: as many as the height allows
    };
    for (Case c : {Case{480, 0, -1}, Case{5000, 250, 6}, Case{5000, 255, 1}, Case{5000, 258, 0},
                   Case{5000, 1000, 0}}) {
        TBitmap b;
        b.SetSize(640, c.height);
        const int y = m->Draw(&b, c.number, false);
        if (c.number >= 256) {
            EXPECT_EQ(y, headerHeight) << c.number;
            continue;
        }
        if (c.layouts >= 0) {
            EXPECT_EQ(y, SlotTop(c.layouts)) << c.number;
        } else {
            const int drawn = (y - SlotTop(0)) / (layoutHeight + 8);
            EXPECT_GE(drawn, 1);
            EXPECT_EQ(y, SlotTop(drawn));
            EXPECT_LT(y - 8, c.height);                 // the last one fits
            EXPECT_GE(y + layoutHeight + 8, c.height);  // one more would not
        }
    }
}

TEST_F(DriverDrawTest, MarksTheLayoutUnderWorkOnlyInTheImprovePhase) {
    m->SetCursor(5);
    for (uint32_t r = 0; r < GENE_MAX; ++r) m->mDispRank[r] = {(r + 5) % GENE_MAX, r};
    struct Case {
        uint32_t state;
        uint32_t number;
        bool byIndex;
        int markTop;  // expected top row of the mark, -1 for none
    };
    const int followTop = -2;  // the single layout of the follow view
    for (Case c : {Case{ST_IMPROVE, 0, false, SlotTop(0)}, Case{ST_IMPROVE, 5, true, SlotTop(0)},
                   Case{ST_IMPROVE, 3, true, SlotTop(2)}, Case{ST_IMPROVE, 6, true, -1},
                   Case{ST_CHILDREN, 0, false, -1}, Case{ST_IMPROVE, VIEW_BEST, false, -1},
                   Case{ST_IMPROVE, VIEW_FOLLOW, false, followTop},
                   Case{ST_CHILDREN, VIEW_FOLLOW, false, -1}}) {
        m->mState = c.state;
        TBitmap b;
        b.SetSize(640, 480);
        m->Draw(&b, c.number, c.byIndex);
        const int top = FirstMarkRow(b);
        if (c.markTop == -1) {
            EXPECT_EQ(top, -1) << c.state << " " << c.number;
        } else if (c.markTop == followTop) {
            EXPECT_GT(top, headerHeight) << c.number;
            EXPECT_LT(top, headerHeight + layoutHeight) << c.number;
        } else {
            EXPECT_GE(top, c.markTop) << c.state << " " << c.number << " " << c.byIndex;
            EXPECT_LT(top, c.markTop + layoutHeight) << c.state << " " << c.number;
        }
    }
}

TEST_F(DriverDrawTest, FollowViewTakesLayoutZeroForAnIndexOutOfRange) {
    m->mState = ST_IMPROVE;
    TBitmap expected, outOfRange;
    expected.SetSize(640, 480);
    outOfRange.SetSize(640, 480);
    m->SetCursor(0);
    const int y0 = m->Draw(&expected, VIEW_FOLLOW, false);
    m->SetCursor(300);
    // The header shows the word, so compare only below it.
    const int y1 = m->Draw(&outOfRange, VIEW_FOLLOW, false);
    EXPECT_EQ(y0, y1);
    EXPECT_EQ(FirstMarkRow(expected), FirstMarkRow(outOfRange));
    EXPECT_GT(FirstMarkRow(outOfRange), 0);
}

}  // namespace
