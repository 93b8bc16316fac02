// N-gram subtraction: lowers the count of every N-gram that occurs inside an
// M-gram by the share of the M-gram's count that falls on one N-byte window,
// so that an N-gram list no longer counts what a list of longer M-grams
// already explains.
#pragma once

#include <cstdio>

#include "freqfile/freqfile.h"

// Subtracts the M list from the N list and sorts the N list. Returns false
// (and leaves nlist as it was) when there is nothing to print: an empty list,
// or a window count of 0 (the first N-gram one byte longer than the first
// M-gram). The window count is len(M[0]) - len(N[0]) + 1; for each M entry and
// each N entry it contains as a byte substring, the N count loses
// M count / windows, stopping at 0. A negative window count subtracts nothing.
bool SubtractGrams(FreqList& nlist, const FreqList& mlist);

// The --help text.
extern const char* const GRAMSUB_HELP;

// The program: argv[1] N-gram file, argv[2] M-gram file. Prints the result as
// "%s\t%d\n" lines to out; usage and warnings go to err. Returns the exit code.
int RunGramsub(int argc, char** argv, std::FILE* out, std::FILE* err);
