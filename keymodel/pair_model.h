// The key-pair time model: estimates the time of every ordered pair of the 33
// unshifted keys, with an uncertainty, from whatever pairs were measured.
//
// It is fitted on a log scale. A pair's log time is the sum of an overall
// level, a speed of its first key, a speed of its second key, an effect of its
// finger pair and the effects of its kinds (other hand, same finger, same key
// again, row jumps of one and two rows, inward and outward rolls, scissors),
// plus a deviation of the pair itself. Every effect is shrunk toward the
// population prior below, by as much as the measured pairs leave it unknown, so
// that few measured pairs give the prior back and many give the typist's own
// effects. A measured pair's own estimate is its measured mean pulled toward
// the model by how few samples it has: one lucky sample moves it little, many
// samples make it the measured mean.
//
// The prior ships with the program and comes from our own model of fingers:
// about 200 ms a pair; the little and ring fingers, the top and bottom rows and
// the stretched inner (and outer little-finger) columns slower; a second
// stroke of the same finger on another key much slower (+35 %), the other hand
// faster (-10 %), row jumps and scissors slower, inward rolls a little faster
// than outward ones. Its numbers are the table in pair_model.cpp.
//
// Pairs of other keys (the shifted keys, the start times) are outside the
// model: Estimate answers their measured mean without uncertainty.
#pragma once

#include <cstdint>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "pairtable/pair_table.h"

// The pairs with their samples, by pair key (keytime/pair_key.h): the drill's
// table (CPairTable::Table()) or a key-time file read by ReadPairSamples.
using TPairSamples = CPairTable::TTable;

// The model's noise: the log-scale spread of one sample around its pair's true
// time, and the prior spread of a pair around the model (re-estimated from the
// residuals when enough pairs are measured).
struct TModelNoise {
    double sampleSd = 0.25;
    double pairSd = 0.10;
};

// A pair's estimate: ms the estimated time, sdLog its uncertainty as the
// standard deviation of the log time (0.1 is about +-10 %); count and
// measuredMs the samples and their mean when the pair was measured.
struct TPairEstimate {
    double ms = 0;
    double sdLog = 0;
    uint64_t count = 0;
    double measuredMs = 0;
    bool Measured() const { return count > 0; }
};

// One fitted effect on the log scale (exp(value) is its factor), with its
// prior mean and its posterior standard deviation.
struct TModelEffect {
    str name;
    double value = 0;
    double prior = 0;
    double sd = 0;
};

// Cross-validation on held-out measured pairs: each fold's pairs predicted by a
// fit without them. rmsLog the root mean square log error (about the relative
// error), meanAbsPercent the mean absolute error in % of the measured mean,
// noiseLog the part of rmsLog the held-out pairs' own sample noise explains.
// pairs 0 when too few pairs were measured to hold some out (fewer than 10).
struct TCrossValidation {
    size_t pairs = 0;
    int folds = 0;
    double rmsLog = 0;
    double meanAbsPercent = 0;
    double noiseLog = 0;
};

inline constexpr int MODEL_KEYS = 33;

class CPairModel {
public:
    explicit CPairModel(TModelNoise noise = {});

    // Fits the model to the measured pairs (count > 0) of samples; the table
    // may be empty (the estimates are the prior's then). The samples are kept
    // for Estimate, CrossValidate and PricingLines.
    void Fit(const TPairSamples& samples);

    // The 33 keys the model covers, in key order.
    static const str& Keys();
    static bool Covers(unsigned char key);

    // The estimate of a pair. A pair of keys outside the model answers its
    // measured mean (ms 0 when not measured) with sdLog 0.
    TPairEstimate Estimate(unsigned char first, unsigned char second) const;

    // The measured pairs of the model's keys and their samples.
    size_t MeasuredPairs() const { return mMeasuredPairs; }
    uint64_t MeasuredSamples() const { return mMeasuredSamples; }
    // The fitted pair spread (TModelNoise::pairSd after the fit).
    double PairSd() const { return mPairSd; }
    const TModelNoise& Noise() const { return mNoise; }

    // Every effect in a fixed order: level, first keys, second keys, finger
    // pairs, kinds.
    std::vector<TModelEffect> Effects() const;

    // k-fold cross-validation of the fitted samples (pairs shuffled with seed).
    TCrossValidation CrossValidate(int folds = 5, uint32_t seed = 1) const;

    // The mean of the pairs' sdLog over the 33 x 33 pairs.
    double MeanSdLog() const;

    // Lines to price with (keytime's LoadPairTime / CKeyStringTable::Load read
    // them): each of the 33 x 33 pairs as "<a><b> 1 <estimate ms>", and every
    // measured pair of other keys as its measured line. Not for a file: these
    // lines would read back as samples (FillLines is for files).
    strs PricingLines() const;

    // The lines of a complete key-time file: every measured pair as measured
    // (its count and total unchanged), every pair of the model's keys that was
    // not measured as an estimated line (key_time_file.h), in pair-key order.
    strs FillLines() const;

    // A draw of every model pair's time from the model's uncertainty (shared
    // effects and pairs' own deviations), in ms, indexed [first][second] by
    // position in Keys(): for searches that must see what the times may be.
    std::vector<double> Draw(uint64_t seed) const;

private:
    struct TRow {
        int first;  // positions in Keys()
        int second;
        double y;      // log of the measured mean
        double count;  // samples
    };
    struct TSolution {
        std::vector<double> beta;
        std::vector<double> cov;  // P x P, row-major
        double pairSd = 0;
    };
    TSolution Solve(const std::vector<TRow>& rows, bool withCov) const;
    double Mean(const TSolution& s, int a, int b) const;

    TModelNoise mNoise;
    TPairSamples mSamples;
    TSolution mSolution;
    std::vector<double> mCovFactor;  // Cholesky factor of mSolution.cov, for Draw
    double mPairSd = 0;
    size_t mMeasuredPairs = 0;
    uint64_t mMeasuredSamples = 0;
    std::vector<TRow> mRows;
    std::vector<TPairEstimate> mEstimate;  // MODEL_KEYS x MODEL_KEYS
};

// The pairs of a key-time file's lines as the drill's table reads them
// ("%c%c %Ld %Ld" lines, the first line for a pair wins); an estimated line
// reads as an unmeasured pair (count and total 0).
TPairSamples ReadPairSamples(const strs& lines);
