// A layout as text for a terminal: the six drawing rows of the keyboard, each
// key character followed by its kana, then the summary line (score, birth,
// settled words) and the finger shares, exactly as the layout view draws
// them, rendered on a character grid instead of a bitmap. The lines are CP932
// bytes (one column per half-width byte, two per double-byte kana).
#pragma once

#include <cstdio>

#include "corelib/strs.h"
#include "evolay/engine/gene.h"

// The lines of the drawing, without blank lines and trailing blanks.
strs LayoutText(const Gene& gene);

// Prints the lines, each indented by two blanks, for the terminal.
void PrintLayoutText(std::FILE* out, const Gene& gene);
