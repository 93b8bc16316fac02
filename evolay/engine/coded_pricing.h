// The pricing of coded evaluation entries (CTextSample::Coded) under one
// layout, shared by Gene::Score and the trial-swap pricer. Strokes are held
// as indices of the 33 unshifted keys in key order (the order of the stroke
// table); one to three strokes are answered by the stroke table, longer
// strings by the shared step rule on a dense copy of the pair times. The
// result equals StrokeTimeCached of the entry's key string.
#pragma once

#include <cstdint>

#include "evolay/engine/gene.h"
#include "evolay/engine/text_sample.h"
#include "keytime/keyboard_layout.h"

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

// The tables one pricing needs. strokes: the stroke table's entries;
// finger: the finger of each unshifted-key index.
struct TPricingTables {
    const uint16_t* strokes = nullptr;
    uint8_t finger[TBL] = {};
    TDensePairTimes pairs;
};

// The tables, brought up to date with pairTime (rebuilt when pairTimeVersion
// changed) after building the stroke table the first time (with its progress
// lines, as StrokeTimeCached does).
const TPricingTables& PricingTables();

// The strokes of every part under one layout: count (1, or 2 for a part on a
// shifted key: shift prefix and twin) and the unshifted-key indices.
struct TPartStrokes {
    uint8_t count[KEY_MAX];
    uint8_t key[KEY_MAX][2];
};
void BuildPartStrokes(const Gene& g, TPartStrokes& m);
// The same for part p alone.
void SetPartStrokes(const Gene& g, unsigned p, TPartStrokes& m);

// The price of one coded entry (its parts) under m.
uint32_t PriceParts(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                    uint32_t length);

// Adds count to the load of the finger of every stroke of the parts.
inline void AddFingerLoads(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                           uint32_t length, uint32_t count, uint32_t loads[8]) {
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned p = parts[i];
        loads[t.finger[m.key[p][0]]] += count;
        if (m.count[p] == 2) loads[t.finger[m.key[p][1]]] += count;
    }
}
