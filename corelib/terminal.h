// Texts for people on a terminal. The programs hold their messages as CP932
// bytes; when the locale's codeset (LANG, LC_ALL, LC_CTYPE) is UTF-8 they are
// converted to UTF-8 so that the terminal shows them, otherwise they are
// written unchanged. Data written to standard output is never passed through
// here. ConsoleMain wraps the main of a console tool so that a file error, a
// failed check or any other exception ends it with a message and exit code 1.
#pragma once

#include <cstdio>
#include <functional>

#include "corelib/str.h"

// True when the user's locale (as setlocale(LC_CTYPE, "") would pick it) has
// the codeset UTF-8. Decided once; the program's own locale is not changed.
bool TerminalIsUtf8();

// The CP932 text as the terminal should get it. Bytes that are not CP932 are
// shown as '?'.
str TerminalText(const char* cp932);
str TerminalText(const char* cp932, bool utf8);
inline str TerminalText(const str& cp932) { return TerminalText(cp932.c_str()); }
str Cp932ToUtf8(const str& cp932);
// The same from another encoding iconv knows ("EUC-JP", ...): a byte
// sequence that is not in it becomes '?'; the bytes unchanged when iconv does
// not know the encoding.
str ToUtf8(const str& bytes, const char* encoding);

// Writes TerminalText(text) to f and flushes it.
void TerminalPrint(std::FILE* f, const char* text);
void TerminalPrintf(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Runs body and returns its exit code. EFCreateError and other file errors,
// EAssertionFailed and any std::exception are reported on standard error
// ("<program>: <message>") and give 1; so does any other exception.
int ConsoleMain(const std::function<int()>& body);
