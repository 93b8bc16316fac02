// Text utilities for Shift-JIS (code page 932) text. Functions that step
// through text treat a lead byte (0x81..0x9F, 0xE0..0xFC) and the byte after
// it as one character, so a second byte never matches a search or a
// separator. Trimming works on single bytes (the blank bytes never occur as a
// second byte). The bounded functions never write past the size they get.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "formlib/ansistring.h"

// The next character: p itself at the NUL, p + 2 at a lead byte (p + 1 when
// the second byte is the NUL), else p + 1.
const char* SjisNext(const char* p);
// The start of the character before pos, found by stepping from start; start
// itself when pos is start or the byte after it.
const char* SjisPrev(const char* start, const char* pos);
// Position of the first byte of the last character (0 for an empty string).
std::size_t SjisLast(const str& s);
// The first byte of the last character; null for null, s for "".
const char* SjisLast(const char* s);

// Offset of the first character beginning with byte c; -1 when absent or
// when c is NUL.
int SjisFindChar(const str& s, char c);
// Offset of the first occurrence of what at a character start at or after
// start; -1 when either is empty, start is outside s, or nothing matches.
int SjisFind(const str& s, const str& what, int start = 0);

// Appends the pieces of s between separators to out (which is not cleared).
// A character is a separator when its first byte is in seps. Without merge
// every separator ends a piece (so "a," gives "a" and ""); with merge runs of
// separators count as one and leading or trailing ones give no empty piece
// (a text of separators only gives none). An empty s gives no piece.
void SplitStr(strs& out, const str& s, const str& seps, bool merge);

// Flags of TrimStr: remove all matching bytes (else at most one per side),
// at the start, at the end.
enum : int { kTrimAll = 1, kTrimStart = 2, kTrimEnd = 4 };
// The copy of s with bytes of set removed at the ends the flags name.
str TrimStr(const str& s, const str& set, int flags);

// Replaces every occurrence of what (matched at character starts, at or
// after start) by with, continuing after each inserted replacement; returns
// the number of replacements.
int ReplaceAll(str& s, const str& what, const str& with, int start = 0);

// Full-width katakana ァ..ン become the hiragana of the same sound and size;
// with convertVu, ヴ also becomes う゛. ヵ, ヶ and all other bytes stay.
str KataToHira(const str& s, bool convertVu);

// Reads one line of any length from f into *out (when given) without its
// line break, with all CR and LF bytes removed from both ends. False at the
// end of the stream (out is then empty).
bool ReadLine(std::FILE* f, str* out);

// vsnprintf into buf; buf[size - 1] is always NUL (nothing is written for
// size 0). Returns the formatter's value.
int BoundedFormat(char* buf, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Copies at most size - 1 bytes of src and a NUL; returns buf.
char* BoundedCopy(char* buf, const char* src, std::size_t size);

// Appends value in upper-case hexadecimal, zero-padded to digits (1 to 8;
// value must fit in them) and then sep, as strfmt("%0<digits>X<sep>") writes
// it: file writers put out thousands of such numbers, which a format call per
// number makes slow.
void AppendHex(str& out, std::uint32_t value, int digits, char sep);

// The file name of a path: what follows its last '/' (the whole path when it
// has none, "" when it ends with '/').
str FileNameOf(const str& path);

// text for XML or HTML: & < > " ' as entities, every other byte as it is (so
// UTF-8 and Shift-JIS text stay whole).
str XmlEscaped(const str& text);

// Every LF not directly preceded by CR becomes CR LF (for a memo).
AnsiString MemoLineBreaks(const AnsiString& text);
