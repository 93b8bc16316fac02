#include "evolay/engine/swap_pricer.h"

#include <cstring>

#include "keytime/pair_time.h"

namespace {

// Changed parts beyond this many are scored in full.
constexpr unsigned MOVED_MAX = 4;

bool ScoreCopyBelow(const Gene& trial, uint64_t cutoff, const CTextSample& samples) {
    Gene copy = trial;
    return copy.Score(cutoff, samples) < cutoff;
}

}  // namespace

void CSwapPricer::PrepareBase(const Gene& base, const CTextSample& samples) {
    const TPricingTables& t = PricingTables();
    if (mValid && mSamples == &samples && mSamplesVersion == samples.Version() &&
        mPairVersion == pairTimeVersion && mStrokes == t.strokes &&
        std::memcmp(mBasePart2Pos, base.part2pos, KEY_MAX) == 0)
        return;
    TPartStrokes& m = mBaseStrokes;
    BuildPartStrokes(base, m);
    const auto& coded = samples.Coded();
    const uint8_t* parts = samples.Parts().data();
    mPrice.resize(coded.size());
    if (mStamp.size() != coded.size()) {
        mStamp.assign(coded.size(), 0);
        mCall = 0;
    }
    mRaw = 0;
    std::memset(mLoads, 0, sizeof mLoads);
    for (size_t i = 0; i < coded.size(); ++i) {
        const CTextSample::CodedEntry& e = coded[i];
        mPrice[i] = PriceParts(t, m, parts + e.start, e.length);
        mRaw += uint64_t(mPrice[i]) * e.count;
        if (e.single) AddFingerLoads(t, m, parts + e.start, e.length, e.count, mLoads);
    }
    mSamples = &samples;
    mSamplesVersion = samples.Version();
    mPairVersion = pairTimeVersion;
    mStrokes = t.strokes;
    std::memcpy(mBasePart2Pos, base.part2pos, KEY_MAX);
    mValid = true;
}

bool CSwapPricer::ScoreBelow(const Gene& base, const Gene& trial, uint64_t cutoff,
                             const CTextSample& samples) {
    // The cases Score answers without summing.
    if (!trial.alive) return NO_CUTOFF < cutoff;
    if (trial.score != 0) return trial.score < cutoff;
    if (samples.empty() || !base.alive) return ScoreCopyBelow(trial, cutoff, samples);

    unsigned moved[MOVED_MAX];
    unsigned movedCount = 0;
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) {
        if (base.part2pos[p] == trial.part2pos[p]) continue;
        if (movedCount == MOVED_MAX) return ScoreCopyBelow(trial, cutoff, samples);
        moved[movedCount++] = p;
    }

    PrepareBase(base, samples);
    const TPricingTables& t = PricingTables();
    // Only the moved parts have other strokes in the trial.
    const TPartStrokes& oldStrokes = mBaseStrokes;
    TPartStrokes newStrokes = mBaseStrokes;
    for (unsigned j = 0; j < movedCount; ++j) SetPartStrokes(trial, moved[j], newStrokes);

    if (++mCall == 0) {  // the stamps wrapped: start them afresh
        std::memset(mStamp.data(), 0, mStamp.size() * sizeof mStamp[0]);
        mCall = 1;
    }
    const auto& coded = samples.Coded();
    const uint8_t* parts = samples.Parts().data();
    unsigned __int128 raw = mRaw;
    uint32_t loads[8];
    std::memcpy(loads, mLoads, sizeof loads);
    for (unsigned j = 0; j < movedCount; ++j) {
        for (uint32_t i : samples.EntriesWith(moved[j])) {
            if (mStamp[i] == mCall) continue;
            mStamp[i] = mCall;
            const CTextSample::CodedEntry& e = coded[i];
            const uint8_t* ep = parts + e.start;
            const uint32_t price = PriceParts(t, newStrokes, ep, e.length);
            raw = raw - uint64_t(mPrice[i]) * e.count + uint64_t(price) * e.count;
            if (e.single) {
                // Loads wrap like the summed ones: taking the old share back and
                // adding the new one leaves the same 32-bit values.
                AddFingerLoads(t, oldStrokes, ep, e.length, uint32_t(0) - e.count, loads);
                AddFingerLoads(t, newStrokes, ep, e.length, e.count, loads);
            }
        }
    }
    if (raw >> 64) return ScoreCopyBelow(trial, cutoff, samples);
    const uint64_t total = static_cast<uint64_t>(raw);
    // Score stops (not below) as soon as the running sum passes the cut-off;
    // with no wrap that happens exactly when the total does.
    if (total > cutoff) return false;
    uint64_t penalty = 0;
    return Gene::FingerPenalty(total, loads, penalty) < cutoff;
}
