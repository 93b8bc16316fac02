/*
 * Turns the window driver's state and the track bar into the status bar's fields. Sample must be
 * called at every status update with the millisecond clock. It keeps the previous sample's time,
 * step count and running flag. From them it adds searched time to the driver's mRunSeconds and
 * computes the step rate. TScoreHistory::Note takes each resulting status and keeps one chart
 * point per generation.
 */
#include "evolay/app/run_status.h"

#include <cmath>

#include "engine/pair_pricing.h"

TRunStatus TRunStatusMeter::Sample(CWindowDriver& driver, const TRunControl& run, uint32_t nowMs) {
    const uint64_t steps = driver.Steps();
    const bool running = run.Position() > 0 && !run.Held();
    if (mHasLast) {
        const uint32_t dt = nowMs - mLastMs;
        // The interval counts only if the search was already running at the previous sample, so a
        // run started at 3000 ms adds 2.5 s by the 5500 ms sample.
        if (mWasRunning) driver.mRunSeconds += dt / 1000.0;
        // The rate of the steps since the last sample; kept while no time passed.
        if (!running)
            mRate = 0;
        else if (dt > 0)
            mRate = static_cast<double>(steps - mLastSteps) * 1000.0 / dt;
    }
    mHasLast = true;
    mWasRunning = running;
    mLastMs = nowMs;
    mLastSteps = steps;

    TRunStatus s;
    s.running = running;
    s.held = run.Position() > 0 && run.Held();
    s.neverStarted = steps == 0 && !running;
    s.powerPercent = run.Position() * 100 / BAR_MAX;
    s.year = driver.mYear;
    s.state = driver.mState;
    s.hasProgress = driver.mState == ST_INIT || driver.mState == ST_IMPROVE ||
                    driver.mState == ST_DUPCHECK || driver.mState == ST_CHILDREN;
    s.progress = driver.mData[0] < GENE_MAX ? driver.mData[0] : GENE_MAX;
    s.bestAlive = driver.mBest.alive;
    if (s.bestAlive) {
        s.bestScore = driver.mBest.score;
        // A loaded run whose year is below the best's birth gets age 0, not an unsigned wrap.
        s.bestAge = driver.mYear >= driver.mBest.birth ? driver.mYear - driver.mBest.birth : 0;
    }
    s.stepsPerSecond = mRate;
    s.runSeconds = driver.mRunSeconds;
    s.seed = driver.mSeed;
    const TPairPricing& pricing = PairPricing();
    s.pricingModel = pricing.model;
    s.measuredPairs = pricing.measuredPairs;
    s.modelPairs = pricing.modelPairs;
    // The mean log deviation as a percent: a meanSdLog of 0.1 gives about 10.5.
    s.pairUncertaintyPercent = pricing.model ? (std::exp(pricing.meanSdLog) - 1) * 100 : 0;
    return s;
}

bool IsLayoutProgressLine(std::string_view line) {
    // "12:34:56 St2InitIn 17" and "12:34:56 [3] 突然変異 5"
    return line.find(" St2InitIn ") != std::string_view::npos ||
           line.find("] 突然変異 ") != std::string_view::npos;
}

void TScoreHistory::Note(const TRunStatus& status) {
    // Checked before bestAlive, so a new run clears the history even before it has a best.
    if (!mPoints.empty() && status.year < mPoints.back().year) mPoints.clear();
    if (!status.bestAlive) return;
    if (!mPoints.empty() && mPoints.back().year == status.year &&
        mPoints.back().score == status.bestScore)
        return;
    // The same year with a new score replaces its point, so each generation keeps only its latest
    // best.
    if (!mPoints.empty() && mPoints.back().year == status.year)
        mPoints.back() = {status.year, status.bestScore, status.runSeconds};
    else
        mPoints.push_back({status.year, status.bestScore, status.runSeconds});
}
