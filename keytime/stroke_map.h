// The keyboard drawing shared by every keyboard view: the cell of a key and
// the stroke map, which shows each key with the time of its strokes (a
// shifted key: its shift prefix, then its twin) from the global pairTime.
#pragma once

#include "formlib/canvas.h"
#include "keytime/keyboard_layout.h"

// Drawing rows: row 2k holds the shifted and row 2k + 1 the unshifted keys of
// physical row k, each the left group followed by the right group (columns
// 0..10). The cell of column col in drawing row row, measured in the width
// and height of "W" on canvas: each physical row is indented by one width
// more than the one above, and physical rows are 2 pixels apart.
TRect KeyRect(TCanvas* canvas, int col, int row);

// Draws every key as its character in gray followed by its time in black at
// (x, y) plus its cell, with a transparent text background, and leaves the
// font black. Returns the lowest y reached by a cell.
int DrawStrokeMap(const CKeyboardLayout& layout, TBitmap* bitmap, int x, int y);
