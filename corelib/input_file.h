// Input files that cannot be read, in one message form for every program:
// "cannot open <file>: <reason>". A console tool writes it on standard error
// after its own name, like its other messages; the optimizer's settings
// loader collects the same text for its report.
#pragma once

#include <cstdio>

#include "corelib/str.h"
#include "corelib/strs.h"

// "cannot open <path>: <reason>", the reason being strerror(errnum).
str CannotOpenText(const str& path, int errnum);

// Writes "<program>: cannot open <path>: <reason>" and a line feed to err;
// <program> is the running program's file name.
void ReportCannotOpen(std::FILE* err, const str& path, int errnum);

// lines.load(path). When the file cannot be read, reports it on err as above
// and returns false; lines are then unchanged, so a caller that goes on treats
// the file as empty.
bool LoadInput(strs& lines, const str& path, std::FILE* err);
