// The input-method tables of a layout, as the text files the input methods
// import. Both are UTF-8 with LF line ends.
#pragma once

#include "corelib/str.h"
#include "evolay/engine/gene.h"

// Mozc's romaji table: one rule per line, "input<TAB>output" or, for a kana
// kept pending, "input<TAB><TAB>pending" (see KanaRules).
str MozcTable(const Gene& gene);

// A kana style file for the Anthy engine of fcitx5: a header with the title,
// then the layout in [KanaTable/FundamentalTable] as "keys=kana" lines, key
// characters that the style file syntax reserves (# \ = [ ] , and the blank)
// escaped with a backslash. The engine joins ゛ and ゜ with the kana before
// them itself, so the marks are plain entries.
str AnthyStyle(const Gene& gene, const str& title);
