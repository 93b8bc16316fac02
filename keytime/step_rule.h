// The step rule that prices a key string from pair times, shared by the
// optimizer's stroke pricing and the strokecost tool, which differ only in
// their table and in how they derive start times.
//
// Pricing: the first key costs its start time (pair (0, key)); every further
// key the pair from the key before it; a key whose pair is absent adds nothing
// and the next key is priced from its start time. The roll correction makes a
// key never cheaper than the direct pair from the key two or three bytes back.
// All arithmetic is unsigned 32-bit and wraps.
//
// A Table offers
//   bool Find(uint32_t pairKey, uint32_t& time) const;  // present?
//   uint32_t TimeOr0(uint32_t pairKey) const;           // 0 when absent
#pragma once

#include <cstdint>
#include <string_view>

#include "keytime/pair_key.h"

// Prices one key string byte by byte, so that a string of any length can be
// priced as a stream without holding it. The table must outlive the pricer.
template <class Table>
class TStepPricer {
public:
    explicit TStepPricer(const Table& table) : mTable(table) {}

    // Back to the state before the first byte of a key string.
    void Reset() {
        mTotal = 0;
        mPrev = 0;
        mT0 = mT1 = mT2 = mT3 = 0;
        mBack1 = mBack2 = mBack3 = 0;
        mPos = 0;
    }

    // Prices the next byte of the key string.
    void Step(unsigned char ch) {
        uint32_t t;
        if (mTable.Find(PairKey(mPrev, ch), t)) {
            // The history holds the last four priced steps wherever they stood.
            mT3 = mT2;
            mT2 = mT1;
            mT1 = mT0;
            mT0 = t;
            const uint32_t s2 = mT0 + mT1;
            uint32_t extra = 0;
            // Look-backs count byte positions, skipped bytes included.
            if (mPos >= 2) {
                const uint32_t v = mTable.TimeOr0(PairKey(mBack2, ch));
                if (v > s2) extra = v - s2;
            }
            if (mPos >= 3) {
                const uint32_t s3 = s2 + mT2;
                const uint32_t v = mTable.TimeOr0(PairKey(mBack3, ch));
                if (v > s3 && v - s3 > extra) extra = v - s3;
            }
            mTotal += t + extra;
            mPrev = ch;
        } else {
            mPrev = 0;
        }
        mBack3 = mBack2;
        mBack2 = mBack1;
        mBack1 = ch;
        if (mPos < 3) ++mPos;
    }

    // The price of the bytes stepped since the last Reset.
    uint32_t Total() const { return mTotal; }

private:
    const Table& mTable;
    uint32_t mTotal = 0;
    unsigned char mPrev = 0;
    uint32_t mT0 = 0, mT1 = 0, mT2 = 0, mT3 = 0;  // step times, mT0 the newest
    unsigned char mBack1 = 0, mBack2 = 0, mBack3 = 0;  // the last three bytes
    unsigned mPos = 0;  // bytes stepped so far, counted up to 3
};

// The price of the key string s.
template <class Table>
uint32_t PriceKeyString(const Table& table, std::string_view s) {
    TStepPricer<Table> pricer(table);
    for (char c : s) pricer.Step(static_cast<unsigned char>(c));
    return pricer.Total();
}

// How a reader derives the start time of a key from its home-key pairs.
struct TStartTimeRule {
    std::string_view leftKeys;  // keys that take the left home keys
    bool skipSelf;              // a home key leaves out its own pair (k, k)
};

inline constexpr std::string_view HOME_LEFT = "aoeu";
inline constexpr std::string_view HOME_RIGHT = "htns";

// The start time of key k: the integer mean of the non-zero times of the
// pairs (h, k) over the four home keys h of k's hand ("aoeu" for a left key,
// else "htns"); 0 when none is non-zero. Absent pairs count as 0.
template <class Table>
uint32_t StartTime(const Table& table, unsigned char k, const TStartTimeRule& rule) {
    const std::string_view home =
        rule.leftKeys.find(static_cast<char>(k)) != std::string_view::npos ? HOME_LEFT
                                                                            : HOME_RIGHT;
    uint32_t sum = 0, n = 0;
    for (char hc : home) {
        const auto h = static_cast<unsigned char>(hc);
        if (rule.skipSelf && h == k) continue;
        const uint32_t v = table.TimeOr0(PairKey(h, k));
        sum += v;
        if (v != 0) ++n;
    }
    return n != 0 ? sum / n : 0;
}
