// Trial swaps priced by difference. The search tries many swaps of one base
// layout against a cut-off; a swap changes the price only of the entries that
// hold one of the two moved parts. CSwapPricer keeps the price of every entry
// under the base layout and answers for a trial layout what
// trial.Score(cutoff) < cutoff would answer, pricing only those entries: the
// raw time of the trial is the base's minus the old prices of those entries
// plus their new prices (finger loads likewise). The running sum of a score
// only grows, so it passes the cut-off on the way exactly when the total
// does. The trial layout is only read; its cache is not filled.
#pragma once

#include <cstdint>
#include <vector>

#include "evolay/engine/coded_pricing.h"
#include "evolay/engine/gene.h"
#include "evolay/engine/text_sample.h"

class CSwapPricer {
public:
    // What trial.Score(cutoff, samples) < cutoff gives, for a trial that
    // differs from base in the keys of at most a few parts (otherwise, and when
    // the sum would leave 64 bits, the trial is scored in full on a copy). The
    // base's prices are kept between calls and recomputed when the base
    // layout, the list or the pair times change.
    bool ScoreBelow(const Gene& base, const Gene& trial, uint64_t cutoff,
                    const CTextSample& samples);

private:
    void PrepareBase(const Gene& base, const CTextSample& samples);

    const CTextSample* mSamples = nullptr;
    uint64_t mSamplesVersion = 0;
    uint64_t mPairVersion = 0;
    const uint16_t* mStrokes = nullptr;
    bool mValid = false;
    uint8_t mBasePart2Pos[KEY_MAX] = {};
    TPartStrokes mBaseStrokes = {};
    std::vector<uint32_t> mPrice;  // price of each entry under the base
    std::vector<uint32_t> mStamp;  // entry last priced in call mCall
    uint32_t mCall = 0;
    unsigned __int128 mRaw = 0;  // the base's raw time, without wrapping
    uint32_t mLoads[8] = {};     // the base's finger loads
};
