// The real canvas, and the shared drawing helpers on it.
#include "formlib/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "corelib/canvas_helpers.h"
#include "formlib/qt/qt_test_app.h"

namespace {

const char kSquare[] = "\x81\xa1";  // a black square, Shift-JIS
const char kMincho[] = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";

// Start rows of the runs of non-white pixels in column x.
std::vector<int> InkRunStarts(const TBitmap& bmp, int x) {
    std::vector<int> starts;
    bool inRun = false;
    for (int y = 0; y < bmp.Height(); ++y) {
        bool ink = bmp.PixelAt(x, y) != clWhite;
        if (ink && !inRun) starts.push_back(y);
        inRun = ink;
    }
    return starts;
}

bool AnyPixel(const TBitmap& bmp, const TRect& r, TColor c) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (bmp.PixelAt(x, y) == c) return true;
    return false;
}

bool AnyPixelNot(const TBitmap& bmp, const TRect& r, TColor c) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (bmp.PixelAt(x, y) != c) return true;
    return false;
}

class QtCanvasTest : public ::testing::Test {
protected:
    QtCanvasTest() {
        bmp.SetSize(200, 120);
        canvas = bmp.Canvas();
        canvas->Font->Name = kMincho;
        canvas->Font->Height = -20;
    }
    TBitmap bmp;
    TCanvas* canvas;
};

TEST_F(QtCanvasTest, BitmapsGetTheQtCanvas) {
    EXPECT_NE(dynamic_cast<TQtCanvas*>(canvas), nullptr);
}

TEST_F(QtCanvasTest, TextIsDrawnInTheFontColourInsideItsExtentOnly) {
    canvas->SetBkMode(TRANSPARENT);
    canvas->Font->Color = clRed;
    TSize size = canvas->TextExtent("\x8b\x4c\x98\x5e");  // two kanji
    EXPECT_GT(size.cx, 30);
    EXPECT_GE(size.cy, 20);
    canvas->TextOut(10, 10, "\x8b\x4c\x98\x5e");
    TRect box = Bounds(10, 10, size.cx, size.cy);
    EXPECT_TRUE(AnyPixel(bmp, box, clRed));
    // Nothing outside the extent, and no background with TRANSPARENT.
    EXPECT_FALSE(AnyPixelNot(bmp, TRect(box.Right, 0, 200, 120), clWhite));
    EXPECT_FALSE(AnyPixelNot(bmp, TRect(0, box.Bottom, 200, 120), clWhite));
    EXPECT_EQ(canvas->PenPos(), (TPoint{10 + size.cx, 10}));
}

TEST_F(QtCanvasTest, OpaqueTextIsDrawnOnTheBrushColour) {
    canvas->Brush->Color = clBlue;
    ASSERT_EQ(canvas->GetBkMode(), OPAQUE);
    canvas->TextOut(0, 0, "a");
    TSize size = canvas->TextExtent("a");
    EXPECT_EQ(bmp.PixelAt(0, 0), clBlue);
    EXPECT_EQ(bmp.PixelAt(size.cx - 1, size.cy - 1), clBlue);
    EXPECT_EQ(bmp.PixelAt(size.cx, 0), clWhite);
}

TEST_F(QtCanvasTest, ToQImageSharesThePixels) {
    canvas->SetPixel(3, 4, RGB(1, 2, 3));
    QImage image = ToQImage(bmp);
    EXPECT_EQ(image.size(), QSize(200, 120));
    EXPECT_EQ(image.pixelColor(3, 4), QColor(1, 2, 3));
    TBitmap empty;
    EXPECT_TRUE(ToQImage(empty).isNull());
}

TEST_F(QtCanvasTest, FillRectColorFillsAndRestoresTheBlueBrush) {
    canvas->Brush->Color = clBlue;
    FillRectColor(canvas, Rect(5, 5, 15, 10), clRed);
    EXPECT_EQ(canvas->Brush->Color, clBlue);
    EXPECT_EQ(bmp.PixelAt(5, 5), clRed);
    EXPECT_EQ(bmp.PixelAt(14, 9), clRed);
    EXPECT_EQ(bmp.PixelAt(15, 9), clWhite);
    EXPECT_EQ(bmp.PixelAt(14, 10), clWhite);

    FrameRectColor(canvas, Rect(20, 20, 30, 30), clBlack);
    EXPECT_EQ(canvas->Brush->Color, clBlue);
    EXPECT_EQ(bmp.PixelAt(20, 25), clBlack);
    EXPECT_EQ(bmp.PixelAt(29, 29), clBlack);
    EXPECT_EQ(bmp.PixelAt(25, 25), clWhite);

    FillRectColor(canvas, GraphicRect(bmp), clWhite);
    EXPECT_FALSE(AnyPixelNot(bmp, GraphicRect(bmp), clWhite));
    EXPECT_EQ(canvas->Brush->Color, clBlue);
}

TEST_F(QtCanvasTest, CanvasPrintLinesStepsByTheAbsoluteFontHeight) {
    for (int height : {-20, 20, -27}) {
        SCOPED_TRACE(height);
        FillRectColor(canvas, GraphicRect(bmp), clWhite);
        canvas->Font->Height = height;
        canvas->Font->Color = clBlack;
        int mode = canvas->SetBkMode(OPAQUE);
        CanvasPrintLines(canvas, TRANSPARENT, 4, 3, "%s\r\n%s\n%s\r\n", kSquare, kSquare, kSquare);
        EXPECT_EQ(canvas->GetBkMode(), OPAQUE);
        canvas->SetBkMode(mode);
        int middle = 4 + canvas->TextWidth(kSquare) / 2;
        std::vector<int> starts = InkRunStarts(bmp, middle);
        ASSERT_EQ(starts.size(), 3u);
        int step = height < 0 ? -height : height;
        EXPECT_EQ(starts[1] - starts[0], step);
        EXPECT_EQ(starts[2] - starts[1], step);
    }
}

TEST_F(QtCanvasTest, CanvasPrintLinesOfAnEmptyTextDrawsNothing) {
    canvas->SetBkMode(OPAQUE);
    canvas->Brush->Color = clBlue;
    CanvasPrintLines(canvas, TRANSPARENT, 0, 0, "%s", "");
    EXPECT_EQ(canvas->GetBkMode(), OPAQUE);
    EXPECT_FALSE(AnyPixelNot(bmp, GraphicRect(bmp), clWhite));
}

TEST_F(QtCanvasTest, CanvasPrintLinesOpaqueUsesTheBrushBehindEachLine) {
    canvas->Brush->Color = clAqua;
    canvas->SetBkMode(TRANSPARENT);
    CanvasPrintLines(canvas, OPAQUE, 0, 0, "x\ny");
    EXPECT_EQ(canvas->GetBkMode(), TRANSPARENT);
    EXPECT_EQ(bmp.PixelAt(0, 0), clAqua);
    EXPECT_EQ(bmp.PixelAt(0, 20), clAqua);
}

}  // namespace
