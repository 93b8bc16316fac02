// The layout the tests of the kana rules and of kanaexport use: the engine's
// deterministic test layout with a few chosen kana moved onto chosen keys, so
// that the tests can name the key strings they expect. Literals in the tests are UTF-8.
#pragma once

#include <cstring>
#include <string>

#include "layout/test_layout.h"

// The kana of the parts numbered 0..62, in part order, UTF-8, three bytes each.
inline const char* const PART_KANA_UTF8 =
    "。「」、・をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    "まみむめもやゆよらりるれろわん゛゜";

inline unsigned PartOfKana(const std::string& kana) {
    const char* hit = std::strstr(PART_KANA_UTF8, kana.c_str());
    return hit == nullptr ? NO_PART : static_cast<unsigned>(hit - PART_KANA_UTF8) / 3;
}

// Moves the (free) kana onto the (free) key, exchanging it with what was there.
inline void Place(Gene& g, char key, const std::string& kana) {
    SwapKeys(g, dvorak.Pos(key), g.part2pos[PartOfKana(kana)]);
}

// か on a, は on h, い on o (unshifted); ぬ on P (left hand, shifted), ね on G
// (right hand, shifted); う on Q (shifted); な on the comma key. The fixed
// parts keep their keys: ★ e, ☆ t, ゛ n, ゜ z, ぃ A, the blank on |, ・ on \.
inline Gene ExportTestLayout() {
    Gene g = HomeLayout();
    Place(g, 'a', "か");
    Place(g, 'h', "は");
    Place(g, 'o', "い");
    Place(g, 'P', "ぬ");
    Place(g, 'G', "ね");
    Place(g, 'Q', "う");
    Place(g, ',', "な");
    g.ResetSettled();
    return g;
}
