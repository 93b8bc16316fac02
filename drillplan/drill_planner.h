// The drill planner: which key pairs to drill next so that the layout search
// learns most about which layout is best, not about the table as a whole.
//
// From the measured pairs it fits the key-pair model (keymodel/pair_model.h)
// and searches a few candidate layouts: one on the model's estimates, others
// from it on draws from the model's uncertainty, so that the candidates
// differ where the times are uncertain. Each candidate's score is nearly a sum
// over key pairs of (how often the candidate strokes the pair) x (the pair's
// time); draws of all pair times at once tell how surely the best candidate
// beats each other one. A pair is worth drilling by how much three more
// samples of it would narrow the score differences of the close contests;
// pairs on which no candidate differs are worth nothing. A pair may come again
// when it is still worth most after the drills planned before it.
//
// From an empty or thin table the first drills pin down the model's effects:
// every key as the first and as the second key of a pair, every kind of pair
// a few times (other hand, the same key again, the same finger, inward and
// outward rolls, row jumps, scissors), the pairs that the candidates use most
// first.
//
// Prices with the global pair times while it works and puts them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drillplan/candidate_search.h"
#include "engine/text_sample.h"
#include "keymodel/pair_model.h"
#include "layout/gene.h"

struct TPlanOptions {
    uint64_t seed = 1;
    unsigned draws = 5;                    // candidates searched on draws from the model
    unsigned judgeDraws = 40;              // draws that judge the candidates against each other
    double drawSpread = 2;                 // the candidates' draws deviate this many times as far
    TCandidateSearch search{3, 8, 4};      // on the model's estimates
    TCandidateSearch drawSearch{1, 3, 4};  // on a draw, from the best so far
    // The best layout is settled when what it may still lose to another
    // candidate is expected to be below this share of its score.
    double enoughLoss = 0.001;
    // ... and one standard deviation of its score below this share.
    double enoughSd = 0.005;
    // Drills already queued but not yet taken (two key characters each): the
    // plan counts them as taken, as if their samples were in, and continues
    // after them.
    std::vector<std::string> queued;
    // Plans no drill once the layout is settled; false plans n drills anyway
    // (the benchmark compares equal numbers of drills).
    bool stopWhenSettled = true;
};

struct TDrillPlan {
    // The drills, two key characters each, in the order to take them.
    std::vector<std::string> drills;
    // How many of them pin down the model's effects (they come first).
    size_t settingDrills = 0;
    size_t measuredPairs = 0;
    // One standard deviation of the best layout's score, in % of the score,
    // from the model's uncertainty.
    double scoreSdPercent = 0;
    // What the best layout is expected to lose to a better candidate, in %
    // of its score, that more drilling could reveal.
    double expectedLossPercent = 0;
    // More drilling would no longer change the layout: every key and kind of
    // pair is measured and the expected loss and the score's uncertainty are
    // below the options' bounds, or every pair is measured (a full drill).
    bool enough = false;
    size_t candidates = 0;
    Gene best{};
};

// Plans n drills (none when the layout is settled and the options say to
// stop then).
TDrillPlan PlanDrills(const CTextSample& samples, const TPairSamples& measured, unsigned n,
                      const TPlanOptions& options = {});

// One line for the typist on how well the best layout's score is known.
std::string PlanStatus(const TDrillPlan& plan);
