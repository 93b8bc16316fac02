// Helpers for sectioned text files ("<NAME>" ... "</NAME>" sections of
// "key = value" lines with "#" comments), a one-line canvas printf, a
// throttled progress report and the program's own folder. Text is Shift-JIS:
// a double-byte character is recognised by its lead byte and its second byte
// is never inspected or changed.
#pragma once

#include <cstdint>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "formlib/ansistring.h"
#include "formlib/canvas.h"

// s without leading and trailing blanks, TABs, CRs and LFs.
str TrimWhite(const str& s);

// Cuts each line at its first "#" (also inside quotes), trims it with
// TrimWhite and drops the lines that end up empty. The objects table of the
// list is not touched.
void StripComments(strs& lines);

// Puts into out the lines between the first "<NAME>" line and the next
// "</NAME>" line of in at or after *start (0 without start), NAME being
// name upper-cased (AnsiString::UpperCase); tag lines match whole, compared
// upper-cased. The lines
// are copied unchanged. When the section opens, *start becomes the index of
// its opening line; when it closes, *end the index of its closing line. No
// opening tag: out is empty and neither index changes. Opened but not
// closed: out holds every line after the opening tag, *end is unchanged. A
// start outside 0..in.size() finds nothing. out may be in itself.
void GetSection(strs& out, const strs& in, const str& name, int* start = nullptr,
                int* end = nullptr);

// Splits line at "=": key = the trimmed first piece upper-cased
// (AnsiString::UpperCase), value =
// the trimmed second piece, without a pair of enclosing double quotes. Text
// after a second "=" is dropped. False (both outputs empty) when the line
// holds no "=".
bool SplitKeyValue(str& key, str& value, const str& line);

// Draws the printf-formatted text with its top-left corner at (x, y) with a
// transparent background (the old mode is restored); returns y plus the
// text's measured height. A trailing line break ends the text, it is not
// drawn.
int CanvasPrintf(TCanvas* canvas, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
