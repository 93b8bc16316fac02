// A layout as text for a terminal: the six drawing rows of the keyboard, each
// key character followed by its kana, then the summary line (score, birth,
// settled words) and the finger shares, exactly as the layout view draws
// them, rendered on a character grid instead of a bitmap. The lines are CP932
// bytes (one column per half-width byte, two per double-byte kana).
#pragma once

#include <cstdio>

#include "corelib/strs.h"
#include "layout/gene.h"

// The lines of the drawing, without blank lines and trailing blanks.
strs LayoutText(const Gene& gene);

// Prints the lines, each indented by two blanks, for the terminal.
void PrintLayoutText(std::FILE* out, const Gene& gene);

// What each of the summary lines that end LayoutText holds, in their order.
const strs& SummaryLineLabels();

// What a score is, after the column or field that shows it.
inline constexpr const char* SCORE_UNIT = "score (weighted ms, lower is better)";

// "  score (weighted ms, lower is better): 8123456, finger penalty 1.23% of it"
// with the layout's score and its finger penalty's share of it.
str ScoreLine(const Gene& gene);
