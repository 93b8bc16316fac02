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
//   bool Find(uint32_t pairKey, uint32_t& time) const;  // present? (time
//                                                       //  set when present)
//   uint32_t TimeOr0(uint32_t pairKey) const;           // 0 when absent
// TimeOr0 is also asked for keys from NO_BACK upwards (a look-back before the
// start of the string) and must answer 0 for them.
#pragma once

#include <cstdint>
#include <string_view>

#include "keytime/pair_key.h"

// Stands for the byte of a look-back that reaches before the string's start:
// NO_BACK | second << 8 lies above every pair key of two bytes, so the
// look-back reads 0.
inline constexpr uint32_t NO_BACK = 0x10000;

// What a step pricer holds between bytes: a pricer taken to a saved state
// prices the rest of the string as the one that saved it would. Held as
// 32-bit values, not bytes: a store through a byte type may alias anything
// and would keep the state out of registers in a pricing loop. Only the two
// newest step times reach a price (S2 = T0 + T1, S3 = S2 + T2 with T0 the
// current step), so the history keeps those two.
struct TStepState {
    uint32_t total = 0;
    uint32_t prev = 0;
    uint32_t t0 = 0, t1 = 0;                                     // the two newest step times
    uint32_t back1 = NO_BACK, back2 = NO_BACK, back3 = NO_BACK;  // the last three bytes
};

// Prices one key string byte by byte, so that a string of any length can be
// priced as a stream without holding it. The table must outlive the pricer.
template <class Table>
class TStepPricer {
public:
    explicit TStepPricer(const Table& table) : mTable(table) {}

    // Back to the state before the first byte of a key string.
    void Reset() { mState = TStepState(); }
    const TStepState& State() const { return mState; }
    void SetState(const TStepState& state) { mState = state; }

    // Prices the next byte of the key string. A present pair is the common
    // case and is left to the branch predictor, so that the next byte's
    // lookup need not wait for this one; the look-back hits come at random
    // and are computed with selects instead of branches.
    void Step(unsigned char byte) {
        TStepState& s = mState;
        const uint32_t ch = uint32_t(byte) << 8;
        uint32_t t = 0;
        if (mTable.Find(s.prev | ch, t)) {
            // Chained times of the last two and three priced steps (T0 = t).
            const uint32_t s2 = t + s.t0;
            const uint32_t s3 = s2 + s.t1;
            // Look-backs count byte positions, skipped bytes included; before
            // the third (fourth) byte they reach NO_BACK and read 0.
            const uint32_t v2 = mTable.TimeOr0(s.back2 | ch);
            const uint32_t v3 = mTable.TimeOr0(s.back3 | ch);
            const uint32_t extra2 = v2 > s2 ? v2 - s2 : 0;
            const uint32_t extra3 = v3 > s3 ? v3 - s3 : 0;
            s.total += t + (extra2 > extra3 ? extra2 : extra3);
            s.t1 = s.t0;
            s.t0 = t;
            s.prev = byte;
        } else {
            // Adds nothing and keeps the history; the next byte is priced
            // from its start time.
            s.prev = 0;
        }
        s.back3 = s.back2;
        s.back2 = s.back1;
        s.back1 = byte;
    }

    // The price of the bytes stepped since the last Reset.
    uint32_t Total() const { return mState.total; }

private:
    const Table& mTable;
    TStepState mState;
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
        rule.leftKeys.find(static_cast<char>(k)) != std::string_view::npos ? HOME_LEFT : HOME_RIGHT;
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
