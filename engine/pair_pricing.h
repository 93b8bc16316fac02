// How the optimizer's pair times are priced: with the measured key times and
// the fill-in (the default), or with the key-time model's estimates
// (PairEstimate=model in [Evolay]). LoadSettings loads pairTime through here;
// the fit report, --rank and the window read back which pricing was used, how
// many pairs were measured and how uncertain a score is.
#pragma once

#include <cstddef>

#include "corelib/str.h"
#include "corelib/strs.h"

class Gene;

// The ini value that turns the model on.
inline constexpr char PAIR_ESTIMATE_MODEL[] = "model";

struct TPairPricing {
    bool model = false;
    size_t keyTimeLines = 0;   // lines of the key-time file read as pairs
    size_t measuredPairs = 0;  // measured pairs of the 33 unshifted keys
    size_t modelPairs = 0;     // 33 x 33
    double meanSdLog = 0;      // the model's mean pair uncertainty (log scale)
};

// Loads pairTime from the lines of the key-time file: with the fill-in as
// LoadPairTime does (model false), or with the model fitted to the lines'
// measured pairs (estimated lines are no samples and are left out). Returns
// the lines read as pairs, as LoadPairTime counts them, in both cases.
size_t LoadPairPricing(const strs& keyTimeLines, bool model);

// The pricing of the last LoadPairPricing.
const TPairPricing& PairPricing();

// The lines a table priced like pairTime reads (the fit report's strokecost
// table): the key-time file's lines under the fill-in, the model's pricing
// lines under the model.
const strs& PricingLines();

// One line for the user: which pricing, how many pairs measured, and with the
// model the mean uncertainty of a pair time, plainly saying when few pairs
// were measured.
str PricingText();

// How uncertain the layout's score is under the model: the standard deviation
// of its score over `draws` draws of the pair times from the model's
// uncertainty, in % of its score; 0 under the fill-in. pairTime is the same
// afterwards; the layout's cached score is recomputed.
double ScoreUncertaintyPercent(Gene& layout, int draws = 8);
