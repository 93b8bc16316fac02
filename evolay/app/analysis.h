// Analysis of how a text would be typed with a layout: keystrokes, the total
// stroke time, the shares of every finger, hand and keyboard row, and the
// shares of typical transitions between consecutive keys (hand alternation,
// same finger, a jump over the home row, a good jump, a chord on one row).
// Analyse prints the report on the memo channel.
#pragma once

#include <cstdint>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "layout/gene.h"

// Classes of a pair of consecutive keys; a pair may be in several.
enum : unsigned {
    PAIR_ALTERNATION = 1,  // the hands differ
    PAIR_SAME_FINGER = 2,  // two different keys of one finger
    PAIR_JUMP = 4,         // one hand, from the upper to the lower row or back
    PAIR_GOOD_JUMP = 8,    // a jump down that the hand makes easily
    PAIR_CHORD = 16,       // one hand, one row, not the same finger (a repeat counts)
};

// The row of an unshifted key: 0 upper, 1 home, 2 lower; -1 for any other
// character, for which "err <c>" is printed on the memo channel.
int AnalysisRow(char c);
// The classes of the pair (a, b).
unsigned PairClasses(char a, char b);

struct TAnalysisCounts {
    uint32_t strokes = 0;
    uint64_t time = 0;
    uint32_t fingerCount[8] = {};  // by finger index (even: left hand)
    uint32_t rowCount[3] = {};     // upper, home, lower
    uint32_t good = 0;             // keys b, k and m
    uint32_t pairs = 0;
    uint32_t alternation = 0, sameFinger = 0, jump = 0, goodJump = 0, chord = 0;

    // Counts one key string (its pairs do not reach into other strings).
    void AddKeys(const str& keys);
};

// Counts every line's key string under the layout, printing
// "analyzing <i>/<n>" before every 4096th line, then prints the report.
TAnalysisCounts Analyse(const Gene& layout, const strs& lines);
// The report lines of the counts (shares with a base of 0 print as 0.0).
void PrintAnalysis(const TAnalysisCounts& c);
