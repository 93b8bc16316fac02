// Pictures of a layout as SVG documents: the keyboard with both layers' kana
// on every physical key (the shifted kana above the unshifted one), keys
// tinted by finger (or by how often they are struck), fixed parts in blue,
// the two shift keys framed in red, a legend, and under it the summary lines
// (score, finger shares) as the batch mode prints them; or two layouts with
// the kana that moved marked. Text uses the IPA Gothic font.
#pragma once

#include "corelib/str.h"
#include "layout/gene.h"

// The size of the layout and heat pictures, in pixels.
inline constexpr int PICTURE_WIDTH = 870;
inline constexpr int PICTURE_HEIGHT = 432;

// The SVG document (UTF-8) of a consistent layout.
str LayoutSvg(const Gene& gene);

// The same picture with every key tinted by how often it is struck (strokes
// by key position; only the unshifted keys are struck), white for none to red
// for the most struck key, its share of all strokes on it, and a legend that
// names the text (textName, CP932).
str HeatSvg(const Gene& gene, const uint64_t strokes[KEY_MAX], const str& textName);

// Two layouts, A above B, each with its summary lines (or a note for a layout
// whose file stores no score); every kana that sits
// on another key in the other layout is drawn in orange with a ring. Names
// are CP932. Taller than the other pictures (its size is in the document).
str CompareSvg(const Gene& a, const str& nameA, const Gene& b, const str& nameB);

// The size of the keyboard alone.
inline constexpr int KEYBOARD_WIDTH = 870;
inline constexpr int KEYBOARD_HEIGHT = 256;

// The keyboard of the picture alone, as an SVG document, with the keys of
// lit (key characters, in the order they are pressed) lit: the first in a
// strong colour, the ones after it lighter, each with its number.
str KeyboardSvg(const Gene& gene, const str& lit);
