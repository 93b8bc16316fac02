// A picture of a layout as an SVG document: the keyboard with both layers'
// kana on every physical key (the shifted kana above the unshifted one),
// keys tinted by finger, fixed parts in blue, the two shift keys framed in
// red, a legend, and under it the summary lines (score, finger shares) as
// the batch mode prints them. Text uses the IPA Gothic font.
#pragma once

#include "corelib/str.h"
#include "evolay/engine/gene.h"

// The size of every picture, in pixels.
inline constexpr int PICTURE_WIDTH = 870;
inline constexpr int PICTURE_HEIGHT = 390;

// The SVG document (UTF-8) of a consistent layout.
str LayoutSvg(const Gene& gene);

// The size of the keyboard alone.
inline constexpr int KEYBOARD_WIDTH = 870;
inline constexpr int KEYBOARD_HEIGHT = 256;

// The keyboard of the picture alone, as an SVG document, with the keys of
// lit (key characters, in the order they are pressed) lit: the first in a
// strong colour, the ones after it lighter, each with its number.
str KeyboardSvg(const Gene& gene, const str& lit);
