// Drawing helpers shared by the window programs, on the form library's
// abstract canvas: the rectangle of a bitmap, filling and framing in a colour
// without disturbing the brush, multi-line formatted text, and the holders
// LTemp / LTempNew that own one object (a bitmap, say) for a scope's life.
#pragma once

#include "formlib/canvas.h"

inline TRect GraphicRect(const TBitmap& graphic) {
    return TRect(0, 0, graphic.Width(), graphic.Height());
}
inline TRect GraphicRect(const TBitmap* graphic) { return GraphicRect(*graphic); }
inline int RectHeight(const TRect& r) { return r.Bottom - r.Top; }

// Fills rect with color; the canvas's brush colour is restored afterwards.
void FillRectColor(TCanvas* canvas, const TRect& rect, TColor color);
// The one-pixel frame of rect in color (drawn with the brush); the brush
// colour is restored afterwards.
void FrameRectColor(TCanvas* canvas, const TRect& rect, TColor color);

// Draws the printf-formatted text line by line with the top-left corner of
// the first line at (x, y), each next line |font height| lower, using the
// background mode bkMode (TRANSPARENT or OPAQUE) and restoring the old mode.
// A CR before an LF is left out; nothing is drawn after a final LF.
void CanvasPrintLines(TCanvas* canvas, int bkMode, int x, int y, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Holds one owning pointer. Setting a new pointer replaces the held one
// WITHOUT freeing it (the caller takes it over); the destructor frees the
// held object.
template <class T>
class LTemp {
public:
    explicit LTemp(T* p = nullptr) : mP(p) {}
    LTemp(const LTemp&) = delete;
    LTemp& operator=(const LTemp&) = delete;
    ~LTemp() {
        delete mP;
        mP = nullptr;
    }

    LTemp& operator=(T* p) {
        mP = p;
        return *this;
    }
    void Set(T* p) { mP = p; }
    T* get() const { return mP; }
    T* operator->() const { return mP; }
    T& operator*() const { return *mP; }
    operator T*() const { return mP; }  // NOLINT: used where the form library wants the object

private:
    T* mP;
};

// An LTemp that creates its object (default construction) when constructed.
template <class T>
class LTempNew : public LTemp<T> {
public:
    LTempNew() : LTemp<T>(new T()) {}
};
