/*
 * Tests colour byte order, font size against height, software-canvas drawing into a bitmap, and
 * which canvas a bitmap uses. The fixture gives each drawing test a fresh 8x6 bitmap, and Picture
 * turns its pixels into one text row per line so that a whole drawing compares as a string. The
 * factory tests share the counter gMade.
 */
#include "formlib/canvas.h"

#include <gtest/gtest.h>

#include <utility>

#include "formlib/software_canvas.h"

namespace {

TEST(TColorTest, ValuesAreBlueGreenRed) {
    EXPECT_EQ(RGB(255, 0, 0), clRed);
    EXPECT_EQ(RGB(0, 0, 255), clBlue);
    EXPECT_EQ(RGB(192, 192, 192), clSilver);
    // TColor keeps red in the low byte: 0x00123456 has red 0x56 and blue 0x12.
    EXPECT_EQ(GetRValue(0x00123456), 0x56);
    EXPECT_EQ(GetBValue(0x00123456), 0x12);
    // The pixel form reverses that order and sets the top byte, so red becomes 0xFFFF0000.
    EXPECT_EQ(ColorToPixel(clRed), 0xFFFF0000u);
    EXPECT_EQ(PixelToColor(ColorToPixel(0x00ABCDEF)), 0x00ABCDEF);
}

TEST(TFontTest, SizeAndHeightStayInStep) {
    struct Case {
        int height, size;
    };
    // The cases fit size = round(-height * 72 / 96): -13 gives 9.75, so 10, and a positive height
    // gives a negative size.
    for (Case c : {Case{-12, 9}, Case{-16, 12}, Case{-11, 8}, Case{-13, 10}, Case{12, -9}}) {
        TFont f;
        f.Height = c.height;
        EXPECT_EQ(f.Size(), c.size) << c.height;
    }
    TFont f;
    f.SetSize(9);
    EXPECT_EQ(f.Height, -12);
    // PixelHeight drops the sign, so -12 and 19 both read as pixel counts.
    EXPECT_EQ(f.PixelHeight(), 12);
    f.Height = 19;
    EXPECT_EQ(f.PixelHeight(), 19);
}

class SoftwareCanvasTest : public ::testing::Test {
protected:
    SoftwareCanvasTest() { bmp.SetSize(8, 6); }
    // The pixels as a picture: '.' white, '#' black, 'r' red, 'b' blue, '?' other.
    std::string Picture() const {
        std::string out;
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) {
                TColor c = bmp.PixelAt(x, y);
                out += c == clWhite   ? '.'
                       : c == clBlack ? '#'
                       : c == clRed   ? 'r'
                       : c == clBlue  ? 'b'
                                      : '?';
            }
            out += '\n';
        }
        return out;
    }
    TBitmap bmp;
};

TEST_F(SoftwareCanvasTest, NewBitmapIsWhiteAndFillIsClipped) {
    TCanvas* c = bmp.Canvas();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bmp.Canvas(), c);
    EXPECT_EQ(c->Brush->Color, clWhite);
    EXPECT_EQ(c->GetBkMode(), OPAQUE);
    c->Brush->Color = clRed;
    // Right and bottom edges are excluded and the rest is clipped, so only columns 0 to 2 of rows
    // 4 and 5 turn red.
    c->FillRect(Rect(-3, 4, 3, 100));
    c->Brush->Color = clBlue;
    c->FrameRect(Rect(4, 0, 8, 3));
    c->Brush->Style = bsClear;
    c->FillRect(Rect(0, 0, 8, 6));  // a clear brush fills nothing
    EXPECT_EQ(Picture(),
              "....bbbb\n"
              "....b..b\n"
              "....bbbb\n"
              "........\n"
              "rrr.....\n"
              "rrr.....\n");
}

TEST_F(SoftwareCanvasTest, LinesExcludeTheirEndPointAndRectangleUsesPenAndBrush) {
    TCanvas* c = bmp.Canvas();
    c->MoveTo(0, 0);
    c->LineTo(4, 0);
    c->LineTo(4, 3);
    // LineTo leaves the pen on its end point without painting it, so (4,3) stays white.
    EXPECT_EQ(c->PenPos(), (TPoint{4, 3}));
    c->Brush->Color = clRed;
    // The outline over columns 5 to 7 and rows 2 to 5 takes the black pen. Only the inside, column
    // 6 of rows 3 and 4, takes the red brush.
    c->Rectangle(5, 2, 8, 6);
    EXPECT_EQ(Picture(),
              "#####...\n"  // the first line's end point is the start of the second
              "....#...\n"
              "....####\n"
              ".....#r#\n"
              ".....#r#\n"
              ".....###\n");
}

TEST_F(SoftwareCanvasTest, ResizeKeepsTheOverlapAndDrawCopiesABitmap) {
    bmp.Canvas()->SetPixel(1, 1, clBlack);
    bmp.Canvas()->SetPixel(7, 5, clBlack);
    // Shrinking drops the pixel at (7,5). Growing again keeps (1,1) and fills the new area white.
    bmp.SetSize(4, 3);
    bmp.SetSize(5, 4);
    EXPECT_EQ(Picture(),
              ".....\n"
              ".#...\n"
              ".....\n"
              ".....\n");
    TBitmap stamp;
    stamp.SetSize(2, 1);
    stamp.Canvas()->SetPixel(0, 0, clRed);
    stamp.Canvas()->SetPixel(1, 0, clBlue);
    // Only the stamp's red pixel lands inside the 5x4 bitmap; the blue one would fall at column 5.
    bmp.Canvas()->Draw(4, 3, stamp);  // the part outside is clipped
    EXPECT_EQ(bmp.PixelAt(4, 3), clRed);
    EXPECT_EQ(bmp.PixelAt(99, 99), clWhite);
    bmp.SetSize(-1, 5);
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_EQ(bmp.Height(), 5);
}

TEST_F(SoftwareCanvasTest, TextIsMeasuredWithAFixedCellAndOpaqueModePaintsTheBrush) {
    TCanvas* c = bmp.Canvas();
    c->Font->Height = -4;
    // Three characters at height -4 measure 6 by 4, so each cell here is 2 pixels wide.
    EXPECT_EQ(c->TextExtent("abc"), (TSize{6, 4}));
    c->Brush->Color = clBlue;
    c->SetBkMode(TRANSPARENT);
    c->TextOut(0, 0, "a");
    EXPECT_EQ(bmp.PixelAt(0, 0), clWhite);
    EXPECT_EQ(c->SetBkMode(OPAQUE), TRANSPARENT);
    c->TextOut(0, 0, "a");
    // In opaque mode the character cell is filled with the brush; (2,0) lies outside the single
    // 2-pixel cell.
    EXPECT_EQ(bmp.PixelAt(1, 3), clBlue);
    EXPECT_EQ(bmp.PixelAt(2, 0), clWhite);
}

std::unique_ptr<TCanvas> CountingFactory(TBitmap& bitmap);
int gMade = 0;
std::unique_ptr<TCanvas> CountingFactory(TBitmap& bitmap) {
    ++gMade;
    return NewSoftwareCanvas(bitmap);
}

TEST(TBitmapTest, CanvasIsMadeByTheFactoryInstalledAtFirstUse) {
    TBitmap early;  // made before the factory, as a global bitmap is
    // SetCanvasFactory returns the factory it replaced. The bitmap made earlier still uses the new
    // factory at its first Canvas call.
    TCanvasFactory old = SetCanvasFactory(&CountingFactory);
    early.Canvas();
    early.Canvas();
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(SetCanvasFactory(old), &CountingFactory);
    TBitmap later;
    later.Canvas();
    EXPECT_EQ(gMade, 1);
}

TEST(TBitmapTest, ACanvasGivenAtConstructionIsUsedInsteadOfTheFactory) {
    TBitmap other;
    std::unique_ptr<TCanvas> given = NewSoftwareCanvas(other);
    TCanvas* const expected = given.get();
    TCanvasFactory old = SetCanvasFactory(&CountingFactory);
    const int before = gMade;
    TBitmap bitmap(std::move(given));
    EXPECT_EQ(bitmap.Canvas(), expected);
    EXPECT_EQ(gMade, before);
    TBitmap fallback(nullptr);  // no canvas given: the factory makes it
    fallback.Canvas();
    EXPECT_EQ(gMade, before + 1);
    SetCanvasFactory(old);
}

}  // namespace
