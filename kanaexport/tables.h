// The input-method tables of a layout, as the text files the input methods
// import. Both are UTF-8 with LF line ends.
#pragma once

#include "corelib/str.h"
#include "layout/gene.h"

// Mozc's romaji table: one rule per line, "input<TAB>output" or, for a kana
// kept pending, "input<TAB><TAB>pending" (see KanaRules).
str MozcTable(const Gene& gene);

// A kana style file for the Anthy engine of fcitx5: a header with the title,
// then the layout in [KanaTable/FundamentalTable] as "keys=kana" lines, key
// characters that the style file syntax reserves (# \ = [ ] , and the blank)
// escaped with a backslash. The engine joins a mark only with a kana that is
// still pending, and only for the kana it has voicing rules for (か..こ, さ..そ,
// た..と, は..ほ), so those are written "keys=,kana" (no result, the kana
// pending); every other kana, う included, and the marks are plain results.
str AnthyStyle(const Gene& gene, const str& title);
