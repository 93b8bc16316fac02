// Trial swaps priced by difference. The search tries many swaps of one base
// layout against a cut-off; a swap changes the price only of the entries that
// hold one of the moved parts. CSwapPricer keeps the base layout's raw time
// and finger loads and answers for a trial layout what
// trial.Score(cutoff) < cutoff would answer: the entries of one or two parts
// are summed by part and part pair (CTextSample::Links), so the moved parts
// cost one row and one column of those sums with prices looked up by key
// position; the longer entries that hold a moved part are priced again
// against their kept base price. The running sum of a score only grows, so it
// passes the cut-off on the way exactly when the total does.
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
    // the sum would leave 64 bits, the trial is scored in full on a copy). When
    // the answer is true the trial's cache holds its full score, penalty and
    // finger loads, as trial.Score(NO_CUTOFF, samples) stores them; when it is
    // false the trial is left as it was. The base's prices are kept between
    // calls: a new base that differs from the last one in a few parts is
    // brought up to date by difference, other changes of the base layout, the
    // list or the pair times price it afresh.
    bool ScoreBelow(const Gene& base, Gene& trial, uint64_t cutoff, const CTextSample& samples);
    // What layout.Score(NO_CUTOFF, samples) returns and stores. The layout
    // becomes the kept base, so one that differs from the last base in a few
    // parts is priced by difference.
    uint64_t Score(Gene& layout, const CTextSample& samples);

private:
    static constexpr unsigned MOVED_MAX = 4;  // changed parts beyond this are scored in full

    void PrepareBase(const Gene& base, const CTextSample& samples);
    // The parts whose key differs between the kept base and layout, in part
    // order; false when there are more than MOVED_MAX.
    bool MovedParts(const Gene& layout, unsigned moved[MOVED_MAX], unsigned& count) const;
    // The change of the raw time from the kept base to layout, which differs
    // from it in the moved parts; loads (the base's on entry) become the
    // layout's. With commit the kept prices and strokes become the layout's.
    __int128 Change(const Gene& layout, const unsigned* moved, unsigned movedCount,
                    uint32_t loads[8], bool commit);
    // The same, summed in Sum: int64_t when the list's counts are small
    // enough that no sum of the changes can leave it, else __int128. With a
    // cutoff below NO_CUTOFF the longer entries are first bounded: when the
    // trial's score is certain to reach the cut-off whatever their new
    // prices, stops early and sets *reached.
    template <class Sum>
    Sum ChangeIn(const Gene& layout, const unsigned* moved, unsigned movedCount, uint32_t loads[8],
                 bool commit, uint64_t cutoff, bool* reached);
    // The trial's score reaches cutoff for every raw time from low to high.
    // Keeps FingerMisses(loads) in mTrialMisses when it computes it.
    bool SureToReach(unsigned __int128 low, unsigned __int128 high, const uint32_t loads[8],
                     uint64_t cutoff);

    const CTextSample* mSamples = nullptr;
    const TPricingTables* mTables = nullptr;
    uint64_t mSamplesVersion = 0;
    uint64_t mPairVersion = 0;
    const uint16_t* mStrokes = nullptr;
    bool mValid = false;
    bool mNarrow = false;  // the changes are summed in 64 bits
    uint8_t mBasePart2Pos[KEY_MAX] = {};
    TPartStrokes mBaseStrokes = {};
    std::vector<uint32_t> mPrice;    // price of each entry of three or more parts under the base
    std::vector<uint32_t> mTouched;  // the longer entries that hold a moved part
    // When mBounded, every price of a longer entry is at most mHigh and, in
    // four or more strokes, at least its pair chain.
    std::vector<uint32_t> mHigh;
    bool mBounded = false;
    std::vector<uint32_t> mStamp;  // entry last priced in call mCall
    uint32_t mCall = 0;
    unsigned __int128 mRaw = 0;  // the base's raw time, without wrapping
    uint32_t mLoads[8] = {};     // the base's finger loads
    uint64_t mTrialMisses = 0;   // FingerMisses of the trial's loads, when known
    bool mTrialMissesKnown = false;
};
