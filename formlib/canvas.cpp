/*
 * Implements TFont point/pixel conversion, TBitmap's pixel buffer and lazily made canvas, the
 * global canvas factory, and the built-in software canvas. The software canvas holds its bitmap as
 * mBitmap and writes pixels straight into Bits(). Fill, SetPixel and Draw clip each write to the
 * bitmap's bounds, and the shape operations are built from Fill or SetPixel. Text is measured with
 * a fixed cell, and only its background is painted.
 */
#include "formlib/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "formlib/software_canvas.h"

namespace {

// Null means Canvas() falls back to NewSoftwareCanvas.
TCanvasFactory gCanvasFactory = nullptr;

// Rounds a / b to the nearest integer, halves away from zero (as MulDiv does).
int RoundDiv(int a, int b) {
    // For b > 0, adding b before dividing by 2b rounds the magnitude to nearest with halves up. 3
    // / 2 gives 8 / 4 = 2, and -3 / 2 gives -2.
    int q = (std::abs(a) * 2 + b) / (2 * b);
    return a < 0 ? -q : q;
}

}  // namespace

// With Height -11: 792 / 96 = 8.25 rounds to 8 points. SetSize(8) gives 768 / 72 = 10.67, so
// Height is -11 again.
int TFont::Size() const { return RoundDiv(-Height * 72, PixelsPerInch); }

void TFont::SetSize(int points) { Height = -RoundDiv(points * PixelsPerInch, 72); }

TBitmap::TBitmap(std::unique_ptr<TCanvas> canvas) : mCanvas(std::move(canvas)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == mWidth && height == mHeight) return;
    // A new white buffer is built and the overlap copied row by row, because the row stride
    // changes with the width. Growing 4x2 to 2x3 keeps 2 pixels of each old row and leaves row 3
    // white.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                                      ColorToPixel(clWhite));
    int keepW = std::min(width, mWidth), keepH = std::min(height, mHeight);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(mPixels.begin() + static_cast<std::ptrdiff_t>(y) * mWidth, keepW,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    mPixels = std::move(pixels);
    mWidth = width;
    mHeight = height;
}

TCanvas* TBitmap::Canvas() {
    // The factory is consulted only on first use. Changing it later does not replace a canvas a
    // bitmap already has.
    if (!mCanvas) mCanvas = gCanvasFactory ? gCanvasFactory(*this) : NewSoftwareCanvas(*this);
    return mCanvas.get();
}

TColor TBitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return clWhite;
    return PixelToColor(
        mPixels[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)]);
}

TCanvasFactory SetCanvasFactory(TCanvasFactory factory) {
    TCanvasFactory old = gCanvasFactory;
    gCanvasFactory = factory;
    return old;
}

std::unique_ptr<TCanvas> NewSoftwareCanvas(TBitmap& bitmap) {
    return std::make_unique<TSoftwareCanvas>(bitmap);
}

void TSoftwareCanvas::Fill(const TRect& rect, TColor color) {
    int left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
    int right = std::min(rect.Right, mBitmap.Width()),
        bottom = std::min(rect.Bottom, mBitmap.Height());
    // A rectangle that is empty, or entirely outside the bitmap after clipping, draws nothing.
    if (left >= right || top >= bottom) return;
    std::uint32_t pixel = ColorToPixel(color);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = mBitmap.Bits() + static_cast<std::ptrdiff_t>(y) * mBitmap.Width();
        std::fill(row + left, row + right, pixel);
    }
}

void TSoftwareCanvas::FillRect(const TRect& rect) {
    if (Brush->Style == bsClear) return;
    Fill(rect, Brush->Color);
}

void TSoftwareCanvas::FrameRect(const TRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    TColor c = Brush->Color;
    // Four one-pixel strips along the inner edges. Each corner is painted twice with the same
    // colour.
    Fill(TRect(rect.Left, rect.Top, rect.Right, rect.Top + 1), c);
    Fill(TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), c);
    Fill(TRect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), c);
    Fill(TRect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom), c);
}

void TSoftwareCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    if (Brush->Style != bsClear) Fill(TRect(left, top, right, bottom), Brush->Color);
    if (Pen->Style == psClear) return;
    // The border lies inside the rectangle and is at least 1 pixel wide. With width 2 on a 10x10
    // rectangle, each side is a 2-pixel band over the brush fill.
    int w = std::max(Pen->Width, 1);
    TColor c = Pen->Color;
    Fill(TRect(left, top, right, top + w), c);
    Fill(TRect(left, bottom - w, right, bottom), c);
    Fill(TRect(left, top, left + w, bottom), c);
    Fill(TRect(right - w, top, right, bottom), c);
}

void TSoftwareCanvas::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point is not drawn.
    int x0 = mPenPos.x, y0 = mPenPos.y;
    // The pen moves even when the style is psClear, so the next LineTo starts here.
    mPenPos = {x, y};
    if (Pen->Style == psClear) return;
    int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    // err tracks the offset from the ideal line. e2 decides whether to step in x, y or both. (0,0)
    // to (3,1) gives dx 3, dy -1, and sets (0,0), (1,0), (2,1), stopping at (3,1) without drawing
    // it.
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        SetPixel(x0, y0, Pen->Color);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

TSize TSoftwareCanvas::TextExtent(const AnsiString& text) {
    int h = Font->PixelHeight();
    // Each byte takes a cell half the em height, rounded up. At height 11, "abc" measures 18 x 11,
    // and a double-byte character counts as two cells.
    return TSize{text.Length() * ((h + 1) / 2), h};
}

void TSoftwareCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (GetBkMode() == OPAQUE && Brush->Style != bsClear) {
        TSize size = TextExtent(text);
        Fill(Bounds(x, y, size.cx, size.cy), Brush->Color);
    }
    // Only the background is painted. The pen ends at the right edge of the text's extent.
    mPenPos = {x + TextExtent(text).cx, y};
}

// Raw pixel values are copied without blending. Each target pixel is checked against the
// destination bounds separately.
void TSoftwareCanvas::Draw(int x, int y, const TBitmap& source) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= mBitmap.Height()) continue;
        for (int sx = 0; sx < source.Width(); ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= mBitmap.Width()) continue;
            mBitmap.Bits()[static_cast<std::ptrdiff_t>(ty) * mBitmap.Width() + tx] =
                source.Bits()[static_cast<std::ptrdiff_t>(sy) * source.Width() + sx];
        }
    }
}

TColor TSoftwareCanvas::GetPixel(int x, int y) const { return mBitmap.PixelAt(x, y); }

void TSoftwareCanvas::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= mBitmap.Width() || y >= mBitmap.Height()) return;
    mBitmap.Bits()[static_cast<std::ptrdiff_t>(y) * mBitmap.Width() + x] = ColorToPixel(color);
}
