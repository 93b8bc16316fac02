// The pricing of coded evaluation entries (CTextSample::Coded) under one
// layout, shared by Gene::Score and the trial-swap pricer. Strokes are held
// as indices of the 33 unshifted keys in key order (the order of the stroke
// table); one to three strokes are answered by the stroke table, longer
// strings by the shared step rule on a dense copy of the pair times. The
// result equals StrokeTimeCached of the entry's key string.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text_sample.h"
#include "keytime/keyboard_layout.h"
#include "keytime/step_rule.h"
#include "layout/gene.h"

// Pair times over stroke bytes for the step rule (step_rule.h): a stroke byte
// is 1 + the unshifted-key index, 0 stands for "no previous key", so a pair
// key prev | ch << 8 stays below SIZE. Present/absent as in pairTime.
struct TDensePairTimes {
    static constexpr uint32_t SIZE = 34u << 8;
    uint32_t time[SIZE];    // 0 when absent
    uint8_t present[SIZE];  // 1 when the pair is in pairTime
    bool Find(uint32_t key, uint32_t& t) const {
        if (!present[key]) return false;
        t = time[key];
        return true;
    }
    uint32_t TimeOr0(uint32_t key) const { return key < SIZE ? time[key] : 0; }
};

// The dense pair times of a table where every pair is present: the step rule
// then never takes its absent-pair branch.
struct TCompletePairTimes {
    const TDensePairTimes& dense;
    TCompletePairTimes(const TDensePairTimes& d) : dense(d) {}
    bool Find(uint32_t key, uint32_t& t) const {
        t = dense.time[key];
        return true;
    }
    uint32_t TimeOr0(uint32_t key) const { return dense.TimeOr0(key); }
};

// The strokes of every part under one layout: count (1, or 2 for a part on a
// shifted key: shift prefix and twin) and the unshifted-key indices.
struct TPartStrokes {
    uint8_t count[KEY_MAX];
    uint8_t key[KEY_MAX][2];
};

// The tables one pricing needs. strokes: the stroke table's entries;
// finger: the finger of each unshifted-key index. The strokes of a part
// depend only on its key, so the price of an entry of one or two parts is a
// function of their key positions: keyStrokes holds the strokes of the part
// on each key position, onePrice, twoPrice and threePrice the prices of one,
// two and three parts by key positions (twoPrice[a * KEY_MAX + b],
// threePrice[(a * KEY_MAX + b) * KEY_MAX + c]). complete: every pair of
// unshifted keys and every start time is present.
struct TPricingTables {
    const uint16_t* strokes = nullptr;
    uint8_t finger[TBL] = {};
    TDensePairTimes pairs;
    TPartStrokes keyStrokes;
    uint32_t onePrice[KEY_MAX];
    uint32_t twoPrice[KEY_MAX * KEY_MAX];
    std::vector<uint32_t> threePrice;
    bool complete;
};

// The tables, brought up to date with pairTime (rebuilt when pairTimeVersion
// changed) after building the stroke table the first time (with its progress
// lines, as StrokeTimeCached does).
const TPricingTables& PricingTables();

// The strokes of every part under layout g.
void BuildPartStrokes(const Gene& g, TPartStrokes& m);
// The same for part p alone.
void SetPartStrokes(const Gene& g, unsigned p, TPartStrokes& m);
// Entry p of m: the strokes of the part on key position k.
void SetStrokesOfKey(unsigned p, unsigned k, TPartStrokes& m);

// The price of one coded entry (its parts) under m.
uint32_t PriceParts(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                    uint32_t length);

// With complete tables (every pair present) the step rule's state after
// three bytes depends on those bytes and the running total alone, so an
// entry whose strokes changed in a few parts is priced from the state before
// the first changed part up to three strokes past the last one, and its
// remaining price taken from the states of the unchanged strokes.
//
// Fills states[0..length]: the step rule's state under m before each part
// of the entry and after the last one.
inline void PartStates(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                       uint32_t length, TStepState* states) {
    const TCompletePairTimes table(t.pairs);
    TStepPricer<TCompletePairTimes> pricer(table);
    for (uint32_t i = 0; i < length; ++i) {
        states[i] = pricer.State();
        const unsigned p = parts[i];
        pricer.Step(static_cast<unsigned char>(m.key[p][0] + 1));
        if (m.count[p] == 2) pricer.Step(static_cast<unsigned char>(m.key[p][1] + 1));
    }
    states[length] = pricer.State();
}

// PriceParts(t, m, parts, length) for complete tables and more than three
// strokes under m, where states are PartStates under strokes that differ
// from m only in parts[first..last].
inline uint32_t ResumePrice(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                            uint32_t length, const TStepState* states, uint32_t first,
                            uint32_t last) {
    const TCompletePairTimes table(t.pairs);
    TStepPricer<TCompletePairTimes> pricer(table);
    pricer.SetState(states[first]);
    uint32_t i = first;
    unsigned after = 0;  // strokes past the last changed part
    for (; i < length && after < 3; ++i) {
        const unsigned p = parts[i];
        pricer.Step(static_cast<unsigned char>(m.key[p][0] + 1));
        if (m.count[p] == 2) pricer.Step(static_cast<unsigned char>(m.key[p][1] + 1));
        if (i > last) after += m.count[p];
    }
    // From here on the state equals the one kept, but for the total; all
    // sums wrap in 32 bits as the step rule's do.
    return pricer.Total() + (states[length].total - states[i].total);
}

// Adds count to the load of the finger of every stroke of the parts.
inline void AddFingerLoads(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                           uint32_t length, uint32_t count, uint32_t loads[8]) {
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned p = parts[i];
        loads[t.finger[m.key[p][0]]] += count;
        if (m.count[p] == 2) loads[t.finger[m.key[p][1]]] += count;
    }
}

// The finger penalty of Gene::FingerPenalty in two factors: penalty =
// FingerMisses(loads) x raw (low 64 bits) / PenaltyDenominator().
// FingerMisses is 0 when all loads are 0.
uint64_t FingerMisses(const uint32_t loads[8]);
uint64_t PenaltyDenominator();
