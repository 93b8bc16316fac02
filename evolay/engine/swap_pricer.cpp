#include "evolay/engine/swap_pricer.h"

#include <algorithm>
#include <cstring>

#include "keytime/pair_time.h"

namespace {

// Scores a copy of trial; when it is below the cut-off its score is complete
// and goes to trial's cache.
bool ScoreCopyBelow(Gene& trial, uint64_t cutoff, const CTextSample& samples) {
    Gene copy = trial;
    if (copy.Score(cutoff, samples) >= cutoff) return false;
    trial.score = copy.score;
    trial.penalty = copy.penalty;
    std::memcpy(trial.finger, copy.finger, sizeof trial.finger);
    return true;
}

// Stores the full score of raw and loads in g's cache, as Score does.
uint64_t StoreScore(Gene& g, uint64_t raw, const uint32_t loads[8]) {
    std::memcpy(g.finger, loads, sizeof g.finger);
    g.score = Gene::FingerPenalty(raw, loads, g.penalty);
    return g.score;
}

// count x (now - was) without wrapping in Sum.
template <class Sum>
inline Sum Weighted(uint64_t count, uint32_t now, uint32_t was) {
    return static_cast<Sum>(count) * (int64_t(now) - int64_t(was));
}

}  // namespace

bool CSwapPricer::MovedParts(const Gene& layout, unsigned moved[MOVED_MAX], unsigned& count) const {
    count = 0;
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) {
        if (mBasePart2Pos[p] == layout.part2pos[p]) continue;
        if (count == MOVED_MAX) return false;
        moved[count++] = p;
    }
    return true;
}

void CSwapPricer::PrepareBase(const Gene& base, const CTextSample& samples) {
    const TPricingTables& t = PricingTables();
    if (mValid && mSamples == &samples && mSamplesVersion == samples.Version() &&
        mPairVersion == pairTimeVersion && mStrokes == t.strokes) {
        unsigned moved[MOVED_MAX];
        unsigned movedCount = 0;
        if (MovedParts(base, moved, movedCount)) {
            if (movedCount != 0) {
                mRaw += Change(base, moved, movedCount, mLoads, true);
                std::memcpy(mBasePart2Pos, base.part2pos, KEY_MAX);
            }
            return;
        }
    }
    mTables = &t;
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
    // Price bounds of the longer entries. With every pair present, four or
    // more strokes cost at least their pair chain (PairChain: the roll
    // correction only adds) and at most the greatest time each (it never
    // raises a step above the direct pair it compares with), as long as no
    // sum wraps: a step's three chained times and the longest entry's strokes
    // stay in 32 bits. A part has one or two strokes; three strokes come
    // from the stroke table and are looked up.
    uint32_t longest = 0;
    for (const CTextSample::CodedEntry& e : coded) longest = std::max(longest, e.length);
    mBounded = t.complete && uint64_t(t.maxTime) * 2 * std::max(longest, 3u) < (uint64_t(1) << 32);
    mHigh.assign(coded.size(), 0);
    for (size_t i = 0; mBounded && i < coded.size(); ++i) {
        const uint32_t n = coded[i].length;
        if (n >= 3) mHigh[i] = std::max(2 * n * t.maxTime, t.mostThree);
    }
    // Each sum of a change (of the moved parts' rows and columns, of the
    // longer entries' new prices, old prices and bounds) is below 4 x the
    // total count x 2^32 in size, so with a total count below 2^27 they all
    // stay far inside 64 bits.
    mNarrow = samples.TotalCount() < (uint64_t(1) << 27);
    mSamples = &samples;
    mSamplesVersion = samples.Version();
    mPairVersion = pairTimeVersion;
    mStrokes = t.strokes;
    std::memcpy(mBasePart2Pos, base.part2pos, KEY_MAX);
    mValid = true;
}

__int128 CSwapPricer::Change(const Gene& layout, const unsigned* moved, unsigned movedCount,
                             uint32_t loads[8], bool commit) {
    if (mNarrow)
        return ChangeIn<int64_t>(layout, moved, movedCount, loads, commit, NO_CUTOFF, nullptr);
    return ChangeIn<__int128>(layout, moved, movedCount, loads, commit, NO_CUTOFF, nullptr);
}

bool CSwapPricer::SureToReach(unsigned __int128 low, unsigned __int128 high,
                              const uint32_t loads[8], uint64_t cutoff) {
    // A raw time that stays in 64 bits passes the cut-off on the way.
    if ((high >> 64) != 0) return false;
    if (low > cutoff) return true;
    // The score grows with the raw time as long as the penalty's product
    // stays in 64 bits.
    const uint64_t misses = mTrialMisses = FingerMisses(loads);
    mTrialMissesKnown = true;
    if (((static_cast<unsigned __int128>(misses) * high) >> 64) != 0) return false;
    const uint64_t raw = static_cast<uint64_t>(low);
    const unsigned __int128 score =
        static_cast<unsigned __int128>(raw) + misses * raw / PenaltyDenominator();
    return score >= cutoff;
}

template <class Sum>
Sum CSwapPricer::ChangeIn(const Gene& layout, const unsigned* moved, unsigned movedCount,
                          uint32_t loads[8], bool commit, uint64_t cutoff, bool* reached) {
    const TPricingTables& t = *mTables;
    const CTextSample& samples = *mSamples;
    const uint8_t* was = mBasePart2Pos;
    const uint8_t* now = layout.part2pos;
    const uint32_t* two = t.twoPrice;
    Sum change = 0;
    TPartStrokes newStrokes = mBaseStrokes;
    for (unsigned j = 0; j < movedCount; ++j) {
        const unsigned p = moved[j];
        SetPartStrokes(layout, p, newStrokes);
        const unsigned a = was[p], b = now[p];
        change += Weighted<Sum>(samples.OnePartCount(p), t.onePrice[b], t.onePrice[a]);
        if (const uint32_t load = samples.SingleLoad(p)) {
            // Loads wrap like the summed ones: taking the old share back and
            // adding the new one leaves the same 32-bit values.
            const uint8_t from = static_cast<uint8_t>(a), to = static_cast<uint8_t>(b);
            AddFingerLoads(t, t.keyStrokes, &from, 1, uint32_t(0) - load, loads);
            AddFingerLoads(t, t.keyStrokes, &to, 1, load, loads);
        }
        for (const CTextSample::PartLink& link : samples.Links(p)) {
            const unsigned q = link.other;
            // A pair of two moved parts is counted with the first of them.
            if (q < p && was[q] != now[q]) continue;
            const unsigned qa = was[q], qb = now[q];
            change += Weighted<Sum>(link.forward, two[b * KEY_MAX + qb], two[a * KEY_MAX + qa]);
            if (link.backward != 0)
                change +=
                    Weighted<Sum>(link.backward, two[qb * KEY_MAX + b], two[qa * KEY_MAX + a]);
        }
    }

    // The longer entries that hold a moved part, each once, with their old
    // prices and the bounds of their new ones.
    if (++mCall == 0) {  // the stamps wrapped: start them afresh
        std::memset(mStamp.data(), 0, mStamp.size() * sizeof mStamp[0]);
        mCall = 1;
    }
    const auto& coded = samples.Coded();
    mTouched.clear();
    Sum old = 0, least = 0, most = 0;
    for (unsigned j = 0; j < movedCount; ++j) {
        for (uint32_t i : samples.LongEntriesWith(moved[j])) {
            if (mStamp[i] == mCall) continue;
            mStamp[i] = mCall;
            mTouched.push_back(i);
            const CTextSample::CodedEntry& e = coded[i];
            old += static_cast<Sum>(e.count) * mPrice[i];
        }
    }
    if (reached && mBounded) {
        const uint8_t* parts = samples.Parts().data();
        for (uint32_t i : mTouched) {
            const CTextSample::CodedEntry& e = coded[i];
            const uint8_t* ep = parts + e.start;
            unsigned strokes = 0;
            for (uint32_t j = 0; j < e.length && strokes <= 3; ++j)
                strokes += newStrokes.count[ep[j]];
            const uint32_t low = strokes <= 3 ? PriceParts(t, newStrokes, ep, e.length)
                                              : PairChain(t, now, ep, e.length);
            least += static_cast<Sum>(e.count) * low;
            most += static_cast<Sum>(e.count) * mHigh[i];
        }
        const __int128 rest = static_cast<__int128>(mRaw) + change - old;
        if (SureToReach(rest + least, rest + most, loads, cutoff)) {
            *reached = true;
            return change;
        }
    }
    const uint8_t* parts = samples.Parts().data();
    for (uint32_t i : mTouched) {
        const CTextSample::CodedEntry& e = coded[i];
        const uint32_t price = PriceParts(t, newStrokes, parts + e.start, e.length);
        change += Weighted<Sum>(e.count, price, mPrice[i]);
        if (commit) mPrice[i] = price;
    }
    if (commit) mBaseStrokes = newStrokes;
    return change;
}

bool CSwapPricer::ScoreBelow(const Gene& base, Gene& trial, uint64_t cutoff,
                             const CTextSample& samples) {
    // The cases Score answers without summing.
    if (!trial.alive) return NO_CUTOFF < cutoff;
    if (trial.score != 0) return trial.score < cutoff;
    if (samples.empty() || !base.alive) return ScoreCopyBelow(trial, cutoff, samples);

    PrepareBase(base, samples);
    unsigned moved[MOVED_MAX];
    unsigned movedCount = 0;
    if (!MovedParts(trial, moved, movedCount)) return ScoreCopyBelow(trial, cutoff, samples);
    uint32_t loads[8];
    std::memcpy(loads, mLoads, sizeof loads);
    bool reached = false;
    mTrialMissesKnown = false;
    const __int128 change =
        mNarrow ? ChangeIn<int64_t>(trial, moved, movedCount, loads, false, cutoff, &reached)
                : ChangeIn<__int128>(trial, moved, movedCount, loads, false, cutoff, &reached);
    if (reached) return false;
    const __int128 raw = static_cast<__int128>(mRaw) + change;
    if (raw < 0 || (raw >> 64) != 0) return ScoreCopyBelow(trial, cutoff, samples);
    const uint64_t total = static_cast<uint64_t>(raw);
    // Score stops (not below) as soon as the running sum passes the cut-off;
    // with no wrap that happens exactly when the total does.
    if (total > cutoff) return false;
    // The finger loads are the trial's already when the bounds were tried.
    const uint64_t misses = mTrialMissesKnown ? mTrialMisses : FingerMisses(loads);
    const uint64_t penalty = misses * total / PenaltyDenominator();
    if (total + penalty >= cutoff) return false;
    trial.score = total + penalty;
    trial.penalty = penalty;
    std::memcpy(trial.finger, loads, sizeof trial.finger);
    return true;
}

uint64_t CSwapPricer::Score(Gene& layout, const CTextSample& samples) {
    if (!layout.alive || layout.score != 0 || samples.empty())
        return layout.Score(NO_CUTOFF, samples);
    PrepareBase(layout, samples);
    if ((mRaw >> 64) != 0) return layout.Score(NO_CUTOFF, samples);
    return StoreScore(layout, static_cast<uint64_t>(mRaw), mLoads);
}
