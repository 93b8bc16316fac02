// The built-in canvas of a TBitmap: rectangles, lines, pixels and bitmap
// copies are drawn exactly into the bitmap's pixels, clipped to the bitmap.
// Text has no glyphs here: TextExtent measures a fixed cell (each byte half
// the font's pixel height wide, the pixel height high) and TextOut only
// paints the opaque background. Real text output derives from this class and
// overrides TextOut and TextExtent.
#pragma once

#include "formlib/canvas.h"

class TSoftwareCanvas : public TCanvas {
public:
    explicit TSoftwareCanvas(TBitmap& bitmap) : mBitmap(bitmap) {}

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const AnsiString& text) override;
    TSize TextExtent(const AnsiString& text) override;
    void Draw(int x, int y, const TBitmap& source) override;
    TColor GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, TColor color) override;

protected:
    TBitmap& Bitmap() { return mBitmap; }
    const TBitmap& Bitmap() const { return mBitmap; }
    // Fills the intersection of the rectangle with the bitmap. Every fill of
    // the canvas (rectangles, frames, text backgrounds) comes through here.
    virtual void Fill(const TRect& rect, TColor color);

private:
    TBitmap& mBitmap;
};
