// How a layout is typed, as the rules of an input method. Every key position
// that holds a kana is typed by its strokes: an unshifted key by itself, a
// shifted key by the shift prefix of its hand ('t' for the left hand, 'e' for
// the right) and then its unshifted twin. The shift parts (on 'e' and 't')
// and the blank type nothing. The marks ゛ and ゜ follow the kana they voice:
// a kana that has a voiced or semi-voiced form is kept pending, and the mark's
// strokes after it give that form; after any other kana a mark stands as
// itself. All kana texts here are UTF-8.
#pragma once

#include <vector>

#include "corelib/str.h"
#include "layout/gene.h"

// A kana of the layout and the strokes that type it.
struct KeyKana {
    str keys;  // the strokes (unshifted key characters)
    str kana;  // its text, UTF-8
};

// The kana of every key position in key order; the shift parts and the blank
// are left out. The layout must be consistent (Validate empty).
std::vector<KeyKana> TypedKana(const Gene& gene);

// The voiced (semi = false) or semi-voiced (semi = true) form of a UTF-8
// hiragana, empty when it has none: か..ち, つ, て, と and は..ほ take ゛,
// は..ほ also ゜, and う゛ is ゔ.
str MarkedForm(const str& kana, bool semi);

// One rule of a romaji-style table: typing input gives output and leaves
// pending waiting for what follows (its input may then start with it).
struct KanaRule {
    str input;
    str output;
    str pending;
};

// The rules that type the layout: one per key position that holds a kana
// (kept pending when it has a marked form), then for every pending kana one
// rule per mark that forms it (the kana followed by the mark's strokes). No
// two rules share an input.
std::vector<KanaRule> KanaRules(const Gene& gene);
