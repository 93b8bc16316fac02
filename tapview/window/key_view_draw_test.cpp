// The viewer's picture on the real Qt canvas: colours are read from the
// bitmap's pixels; the texts are noted where the canvas is asked to draw them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/recording_canvas.h"
#include "tapview/key_view.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::TScratchDir;
using testsupport::WriteFile;

const std::string kMincho = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";
const std::string kGothic = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
const TColor kCyan = RGB(0, 255, 255);

const std::vector<TTextCall>& gCalls = RecordedTexts();

class KeyViewDrawTest : public ::testing::Test {
protected:
    KeyViewDrawTest() : view(str(dir.Path())) {
        SetCanvasFactory(&NewRecordingCanvas<TQtCanvas>);
        RecordedTexts().clear();
    }
    ~KeyViewDrawTest() override { InstallQtCanvas(); }

    void Write(const std::string& name, const std::string& bytes) { WriteFile(dir / name, bytes); }
    void Draw() {
        RecordedTexts().clear();
        view.Draw(bmp);
    }
    // The text drawn with its top-left corner at (x, y); fails when none or several.
    TTextCall TextAt(int x, int y) const {
        std::vector<TTextCall> found;
        for (const TTextCall& c : gCalls)
            if (c.x == x && c.y == y) found.push_back(c);
        EXPECT_EQ(found.size(), 1u) << "texts at " << x << ", " << y;
        return found.empty() ? TTextCall{} : found[0];
    }
    // A point of the cell that neither its letter nor its number covers.
    TColor CellColor(int row, int position) const {
        TRect r = CKeyView::CellRect(row, position);
        return bmp.PixelAt(r.Right - 3, r.Bottom - 3);
    }

    TScratchDir dir{"tapview-draw"};
    CKeyView view;
    TBitmap bmp;
};

TEST_F(KeyViewDrawTest, ACellShowsItsPairsAverageCountOrScore) {
    Write("AllKey.txt", "abc\r\n");
    Write("save.log", "ab 4 1003\r\n");
    view.Start();
    const TRect b = CKeyView::CellRect(0, 1);  // the pair (a, b)
    const TRect a = CKeyView::CellRect(0, 2);  // (a, c), not measured: estimated
    const CKeyView::TCellInfo aa = view.CellInfo(2);
    ASSERT_TRUE(aa.estimated);
    ASSERT_GT(aa.modelMs, 0u);
    // Time, DataCnt, StdDev (the one average is mean and deviation: 49); the
    // estimate's time and score in the estimate's colour, its count as 0.
    const std::string estimate = std::to_string(aa.modelMs);
    const std::string estimateScore = std::to_string(view.Score(aa.modelMs));
    const struct {
        const char* measured;
        std::string unmeasured;
        TColor unmeasuredColor;
    } views[] = {{"250", estimate, CKeyView::ESTIMATE_COLOR},
                 {"4", "0", clBlack},
                 {"49", estimateScore, CKeyView::ESTIMATE_COLOR}};
    for (const auto& expected : views) {
        Draw();
        TTextCall number = TextAt(b.Left + 16, b.Top);
        EXPECT_EQ(number.text, expected.measured);
        EXPECT_EQ(number.color, clBlack);
        EXPECT_EQ(number.fontName, kGothic);
        EXPECT_EQ(number.fontHeight, -CKeyView::NUMBER_HEIGHT);  // the em, as the window's text
        EXPECT_EQ(number.bkMode, TRANSPARENT);
        const TTextCall other = TextAt(a.Left + 16, a.Top);
        EXPECT_EQ(other.text, expected.unmeasured);
        EXPECT_EQ(other.color, expected.unmeasuredColor);
        view.NextView();
    }
    // The unmeasured cell keeps the grey of the background.
    EXPECT_EQ(CellColor(0, 2), clSilver);
    // The number is ink on the cell's colour; the letter is black Mincho.
    bool ink = false;
    for (int y = b.Top; y < b.Top + 12; ++y)
        for (int x = b.Left + 16; x < b.Right; ++x) ink |= GetRValue(bmp.PixelAt(x, y)) < 128;
    EXPECT_TRUE(ink);
    TTextCall letter = TextAt(b.Left, b.Top);
    EXPECT_EQ(letter.text, "b");
    EXPECT_EQ(letter.fontName, kMincho);
    EXPECT_EQ(letter.fontHeight, 32);
    EXPECT_EQ(letter.color, clBlack);
}

// Every key of the demo's rows with a number of three or four digits (or a
// larger text size): a column of the cell's colour parts the letter from the
// number, and the number ends a pixel before the next cell, along the
// number's whole height (the dots of i and j, the ascenders of d and f, the
// slash, included). The selected key (the first, framed) is left out.
TEST_F(KeyViewDrawTest, NumbersStayInTheRightHalfOfTheirCellClearOfTheLetters) {
    const std::string rows = testsupport::ReadFile(testsupport::SourcePath("demo/AllKey.txt"));
    Write("AllKey.txt", rows);
    const TColor mean = RGB(255, 170, 170);  // all averages equal: score 50
    struct Case {
        int ms;
        int numberHeight;
    };
    for (Case c : {Case{288, 12}, Case{1000, 12}, Case{888, 16}}) {
        std::string log;
        for (char k : rows)
            if (k > ' ') log += std::string("'") + k + " 1 " + std::to_string(c.ms) + "\r\n";
        Write("save.log", log);
        view.Start();
        view.SetNumberHeight(c.numberHeight);
        Draw();
        ASSERT_EQ(view.Rows().size(), 3u);
        int numbers = 0;
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < static_cast<int>(view.Rows()[r].size()); ++s) {
                if (r == 0 && s == 0) continue;
                const TRect cell = CKeyView::CellRect(r, s);
                const char key = view.Rows()[r][s];
                bool ink = false;
                for (int y = cell.Top; y < cell.Top + c.numberHeight + 2; ++y) {
                    EXPECT_EQ(bmp.PixelAt(cell.Left + CKeyView::NUMBER_LEFT - 1, y), mean)
                        << "letter and number touch in " << key << " at " << y << ", " << c.ms;
                    EXPECT_EQ(bmp.PixelAt(cell.Right - 1, y), mean)
                        << "the number leaves the cell of " << key << " at " << y;
                    for (int x = cell.Left + CKeyView::NUMBER_LEFT; x < cell.Right; ++x)
                        ink |= bmp.PixelAt(x, y) != mean;
                }
                numbers += ink;
            }
        EXPECT_EQ(numbers, 32) << "every cell but the selected one shows its number";
    }
}

// Averages 88 90 91 95 95 100 105 105 109 110 112 85 115: mean 100, sample
// deviation 10, on eight rows of four keys; 'a' is selected.
class KeyViewColourTest : public KeyViewDrawTest {
protected:
    KeyViewColourTest() {
        Write("AllKey.txt", "abcd\r\nefgh\r\nijkl\r\nmnop\r\nqrst\r\nuvwx\r\nyz01\r\n2345\r\n");
        Write("save.log",
              "aa 1 88\r\nab 1 105\r\nac 1 90\r\nad 1 100\r\nai 1 91\r\naq 1 95\r\n"
              "ay 1 109\r\nae 1 110\r\naf 1 112\r\nag 1 95\r\nah 1 105\r\naj 1 85\r\n"
              "ak 1 115\r\nal 0 0\r\n");
        view.Start();
        Draw();
    }
};

TEST_F(KeyViewColourTest, CellsAreColouredByScoreAndUnmeasuredOnesStaySilver) {
    ASSERT_DOUBLE_EQ(view.Mean(), 100);
    ASSERT_DOUBLE_EQ(view.Deviation(), 10);
    EXPECT_EQ(CellColor(0, 1), RGB(255, 127, 127));  // b: 105, score 55
    EXPECT_EQ(CellColor(0, 2), kCyan);               // c: 90, score 40
    EXPECT_EQ(CellColor(0, 3), RGB(255, 170, 170));  // d: 100, the mean, score 50
    EXPECT_EQ(CellColor(1, 2), RGB(255, 212, 212));  // g: 95, score 45
    EXPECT_EQ(CellColor(2, 3), clSilver);            // l: no samples
    EXPECT_EQ(CellColor(3, 0), clSilver);            // m: not in save.log
    EXPECT_EQ(CellColor(7, 3), clSilver);
}

TEST_F(KeyViewColourTest, TheSelectedKeysCellIsFramedAndLetteredInBlue) {
    const TRect a = CKeyView::CellRect(0, 0);
    EXPECT_EQ(bmp.PixelAt(a.Left, a.Top), clBlue);
    EXPECT_EQ(bmp.PixelAt(a.Right - 1, a.Bottom - 1), clBlue);
    EXPECT_EQ(bmp.PixelAt(a.Right - 1, a.Top + 16), clBlue);
    EXPECT_EQ(CellColor(0, 0), kCyan);  // 88: score 38
    EXPECT_EQ(TextAt(a.Left, a.Top).color, clBlue);
    const TRect b = CKeyView::CellRect(0, 1);
    EXPECT_NE(bmp.PixelAt(b.Right - 1, b.Bottom - 1), clBlue);

    view.Move(TMove::Down);  // 'e' starts row 1; (e, x) has no samples
    Draw();
    const TRect e = CKeyView::CellRect(1, 0);
    EXPECT_EQ(bmp.PixelAt(e.Left, e.Top), clBlue);
    EXPECT_EQ(bmp.PixelAt(a.Left, a.Top), clSilver);
    EXPECT_EQ(TextAt(a.Left, a.Top).color, clBlack);
}

TEST_F(KeyViewColourTest, EachPairOfRowsIsShiftedAThirdOfAKey) {
    // Rows 0, 2, 4 and 6 begin with a measured pair: a, i, q and y.
    const int lefts[] = {32, 42, 53, 64};
    for (int i = 0; i < 4; ++i) {
        const int y = 32 + 64 * i + 29;
        EXPECT_NE(bmp.PixelAt(lefts[i], y), clSilver) << "row " << 2 * i;
        EXPECT_EQ(bmp.PixelAt(lefts[i] - 1, y), clSilver) << "row " << 2 * i;
    }
}

TEST_F(KeyViewColourTest, TheTopLineShowsTheKeyTheMeanTheHomeTimeAndTheView) {
    TTextCall key = TextAt(0, 0);
    EXPECT_EQ(key.text, "a");
    EXPECT_EQ(key.bkMode, OPAQUE);
    EXPECT_EQ(key.fontName, kMincho);
    EXPECT_EQ(key.fontHeight, 32);
    EXPECT_EQ(bmp.PixelAt(1, 1), clWhite);  // the letter's opaque background
    EXPECT_EQ(TextAt(32, 0).text, "Avr=100");
    EXPECT_EQ(TextAt(192, 0).text, "Home=0");
    TTextCall name = TextAt(300, 0);
    EXPECT_EQ(name.text, "Time");
    EXPECT_EQ(name.fontHeight, 16);
    EXPECT_EQ(name.color, clBlack);
}

TEST_F(KeyViewDrawTest, AFarFasterPairHasANegativeScoreAndIsCyan) {
    // 29 pairs of 200 ms and (a, b) of 1 ms: (1 - 193.4) / 36.3 x 10 + 50 = -2.9.
    Write("AllKey.txt", "abcdefgh\r\nijklmnop\r\nqrstuvwx\r\nyz012345\r\n");
    std::string log = "ab 1 1\r\n";
    for (char k : std::string("acdefghijklmnopqrstuvwxyz0123"))
        log += std::string("a") + k + " 1 200\r\n";
    Write("save.log", log);
    view.Start();
    view.NextView();
    view.NextView();
    Draw();
    const TRect b = CKeyView::CellRect(0, 1);
    EXPECT_EQ(TextAt(b.Left + 16, b.Top).text, "-2");
    EXPECT_EQ(CellColor(0, 1), kCyan);
}

TEST_F(KeyViewDrawTest, WithoutAKeyListOnlyTheTopLineIsDrawn) {
    view.Start();  // an empty folder
    Draw();
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].text, "Avr=0");
    EXPECT_EQ(gCalls[1].text, "Home=0");
    EXPECT_EQ(gCalls[2].text, "Time");
    EXPECT_EQ(bmp.Width(), 640);
    EXPECT_EQ(bmp.Height(), 640);
    EXPECT_EQ(bmp.PixelAt(1, 1), clSilver);
    EXPECT_EQ(bmp.PixelAt(639, 639), clSilver);
}

}  // namespace
