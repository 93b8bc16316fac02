// Off-screen drawing for the window programs: colours, rectangles, the font,
// brush and pen a canvas draws with, the abstract canvas and the bitmap.
//
// TCanvas is the drawing interface: every operation reads the canvas's Font,
// Brush and Pen at the moment of the call. TBitmap is a concrete off-screen
// image (32-bit pixels, white when created or grown) whose canvas is given
// when it is made or else made on first use by the installed canvas factory:
// the built-in software canvas
// draws rectangles, lines and pixels exactly but measures text with a fixed
// cell and draws no glyphs; formlib/qt installs the real canvas (Qt fonts).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formlib/ansistring.h"

// A colour value 0x00BBGGRR (red in the low byte).
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;

struct TPoint {
    int x = 0, y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0, cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom are exclusive: the rectangle (0, 0, 2, 3) covers 2 x 3 pixels.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) {
    return TRect(left, top, right, bottom);
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return TRect(left, top, left + width, top + height);
}

// Font style bits.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

constexpr int DEFAULT_CHARSET = 1;
constexpr int SHIFTJIS_CHARSET = 128;

// Height < 0: the character height in pixels (the em size); Height > 0: the
// cell height (character plus internal leading). Size is in points at 96
// pixels per inch and is kept in step with Height.
class TFont {
public:
    AnsiString Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clBlack;
    TFontStyles Style = 0;
    int Charset = DEFAULT_CHARSET;
    // The width of the glyphs in percent of the font's own (100: as
    // designed; below it a narrower face, made from the font where it has
    // none). The software canvas's fixed cell ignores it.
    int Stretch = 100;

    static constexpr int PixelsPerInch = 96;
    int Size() const;
    void SetSize(int points);
    // The em size in pixels used to draw: |Height| for a negative Height.
    int PixelHeight() const { return Height < 0 ? -Height : Height; }
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

enum TPenStyle { psSolid, psClear };

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

// Background mode of text output: TRANSPARENT leaves the pixels behind the
// glyphs; OPAQUE first fills the text's extent with the brush colour (unless
// the brush style is bsClear).
enum TBkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

class TBitmap;

class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    TFont* const Font = &mFont;
    TBrush* const Brush = &mBrush;
    TPen* const Pen = &mPen;

    // Fills with the brush colour (nothing with bsClear).
    virtual void FillRect(const TRect& rect) = 0;
    // One-pixel frame just inside the rectangle, in the brush colour.
    virtual void FrameRect(const TRect& rect) = 0;
    // Pen outline on the rectangle's edge, inside filled with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void MoveTo(int x, int y) { mPenPos = {x, y}; }
    // A pen line from the pen position to (x, y), the end point excluded.
    virtual void LineTo(int x, int y) = 0;
    TPoint PenPos() const { return mPenPos; }

    // Draws text with its top-left corner at (x, y) in the font's colour;
    // the background follows the background mode.
    virtual void TextOut(int x, int y, const AnsiString& text) = 0;
    // Width and cell height of the text in the current font.
    virtual TSize TextExtent(const AnsiString& text) = 0;
    int TextWidth(const AnsiString& text) { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) { return TextExtent(text).cy; }

    // Copies the bitmap with its top-left corner at (x, y).
    virtual void Draw(int x, int y, const TBitmap& source) = 0;
    virtual TColor GetPixel(int x, int y) const = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;

    int GetBkMode() const { return mBkMode; }
    // Returns the previous mode.
    int SetBkMode(int mode) {
        int old = mBkMode;
        mBkMode = mode;
        return old;
    }

protected:
    TPoint mPenPos;

private:
    TFont mFont;
    TBrush mBrush;
    TPen mPen;
    int mBkMode = OPAQUE;
};

class TBitmap {
public:
    TBitmap() = default;
    // A bitmap that draws on the given canvas (for example one that keeps
    // the text drawn on it) instead of one made by the canvas factory; a
    // null canvas leaves the choice to the factory.
    explicit TBitmap(std::unique_ptr<TCanvas> canvas);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetWidth(int width) { SetSize(width, mHeight); }
    void SetHeight(int height) { SetSize(mWidth, height); }
    // Keeps the pixels of the overlapping part; new pixels are white. Negative
    // sizes count as 0.
    void SetSize(int width, int height);

    // The canvas given at construction, or else the one made on first use
    // by the canvas factory installed at that time.
    TCanvas* Canvas();
    // The canvas if it is made already, else nullptr (none is made here).
    const TCanvas* MadeCanvas() const { return mCanvas.get(); }

    // Row-major pixels 0xFFRRGGBB, Width() per row.
    std::uint32_t* Bits() { return mPixels.data(); }
    const std::uint32_t* Bits() const { return mPixels.data(); }
    // White for a position outside the bitmap.
    TColor PixelAt(int x, int y) const;

private:
    int mWidth = 0, mHeight = 0;
    std::vector<std::uint32_t> mPixels;
    std::unique_ptr<TCanvas> mCanvas;
};

// Pixel value <-> colour.
constexpr std::uint32_t ColorToPixel(TColor c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           static_cast<std::uint32_t>(GetBValue(c));
}
constexpr TColor PixelToColor(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

// The canvas factory used by bitmaps whose canvas is not made yet. nullptr
// restores the built-in software canvas. Returns the previous factory.
using TCanvasFactory = std::unique_ptr<TCanvas> (*)(TBitmap& bitmap);
TCanvasFactory SetCanvasFactory(TCanvasFactory factory);
std::unique_ptr<TCanvas> NewSoftwareCanvas(TBitmap& bitmap);
