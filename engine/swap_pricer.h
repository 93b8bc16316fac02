// Trial swaps priced by difference. The search tries many swaps of one base
// layout against a cut-off; a swap changes the price only of the entries that
// hold one of the moved parts. CSwapPricer keeps the base layout's raw time
// and finger loads and answers for a trial layout what
// trial.Score(cutoff) < cutoff would answer. The entries of one or two parts
// are kept as the summed price of each part on each key with the other parts
// where the base has them, so the moved parts cost a few lookups; the longer
// entries that hold a moved part are priced again against their kept base
// price, with complete pair times from the step rule's kept states: only the
// strokes from the first moved part to three strokes past the last one are
// stepped. The running sum of a score only grows, so it passes the cut-off on
// the way exactly when the total does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/coded_pricing.h"
#include "engine/text_sample.h"
#include "layout/gene.h"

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
    static constexpr __int128 NO_LIMIT = ~(static_cast<unsigned __int128>(1) << 127);

    void PrepareBase(const Gene& base, const CTextSample& samples);
    // The parts whose key differs between the kept base and layout, in part
    // order; false when there are more than MOVED_MAX.
    bool MovedParts(const Gene& layout, unsigned moved[MOVED_MAX], unsigned& count) const;
    // The change of the raw time from the kept base to layout, which differs
    // from it in the moved parts; loads (the base's on entry) become the
    // layout's. With commit the kept prices, strokes and states become the
    // layout's. Without commit, a change that is sure to be above limit may
    // be answered by a lower bound of it that is above limit.
    __int128 Change(const Gene& layout, const unsigned* moved, unsigned movedCount,
                    uint32_t loads[8], bool commit, __int128 limit);
    // The same, summed in Sum: int64_t when the list's counts are small
    // enough that no sum of the changes can leave it, else __int128.
    template <class Sum>
    Sum ChangeIn(const Gene& layout, const unsigned* moved, unsigned movedCount, uint32_t loads[8],
                 bool commit, __int128 limit);
    // mPartOnKey for the kept base (its part2pos and samples set).
    void BuildPartOnKey();
    // Brings mPartOnKey from the kept base to now, which differs from it in
    // the moved parts.
    void MovePartOnKey(const uint8_t* now, const unsigned* moved, unsigned movedCount);
    // The change of the entries of one to three parts from the kept base to
    // now, modulo 2^64, by mPartOnKey (and, for the entries of three parts
    // that hold two moved parts, by threePrice). Stamps those entries with
    // mCall.
    uint64_t ShortChange(const uint8_t* now, const unsigned* moved, unsigned movedCount);
    // With commit of a change to now: the entries of three parts that hold a
    // moved part take their new price, and the rows of their other parts
    // their new prices by key.
    void MoveThreeRows(const uint8_t* now, const unsigned* moved, unsigned movedCount);
    // The price of a three-part entry with its parts on the keys of pos,
    // but part x (every place of it) on key k.
    uint32_t ThreePriceWith(const uint8_t* parts, const uint8_t* pos, unsigned x, unsigned k) const;
    // The same for every key k at once: threePrice[at + k * stride].
    static void ThreeLine(const uint8_t* parts, const uint8_t* pos, unsigned x, uint32_t& stride,
                          uint32_t& at);
    // Adds weight to mLongWeight of every part of an entry, once per part.
    void AddLongWeight(const uint8_t* parts, uint32_t length, uint64_t weight);
    // A new mCall, unique among the stamps of mThree.
    void NextCall();
    // mThree, mLong and their links from the list's entries.
    void Group(const CTextSample& samples);

    const CTextSample* mSamples = nullptr;
    const TPricingTables* mTables = nullptr;
    uint64_t mSamplesVersion = 0;
    uint64_t mPairVersion = 0;
    const uint16_t* mStrokes = nullptr;
    bool mValid = false;
    bool mNarrow = false;  // the changes are summed in 64 bits
    uint8_t mBasePart2Pos[KEY_MAX] = {};
    TPartStrokes mBaseStrokes = {};
    // The entries of three parts: count, parts and price under the base, and
    // the call (mCall) that last priced one. By part, the entries that hold
    // it (their index in mThree), with their parts.
    struct ThreeEntry {
        uint32_t count, price, call;
        uint8_t parts[3];
    };
    struct ThreeLink {
        uint32_t entry;
        uint8_t parts[3];
    };
    std::vector<ThreeEntry> mThree;
    std::vector<ThreeLink> mThreeWith[KEY_MAX];
    // The entries of three parts (index in mThree) that hold both parts x
    // and y (x < y): mThreePairs[mThreePairStart[x * KEY_MAX + y] ..
    // mThreePairStart[x * KEY_MAX + y + 1]).
    std::vector<uint32_t> mThreePairStart;
    std::vector<uint32_t> mThreePairs;
    // The entries of four or more parts, with what pricing one of them again
    // needs in one place: its parts, count, price under the base and, with
    // complete pair times, the step rule's states under the base
    // (PartStates) from mStates[states], and the set of its parts (bit p of
    // holds). By part, the entries that hold it (their index in mLong) and
    // its first and last place in them.
    struct LongEntry {
        uint32_t start, length, count;
        uint32_t price;
        uint32_t states;
        uint64_t holds[CTextSample::kMarkWords];
    };
    struct LongLink {
        uint32_t entry;
        uint32_t first, last;
    };
    std::vector<LongEntry> mLong;
    std::vector<LongLink> mLongWith[KEY_MAX];
    std::vector<TStepState> mStates;
    uint32_t mStateCount = 0;               // states of all of mLong
    bool mResumable = false;                // mStates are kept
    const CTextSample* mGrouped = nullptr;  // the list mThree and mLong were made from
    uint64_t mGroupedVersion = 0;
    // When mNarrow: at x * KEY_MAX + k, the summed price (count x price,
    // modulo 2^64) of the entries of one to three parts that hold part x,
    // with x on key k and every other part on its base key. A trial's change
    // of those entries is then a difference of the moved parts' rows,
    // corrected for the entries that hold two moved parts. The entries of
    // three parts make a trial two row lookups instead of a lookup in the
    // large threePrice per entry; a new base pays for it by moving the rows
    // of the parts that share an entry with a moved part.
    std::vector<uint64_t> mPartOnKey;
    uint32_t mCall = 0;
    unsigned __int128 mRaw = 0;  // the base's raw time, without wrapping
    uint32_t mLoads[8] = {};     // the base's finger loads
    // By part, the summed price (count x price, modulo 2^64) under the base
    // of the entries of four or more parts that hold it: when mNarrow, what
    // a trial that moves it may save on those entries at most.
    uint64_t mLongWeight[KEY_MAX] = {};
};
