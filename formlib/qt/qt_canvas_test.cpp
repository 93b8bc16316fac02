// The real canvas, and the shared drawing helpers on it.
#include "formlib/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "corelib/canvas_helpers.h"
#include "formlib/qt/qt_test_app.h"

namespace {

// The QRgb that QImage::pixel returns for a TColor, for comparing picture images with colours.
QRgb Rgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

const char kSquare[] = "\x81\xa1";  // a black square, Shift-JIS
// The fixture's font name, as Shift-JIS bytes.
const char kMincho[] = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";

// Start rows of the runs of non-white pixels in column x.
std::vector<int> InkRunStarts(const TBitmap& bmp, int x) {
    std::vector<int> starts;
    bool inRun = false;
    for (int y = 0; y < bmp.Height(); ++y) {
        bool ink = bmp.PixelAt(x, y) != clWhite;
        // A start is an ink pixel after a white one or at the top. Ink at rows 3–5 and 9 gives {3,
        // 9}.
        if (ink && !inRun) starts.push_back(y);
        inRun = ink;
    }
    return starts;
}

// Rects are half-open: Right and Bottom are outside the tested area.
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
        // A negative Height, so 20 is the em size in pixels.
        canvas->Font->Height = -20;
    }
    TBitmap bmp;
    TCanvas* canvas;
};

TEST_F(QtCanvasTest, BitmapsGetTheQtCanvas) {
    // Every later test relies on the bitmap making the Qt canvas, not the plain software one.
    EXPECT_NE(dynamic_cast<TQtCanvas*>(canvas), nullptr);
}

TEST_F(QtCanvasTest, TextIsDrawnInTheFontColourInsideItsExtentOnly) {
    canvas->SetBkMode(TRANSPARENT);
    canvas->Font->Color = clRed;
    // Two double-byte characters at a 20-pixel em should be wider than 30 and at least 20 high.
    TSize size = canvas->TextExtent("\x8b\x4c\x98\x5e");  // two kanji
    EXPECT_GT(size.cx, 30);
    EXPECT_GE(size.cy, 20);
    canvas->TextOut(10, 10, "\x8b\x4c\x98\x5e");
    TRect box = Bounds(10, 10, size.cx, size.cy);
    EXPECT_TRUE(AnyPixel(bmp, box, clRed));
    // Nothing outside the extent, and no background with TRANSPARENT.
    EXPECT_FALSE(AnyPixelNot(bmp, TRect(box.Right, 0, 200, 120), clWhite));
    EXPECT_FALSE(AnyPixelNot(bmp, TRect(0, box.Bottom, 200, 120), clWhite));
    // The pen ends at the text's right edge on the same y.
    EXPECT_EQ(canvas->PenPos(), (TPoint{10 + size.cx, 10}));
}

TEST_F(QtCanvasTest, OpaqueTextIsDrawnOnTheBrushColour) {
    canvas->Brush->Color = clBlue;
    // OPAQUE is the starting mode, so TextOut fills the extent with the brush colour before
    // drawing.
    ASSERT_EQ(canvas->GetBkMode(), OPAQUE);
    canvas->TextOut(0, 0, "a");
    TSize size = canvas->TextExtent("a");
    EXPECT_EQ(bmp.PixelAt(0, 0), clBlue);
    EXPECT_EQ(bmp.PixelAt(size.cx - 1, size.cy - 1), clBlue);
    // The fill stops exactly at the TextExtent width: the last pixel inside is blue, the first
    // outside white.
    EXPECT_EQ(bmp.PixelAt(size.cx, 0), clWhite);
}

TEST_F(QtCanvasTest, ToQImageSharesThePixels) {
    canvas->SetPixel(3, 4, RGB(1, 2, 3));
    QImage image = ToQImage(bmp);
    EXPECT_EQ(image.size(), QSize(200, 120));
    // The image reads the bitmap's own pixels, so the pixel set above shows through.
    EXPECT_EQ(image.pixelColor(3, 4), QColor(1, 2, 3));
    TBitmap empty;
    EXPECT_TRUE(ToQImage(empty).isNull());
}

TEST_F(QtCanvasTest, FillRectColorFillsAndRestoresTheBlueBrush) {
    canvas->Brush->Color = clBlue;
    // Rect(5,5,15,10) covers x 5..14 and y 5..9, as the checks at x=15 and y=10 show.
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
    // A frame paints only the edge, so the centre stays white.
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
        // Three lines ended by CR LF, LF and CR LF. The helper draws with TRANSPARENT, but the
        // OPAQUE mode set just before must be back afterwards.
        CanvasPrintLines(canvas, TRANSPARENT, 4, 3, "%s\r\n%s\n%s\r\n", kSquare, kSquare, kSquare);
        EXPECT_EQ(canvas->GetBkMode(), OPAQUE);
        canvas->SetBkMode(mode);
        // The middle column of the character crosses each line's glyph once, so each line gives
        // one ink run.
        int middle = 4 + canvas->TextWidth(kSquare) / 2;
        std::vector<int> starts = InkRunStarts(bmp, middle);
        ASSERT_EQ(starts.size(), 3u);
        // Lines step by the absolute Height: 20 for both -20 and 20, and 27 for -27.
        int step = height < 0 ? -height : height;
        EXPECT_EQ(starts[1] - starts[0], step);
        EXPECT_EQ(starts[2] - starts[1], step);
    }
}

TEST_F(QtCanvasTest, CanvasPrintLinesOfAnEmptyTextDrawsNothing) {
    canvas->SetBkMode(OPAQUE);
    canvas->Brush->Color = clBlue;
    // An empty text draws no background, even with an opaque mode and a blue brush.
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
    // Row 20 lies inside the second line's background because lines step by the absolute Height of
    // 20.
    EXPECT_EQ(bmp.PixelAt(0, 20), clAqua);
}

// The picture the canvas keeps, drawn on an image of the bitmap's size times
// ratio (the painter maps bitmap coordinates to it, as a view on a screen of
// that pixel ratio does).
QImage PictureAt(const TBitmap& bmp, int ratio) {
    // Filled green so that any pixel the replay leaves unpainted cannot pass for white or a drawn
    // colour.
    QImage image(bmp.Width() * ratio, bmp.Height() * ratio, QImage::Format_RGB32);
    // With the ratio set, the painter works in bitmap coordinates and Qt scales them by ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::green);
    QPainter painter(&image);
    // The cast throws std::bad_cast if the bitmap's canvas is not a TQtCanvas.
    dynamic_cast<const TQtCanvas&>(*bmp.MadeCanvas()).DrawPicture(painter);
    return image;
}

class QtCanvasPictureTest : public QtCanvasTest {
protected:
    QtCanvasPictureTest() {
        // One of each op kind: a fill, a frame, a single pixel, a transparent text, and an opaque
        // text whose yellow background is itself a fill.
        FillRectColor(canvas, Rect(5, 5, 45, 25), clAqua);
        FrameRectColor(canvas, Rect(60, 5, 90, 35), clBlue);
        canvas->SetPixel(100, 10, clRed);
        canvas->Font->Color = clBlack;
        canvas->SetBkMode(TRANSPARENT);
        canvas->TextOut(8, 40, "\x8b\x4c\x98\x5e 123");
        canvas->Brush->Color = clYellow;
        canvas->SetBkMode(OPAQUE);
        canvas->TextOut(100, 60, "ab");
    }
    const TQtCanvas& Picture() const { return dynamic_cast<const TQtCanvas&>(*bmp.MadeCanvas()); }
};

TEST_F(QtCanvasPictureTest, ThePictureAtRatioOneIsTheBitmap) {
    ASSERT_TRUE(Picture().PictureComplete());
    // Whole-image equality means a replay at scale 1 reproduces every pixel, text antialiasing
    // included.
    EXPECT_EQ(PictureAt(bmp, 1), ToQImage(bmp));
}

// At ratio 2 every fill covers the doubled rectangle exactly; the text keeps
// its place and size but is drawn at the finer resolution, not blown up.
TEST_F(QtCanvasPictureTest, ThePictureAtRatioTwoDoublesTheGeometryWithSharperText) {
    const QImage one = ToQImage(bmp);
    const QImage two = PictureAt(bmp, 2);
    for (TRect r : {Rect(5, 5, 45, 25), Rect(60, 5, 90, 35), Rect(100, 10, 101, 11)}) {
        // Each doubled rectangle, with a one-pixel margin on every side, must match the 1x pixel
        // it maps to, so fill edges stay sharp.
        for (int y = 2 * r.Top - 1; y <= 2 * r.Bottom; ++y) {
            for (int x = 2 * r.Left - 1; x <= 2 * r.Right; ++x) {
                ASSERT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << x << ", " << y;
            }
        }
    }
    const TSize text = canvas->TextExtent("\x8b\x4c\x98\x5e 123");
    // The text drawn at (8,40), doubled: the box starts at (16,80) and is twice the extent.
    const QRect box(16, 80, 2 * text.cx, 2 * text.cy);
    int ink = 0, differ = 0;
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x) {
            const bool inBox = box.contains(x, y);
            const QRgb p = two.pixel(x, y);
            if (inBox && p != qRgb(255, 255, 255)) ++ink;
            if (inBox && p != one.pixel(x / 2, y / 2)) ++differ;
            // In rows 80..119 left of x=190, only this text may put ink, so any ink outside its
            // box fails.
            if (y >= 80 && y < 120 && x < 190 && !inBox) {
                ASSERT_EQ(p, qRgb(255, 255, 255)) << "ink outside the text at " << x << ", " << y;
            }
        }
    EXPECT_GT(ink, 200);
    // More than a tenth of the ink pixels differ from a 2x upscale, so the glyphs were rendered at
    // the finer resolution.
    EXPECT_GT(differ, ink / 10) << "the text is the 1x text doubled";
    // The opaque text's background is a doubled fill too.
    EXPECT_EQ(two.pixel(200, 120), Rgb(clYellow));
}

TEST_F(QtCanvasPictureTest, APictureIsCompleteOnlyWhileItHoldsEveryChange) {
    TBitmap other;
    other.SetSize(4, 4);
    // Draw copies another bitmap's pixels, which the picture cannot hold.
    canvas->Draw(0, 0, other);
    EXPECT_FALSE(Picture().PictureComplete()) << "a copied bitmap has no picture";
    FillRectColor(canvas, GraphicRect(bmp), clWhite);
    EXPECT_TRUE(Picture().PictureComplete()) << "covered whole";
    // The resize alone makes PictureComplete false through its size check, before any drawing.
    bmp.SetSize(300, 120);
    EXPECT_FALSE(Picture().PictureComplete()) << "grown after the drawing";
    // Drawing at the new size does not restart the picture: Record sees the size differ and drops
    // it.
    canvas->TextOut(0, 0, "x");
    EXPECT_FALSE(Picture().PictureComplete());
    // A fill past every edge covers the 300 by 120 bitmap and restarts the picture at that size.
    FillRectColor(canvas, Rect(-1, -1, 400, 400), clSilver);
    EXPECT_TRUE(Picture().PictureComplete());
    EXPECT_EQ(PictureAt(bmp, 1), ToQImage(bmp));
}

}  // namespace
