// tapgrid: turns a key-time file into a tab-separated matrix of average pair
// times, one row per first key and one column per second key. TapgridText
// builds the output from the file's lines; RunTapgrid is the whole program.
#pragma once

#include <cstdio>

#include "corelib/str.h"
#include "corelib/strs.h"

// The matrix text (CR LF line ends) from the lines of a key-time file. A line
// is used when it splits at runs of spaces (a space counts only at the start
// of a Shift-JIS character) into exactly three fields and its
// count is not 0; count and total are read as unsigned 32-bit numbers in C
// prefix notation (a line whose number is negative or does not fit is
// skipped). The first line for a pair text wins. Keys are ordered as signed
// bytes; an unmeasured pair of two keys shows 0.
str TapgridText(const strs& lines);

// The --help text.
extern const char* const TAPGRID_HELP;

// Reads inPath, writes outPath (replaced atomically). A missing input or an
// output that cannot be written: a message naming the file and the reason on
// err, returns 1. Otherwise returns 0.
int RunTapgrid(const str& inPath, const str& outPath, std::FILE* err);
