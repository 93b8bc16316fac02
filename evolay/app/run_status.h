// What the Evolay window's status bar shows, from the run's state: running
// or paused, the power, the generation and its phase with the progress in
// it, the best score and its age in generations, the steps per second and
// the running time, the seed; and whether the run has not been started yet
// (the window then shows how to start it). The window words these fields in
// its language. Also the memo filter that hides the per-layout progress
// lines, so that the records and new bests stand out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "corelib/str.h"
#include "evolay/app/run_control.h"
#include "evolay/app/window_driver.h"

struct TRunStatus {
    bool running = false;
    bool held = false;         // the search waits while a command's dialog is open
    bool neverStarted = true;  // no slice has run since the window opened
    int powerPercent = 0;
    uint32_t year = 0;
    uint32_t state = ST_START;
    bool hasProgress = false;  // the phase goes through the population
    uint32_t progress = 0;     // layouts done in the phase, 0..GENE_MAX
    bool bestAlive = false;
    uint64_t bestScore = 0;
    uint32_t bestAge = 0;  // generations since the best was born
    double stepsPerSecond = 0;
    double runSeconds = 0;  // time this run searched since it was started or opened
    uint32_t seed = 0;
    bool clockSeed = false;  // the seed came from the clock: the text given was not a number
    str seedText;            // that text
    // The pricing of the loaded settings (evolay/engine/pair_pricing.h).
    bool pricingModel = false;
    size_t measuredPairs = 0;
    size_t modelPairs = 0;
    double pairUncertaintyPercent = 0;  // the model's mean, 0 under the fill-in
};

// Samples the run from time to time (every status bar update) and keeps
// what the rate needs. The running time is the driver's own (mRunSeconds):
// the time while searching is added to it, so that a new run starts at 0
// and a loaded or resumed one goes on from the time its file holds.
class TRunStatusMeter {
public:
    // nowMs: formlib's millisecond clock.
    TRunStatus Sample(CWindowDriver& driver, const TRunControl& run, uint32_t nowMs);

private:
    bool mHasLast = false;
    bool mWasRunning = false;
    uint32_t mLastMs = 0;
    uint64_t mLastSteps = 0;
    double mRate = 0;
};

// The best score over the generations (and the running time) of the run
// shown, for the score chart: a point whenever the generation or the best
// score changes. A generation below the last one (New or Open) starts the
// history again.
struct TScorePoint {
    uint32_t year = 0;
    uint64_t score = 0;
    double runSeconds = 0;
};

class TScoreHistory {
public:
    void Note(const TRunStatus& status);
    const std::vector<TScorePoint>& Points() const { return mPoints; }

private:
    std::vector<TScorePoint> mPoints;
};

// True for a memo line that reports the progress of one layout (a random
// layout made, a child mutated): what the memo filter hides.
bool IsLayoutProgressLine(std::string_view line);
