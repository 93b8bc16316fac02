// Conversion of Japanese text (Shift-JIS) to a kana-only corpus in half-width
// katakana, one byte per kana: katakana and hiragana become half-width kana
// (a voiced kana becomes the base kana and ﾞ or ﾟ), the kana punctuation
// becomes its half-width form, half-width kana stay, and every run of other
// characters becomes one blank. Lines that end up empty are dropped.
#pragma once

#include <cstdio>

#include "corelib/str.h"
#include "corelib/strs.h"

// The half-width form of one line, trimmed of blanks at both ends (possibly
// empty). Characters are taken whole: a double-byte character is its lead
// byte and the byte after it; a lead byte at the very end of the line is a
// character that gives nothing.
str NarrowLine(const str& line);
// The same, written over the line itself.
void NarrowLineInPlace(str& line);

// Converts every line of lines in place and moves the non-empty results to
// the end of out (lines is left with emptied and moved-from entries). Before
// line 0, 256, 512, ... writes "%8d/%8d\r" (lines done, total) to progress
// when it is not null.
void NarrowLines(strs& lines, strs& out, std::FILE* progress);

// The bytes the program guesses the input's encoding from: the first lines,
// up to about ENCODING_SAMPLE_BYTES, each followed by a line feed but the
// file's last, so that a character cut off at the very end of the file (a
// text cut by size) is ignored rather than taken as a sign of Shift-JIS.
std::string EncodingSample(const strs& lines);

// The --help text.
extern const char* const NARROWCONV_HELP;

// The program: argv[1] input file, argv[2] output file. A missing input file
// gives an empty output file (with a warning on err). Input whose start is
// UTF-8 or EUC-JP text (corelib/text_encoding.h) is refused on err with the
// command that converts it: exit code 1, no output file. The progress display
// goes to progress when it is not null (main passes standard error only when
// that is a terminal), ended by a line feed. Returns the exit code; an output
// file that cannot be created raises EFCreateError.
int RunNarrowconv(int argc, char** argv, std::FILE* err, std::FILE* progress = nullptr);
