/*
 * Checks the Gene drawing methods through a recording software canvas that logs each TextOut with
 * its position and font colour. The fixture installs a factory that makes this canvas for every
 * bitmap, and puts the previous factory back afterwards. Draw yields 132 key texts, two per key,
 * then the three summary lines at calls 132 to 134. The tests compare these with exact strings and
 * positions, and check that the canvas state is restored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formlib/software_canvas.h"
#include "keytime/stroke_map.h"
#include "layout/gene.h"
#include "layout/test_layout.h"

namespace {

struct TextCall {
    int x, y;
    std::string text;
    TColor color;
};

// The software canvas, also keeping every text drawn.
class TRecordingCanvas : public TSoftwareCanvas {
public:
    using TSoftwareCanvas::TSoftwareCanvas;
    void TextOut(int x, int y, const AnsiString& text) override {
        // The font colour is read at the moment of the call, which is how the black-then-silver
        // order of each key shows.
        calls.push_back({x, y, text.c_str(), Font->Color});
        TSoftwareCanvas::TextOut(x, y, text);
    }
    std::vector<TextCall> calls;
};

class GeneDraw : public ::testing::Test {
protected:
    void SetUp() override {
        old = SetCanvasFactory([](TBitmap& b) -> std::unique_ptr<TCanvas> {
            return std::make_unique<TRecordingCanvas>(b);
        });
        bitmap.SetSize(800, 400);
    }
    void TearDown() override { SetCanvasFactory(old); }
    // The cast holds because SetUp made every canvas of this bitmap a TRecordingCanvas.
    TRecordingCanvas& Canvas() { return static_cast<TRecordingCanvas&>(*bitmap.Canvas()); }

    TCanvasFactory old = nullptr;
    TBitmap bitmap;
};

// Each summary line gets its label in grey right of its end, as far as the
// width allows; labels that would not fit are left out, the lines stay.
TEST_F(GeneDraw, SummaryLabelsStandRightOfTheirLinesWhereTheyFit) {
    Gene g = HomeLayout();
    g.score = 1538230352;
    const int bottom = g.Draw(&bitmap, 5, 7);
    const std::vector<TextCall> drawn = Canvas().calls;
    ASSERT_EQ(drawn.size(), 66u * 2 + 3);
    const strs lines = g.SummaryLines();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(drawn[132 + i].text, lines[i].c_str());

    struct Case {
        int width;
        size_t labels;
    };
    // Width 2000 fits every label; width 5 is narrower than any line, so none is drawn.
    for (Case c : {Case{2000, 3}, Case{5, 0}}) {
        Canvas().calls.clear();
        g.DrawSummaryLabels(&bitmap, 5, bottom, c.width);
        const std::vector<TextCall>& calls = Canvas().calls;
        ASSERT_EQ(calls.size(), c.labels) << c.width;
        for (size_t i = 0; i < calls.size(); ++i) {
            const TextCall& line = drawn[132 + i];
            // Label i shares the y of summary line i, showing that DrawSummaryLabels finds the
            // lines from Draw's bottom.
            EXPECT_EQ(calls[i].y, line.y);
            EXPECT_GT(calls[i].x, 5 + Canvas().TextWidth(AnsiString(line.text.c_str())));
            EXPECT_LE(calls[i].x + Canvas().TextWidth(AnsiString(calls[i].text.c_str())), c.width);
            EXPECT_EQ(calls[i].color, clGray);
        }
    }
}

TEST_F(GeneDraw, DrawsKeysThenSummaryAndFingerShares) {
    Gene g = HomeLayout();
    g.score = 1100;
    g.penalty = 100;
    g.birth = 12;
    const uint32_t loads[8] = {10, 20, 30, 40, 0, 0, 0, 0};
    for (int f = 0; f < 8; ++f) g.finger[f] = loads[f];
    const int bottom = g.Draw(&bitmap, 5, 7);

    const std::vector<TextCall>& calls = Canvas().calls;
    ASSERT_EQ(calls.size(), 66u * 2 + 3);
    // Key P (position 3, drawing row 0, column 3) holds ｭ (part 12): the kana
    // line in black, then the key character in silver over it.
    const TRect rect = KeyRect(&Canvas(), 3, 0);
    // Key 3 makes calls 6 and 7, because each of the three keys before it made two.
    EXPECT_EQ(calls[6].text, std::string("P ") + PartText(12));
    EXPECT_EQ(calls[6].color, clBlack);
    EXPECT_EQ(calls[6].x, 5 + rect.Left);
    EXPECT_EQ(calls[6].y, 7 + rect.Top);
    EXPECT_EQ(calls[7].text, "P ");
    EXPECT_EQ(calls[7].color, clSilver);

    // The data words come from HomeLayout's settled flags: 00000001 means byte 0 is set, and
    // 00010100 means bytes 9 and 10 are set.
    EXPECT_EQ(calls[132].text, "            1100   12 : 00000001 00000000 00010100 00000000");
    EXPECT_EQ(calls[133].text, "指 左 4: 0 3: 0 2:30 1:10 / 1:20 2:40 3: 0 4: 0 右");
    // Each pair sums both hands' shares, 10 + 20 = 30 and 30 + 40 = 70; the left hand is 10 + 30 =
    // 40 and the right 20 + 40 = 60.
    EXPECT_EQ(calls[134].text, "   計 1:30 2:70 3: 0 4: 0 / 左40 右60 / 罰10.00%");
    const int lineHeight = Canvas().TextHeight("W");
    EXPECT_EQ(calls[132].y, 7 + KeyRect(&Canvas(), 10, 5).Bottom + lineHeight / 4);
    EXPECT_EQ(bottom, calls[134].y + Canvas().TextHeight(calls[134].text.c_str()));
    EXPECT_EQ(Canvas().GetBkMode(), OPAQUE);  // the caller's mode is restored
}

TEST_F(GeneDraw, ZeroLoadsAndScoreShowZeroShares) {
    Gene g = HomeLayout();
    g.Draw(&bitmap, 0, 0);
    const std::vector<TextCall>& calls = Canvas().calls;
    ASSERT_EQ(calls.size(), 66u * 2 + 3);
    // With every load 0 the total is taken as 1, so each share prints 0 instead of dividing by
    // zero.
    EXPECT_EQ(calls[133].text, "指 左 4: 0 3: 0 2: 0 1: 0 / 1: 0 2: 0 3: 0 4: 0 右");
    EXPECT_EQ(calls[134].text, "   計 1: 0 2: 0 3: 0 4: 0 / 左 0 右 0 / 罰0.00%");

    // A stored penalty equal to the score has no raw time: share 0, no division.
    Canvas().calls.clear();
    g.score = g.penalty = 50;
    g.Draw(&bitmap, 0, 0);
    EXPECT_EQ(Canvas().calls[134].text, "   計 1: 0 2: 0 3: 0 4: 0 / 左 0 右 0 / 罰0.00%");
}

TEST_F(GeneDraw, DrawMarksFillsOnlyMarkedKeys) {
    const Gene g = HomeLayout();
    uint32_t marks[KEY_MAX];
    for (uint32_t& m : marks) m = MARK_NONE;
    // Only the first and last positions carry a colour; all the others are MARK_NONE and must keep
    // the white background.
    marks[0] = 0x00FFFF;
    marks[65] = 0xC0C0C0;
    TCanvas& canvas = Canvas();
    canvas.Brush->Color = clBlue;
    const int bottom = g.DrawMarks(&bitmap, 10, 20, marks);

    const TRect first = KeyRect(&canvas, 0, 0);
    const TRect last = KeyRect(&canvas, 10, 5);
    const TRect unmarked = KeyRect(&canvas, 1, 0);
    EXPECT_EQ(bitmap.PixelAt(10 + first.Left, 20 + first.Top), TColor(0x00FFFF));
    // The last pixel inside the last cell checks that the fill covers the whole offset rectangle.
    EXPECT_EQ(bitmap.PixelAt(10 + last.Right - 1, 20 + last.Bottom - 1), TColor(0xC0C0C0));
    EXPECT_EQ(bitmap.PixelAt(10 + unmarked.Left + 1, 20 + unmarked.Top + 1), clWhite);
    EXPECT_EQ(bottom, 20 + last.Bottom);
    // The caller's blue brush must be back in place after the fills.
    EXPECT_EQ(canvas.Brush->Color, clBlue);
}

}  // namespace
