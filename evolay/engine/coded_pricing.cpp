/*
 * Builds the pricing tables from the stroke table and pairTime, and prices coded entries under one
 * layout. PricingTables rebuilds them only when pairTimeVersion or the stroke table's storage
 * changed. BuildPartStrokes or SetPartStrokes fill a TPartStrokes from the gene, and PriceParts
 * reads both. One to three strokes index the stroke table directly, and longer strings step
 * through the dense pair times.
 */
#include "evolay/engine/coded_pricing.h"

#include <cstring>
#include <memory>

#include "corelib/assert.h"
#include "keytime/pair_time.h"
#include "keytime/step_rule.h"
#include "keytime/stroke_time.h"

namespace {

std::unique_ptr<TPricingTables> pricingTables;
uint64_t pricingVersion = 0;

}  // namespace

const TPricingTables& PricingTables() {
    // An empty lookup builds the stroke table, so its data pointer is valid for the check below.
    if (!strokeTable.Built()) dvorak.StrokeTimeCached(std::string_view());
    if (pricingTables && pricingVersion == pairTimeVersion &&
        pricingTables->strokes == strokeTable.strokeTable.data())
        return *pricingTables;
    if (!pricingTables) pricingTables = std::make_unique<TPricingTables>();
    TPricingTables& t = *pricingTables;
    t.strokes = strokeTable.strokeTable.data();
    for (int u = 0; u < TBL; ++u) {
        t.finger[u] = dvorak.fingerOf[static_cast<unsigned char>(strokeTable.unshift[u])];
        ASSERT(t.finger[u] < 8);
    }
    std::memset(t.pairs.time, 0, sizeof t.pairs.time);
    std::memset(t.pairs.present, 0, sizeof t.pairs.present);
    // Index 0 means no previous key, so prev starts at 0 and ch at 1. With 33 keys the largest
    // key, 33 | 33 << 8 = 8481, stays below SIZE, 8704.
    for (unsigned ch = 1; ch <= unsigned(TBL); ++ch) {
        const auto second = static_cast<unsigned char>(strokeTable.unshift[ch - 1]);
        for (unsigned prev = 0; prev <= unsigned(TBL); ++prev) {
            const auto first =
                prev == 0 ? 0 : static_cast<unsigned char>(strokeTable.unshift[prev - 1]);
            const auto it = pairTime.find(PairKey(first, second));
            if (it == pairTime.end()) continue;
            t.pairs.time[prev | ch << 8] = it->second;
            t.pairs.present[prev | ch << 8] = 1;
        }
    }
    pricingVersion = pairTimeVersion;
    return t;
}

void SetPartStrokes(const Gene& g, unsigned p, TPartStrokes& m) {
    const unsigned k = g.part2pos[p];
    const unsigned char c = static_cast<unsigned char>(dvorak.all[k]);
    if (dvorak.isShifted[c]) {
        m.count[p] = 2;
        m.key[p][0] =
            strokeTable.unshiftIndex[static_cast<unsigned char>(dvorak.ShiftPrefix(char(c)))];
        m.key[p][1] =
            strokeTable.unshiftIndex[static_cast<unsigned char>(dvorak.all[dvorak.twin(int(k))])];
    } else {
        m.count[p] = 1;
        m.key[p][0] = strokeTable.unshiftIndex[c];
        // PriceParts copies both slots, so the unused slot must still hold a valid index.
        m.key[p][1] = 0;
    }
}

void BuildPartStrokes(const Gene& g, TPartStrokes& m) {
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) SetPartStrokes(g, p, m);
}

uint32_t PriceParts(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                    uint32_t length) {
    // Up to three strokes are looked up in the stroke table; a longer string
    // streams its strokes through the step rule.
    unsigned first[5];
    unsigned n = 0;
    uint32_t i = 0;
    for (; i < length; ++i) {
        const unsigned p = parts[i];
        // Both slots are written even for one stroke, and the loop stops once n passes 3. So n is
        // at most 4 and the index at most 4, which fits in five.
        first[n] = m.key[p][0];
        first[n + 1] = m.key[p][1];
        n += m.count[p];
        if (n > 3) break;
    }
    if (i == length) {
        switch (n) {
            case 0:
                return 0;
            case 1:
                return t.strokes[first[0]];
            case 2:
                // Pairs start after the 33 singles, and triples start at 33 + 1089 = 1122. Strokes
                // 2 then 7 read entry 33 + 66 + 7 = 106.
                return t.strokes[33 + 33 * first[0] + first[1]];
            default:
                return t.strokes[1122 + 1089 * first[0] + 33 * first[1] + first[2]];
        }
    }
    TStepPricer<TDensePairTimes> pricer(t.pairs);
    for (unsigned j = 0; j < n; ++j) pricer.Step(static_cast<unsigned char>(first[j] + 1));
    // The ++i skips part i, whose strokes are already in first.
    for (++i; i < length; ++i) {
        const unsigned p = parts[i];
        pricer.Step(static_cast<unsigned char>(m.key[p][0] + 1));
        if (m.count[p] == 2) pricer.Step(static_cast<unsigned char>(m.key[p][1] + 1));
    }
    return pricer.Total();
}
