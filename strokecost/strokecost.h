// strokecost: prices key strings with a typist's key-time file. CStrokecost
// is the table of keytime/key_string_table.h (the pair times with their start
// times, priced by the step rule shared with the optimizer) with a stream
// pricer on top. RunStrokecost is the whole program behind main, with its
// streams passed in so that tests can drive it.
#pragma once

#include <cstdio>

#include "corelib/strs.h"
#include "keytime/key_string_table.h"

// The program's table (keytime/key_string_table.h) and its stream pricing.
class CStrokecost : public CKeyStringTable {
public:
    // Prices every line of in (CR, LF and CR LF end a line; empty lines are
    // skipped; a last line without a line end is priced too) and writes each
    // price as unsigned decimal and LF to out. Any line length is fine: the
    // input is priced as a stream. Returns false when reading or writing failed.
    bool PriceStream(std::FILE* in, std::FILE* out) const;
};

// The --help text.
extern const char* const STROKECOST_HELP;

// The whole program: argv as main gets it; returns the exit code.
int RunStrokecost(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

// The program after it has read its key-time file: prices as RunStrokecost
// with the table loaded from timeLines (the lines of argv[1]). table is the
// caller's: a caller that runs the program many times keeps one table of a
// megabyte instead of making one per run. argc is at least 2.
int RunStrokecostWith(const strs& timeLines, CStrokecost& table, int argc, const char* const* argv,
                      std::FILE* in, std::FILE* out, std::FILE* err);
