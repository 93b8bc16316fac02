/*
 * Lays out and draws the stroke map. KeyRect turns a drawing column and row into a cell sized by
 * the extent of "W". DrawStrokeMap walks the six drawing rows, prices each key's strokes with
 * StrokeTime, and writes the label into the key's cell. The CKeyboardLayout members forward to
 * these free functions.
 */
#include "keytime/stroke_map.h"

#include <algorithm>

#include "keytime/stroke_time.h"

TRect KeyRect(TCanvas* canvas, int col, int row) {
    const TSize w = canvas->TextExtent("W");
    // row / 2 is the physical row, and each physical row adds one width of indent: column 2 in row
    // 3 starts at 5 * 2 + 1 = 11 widths.
    const int left = w.cx * (5 * col + row / 2);
    const int top = w.cy * row + 2 * (row / 2);
    return TRect(left, top, left + 4 * w.cx, top + w.cy);
}

int DrawStrokeMap(const CKeyboardLayout& layout, TBitmap* bitmap, int x, int y) {
    TCanvas* canvas = bitmap->Canvas();
    canvas->SetBkMode(TRANSPARENT);
    int bottom = 0;
    for (int row = 0; row < 6; ++row) {
        // Groups 2 * row and 2 * row + 1 are the left and right groups of one shift state in one
        // physical row.
        const str keys = layout.group[2 * row] + layout.group[2 * row + 1];
        for (int col = 0; col < static_cast<int>(keys.size()); ++col) {
            const char c = keys[col];
            const TRect rect = KeyRect(canvas, col, row);
            bottom = std::max(bottom, y + rect.Bottom);
            const uint32_t time = layout.StrokeTime(layout.Strokes(c));
            canvas->Font->Color = clBlack;
            canvas->TextOut(x + rect.Left, y + rect.Top, strfmt("%c%u", c, time));
            canvas->Font->Color = clGray;
            // The gray character is drawn over the first character of the black label; with a
            // transparent background, only the time stays black.
            canvas->TextOut(x + rect.Left, y + rect.Top, strfmt("%c", c));
            canvas->Font->Color = clBlack;
        }
    }
    // The result stays 0 if no row holds keys.
    return bottom;
}

TRect CKeyboardLayout::KeyRect(TCanvas* canvas, int col, int row) const {
    return ::KeyRect(canvas, col, row);
}

int CKeyboardLayout::DrawStrokeMap(TBitmap* bitmap, int x, int y) const {
    return ::DrawStrokeMap(*this, bitmap, x, y);
}
