// tapjoin: merges two key-time files into a third. Pairs only one file has
// are taken over; for a pair both have with different data the entry with
// more samples wins (count and total together), file 1 on equal counts.
// With --sum the two entries of such a pair are added instead, for joining
// the samples of two measuring sessions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"

// One pair's data: samples, then total ms (signed 32-bit).
struct TTapclock {
    int32_t count = 0;
    int32_t total = 0;
};

// Pair text (first key, second key) -> data, in byte order of the text.
using TJoinTable = std::map<str, TTapclock>;

// The "%c%c %d %d" lines of a key-time file; the first line for a pair wins.
// Lines that do not read, or whose numbers do not fit 32 bits signed, are
// skipped.
TJoinTable ReadJoinTable(const strs& lines);

// Table 1 with table 2's entries merged in.
TJoinTable MergeJoinTables(const TJoinTable& table1, const TJoinTable& table2);

// Table 1 with table 2's entries added: a pair both tables have gets the sum
// of the counts and the sum of the totals. A sum that does not fit 32 bits
// signed has count and total halved together (rounded to nearest) until both
// fit, which keeps the mean time; each such pair text is added to clipped.
TJoinTable SumJoinTables(const TJoinTable& table1, const TJoinTable& table2,
                         std::vector<str>* clipped = nullptr);

// The output file's text: "%s %d %d" per entry in table order, CR LF ends.
str JoinText(const TJoinTable& table);

// The --help text.
extern const char* const TAPJOIN_HELP;

// The whole program: argv as main gets it ("--sum" may come first); messages
// go to err; returns the exit code.
int RunTapjoin(int argc, const char* const* argv, std::FILE* err);
