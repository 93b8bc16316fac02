// The pricing of coded evaluation entries (coded_pricing.h): the tables one
// pricing needs, the strokes of the parts under a layout, the price of one
// entry and the two factors of the finger penalty.
#include "engine/coded_pricing.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "engine/settings.h"
#include "keytime/pair_time.h"
#include "keytime/stroke_time.h"

namespace {

// d^E as the double-precision power truncated to 64 bits. A power below 2^53
// is exact in double, and pow is off by less than one unit in the last place,
// so the product in integers gives the same value without calling pow. A
// power beyond the 64-bit range saturates instead of converting undefined.
uint64_t IntegerPower(uint32_t d, int exponent) {
    constexpr uint64_t EXACT = uint64_t(1) << 53;
    uint64_t product = 1;
    int i = 0;
    for (; i < exponent && product < EXACT; ++i) {
        // product x d > EXACT exactly when product > EXACT / d, without the
        // division.
        if (static_cast<unsigned __int128>(product) * d > EXACT) break;
        product *= d;
    }
    if (i == exponent) return product;
    const double power = std::pow(static_cast<double>(d), exponent);
    return power < 18446744073709551616.0 ? static_cast<uint64_t>(power) : ~uint64_t(0);
}

std::unique_ptr<TPricingTables> pricingTables;
uint64_t pricingVersion = 0;

}  // namespace

const TPricingTables& PricingTables() {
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
    t.complete = true;
    for (unsigned ch = 1; ch <= unsigned(TBL); ++ch)
        for (unsigned prev = 0; prev <= unsigned(TBL); ++prev)
            if (!t.pairs.present[prev | ch << 8]) t.complete = false;
    for (unsigned k = 0; k < unsigned(KEY_MAX); ++k) SetStrokesOfKey(k, k, t.keyStrokes);
    for (unsigned a = 0; a < unsigned(KEY_MAX); ++a) {
        const uint8_t one[1] = {static_cast<uint8_t>(a)};
        t.onePrice[a] = PriceParts(t, t.keyStrokes, one, 1);
        for (unsigned b = 0; b < unsigned(KEY_MAX); ++b) {
            const uint8_t two[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
            t.twoPrice[a * KEY_MAX + b] = PriceParts(t, t.keyStrokes, two, 2);
        }
    }
    t.threePrice.resize(KEY_MAX * KEY_MAX * KEY_MAX);
    for (unsigned a = 0; a < unsigned(KEY_MAX); ++a)
        for (unsigned b = 0; b < unsigned(KEY_MAX); ++b)
            for (unsigned c = 0; c < unsigned(KEY_MAX); ++c) {
                const uint8_t three[3] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                          static_cast<uint8_t>(c)};
                t.threePrice[(a * KEY_MAX + b) * KEY_MAX + c] =
                    PriceParts(t, t.keyStrokes, three, 3);
            }
    pricingVersion = pairTimeVersion;
    return t;
}

void SetPartStrokes(const Gene& g, unsigned p, TPartStrokes& m) {
    SetStrokesOfKey(p, g.part2pos[p], m);
}

void SetStrokesOfKey(unsigned p, unsigned k, TPartStrokes& m) {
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
        m.key[p][1] = 0;
    }
}

void BuildPartStrokes(const Gene& g, TPartStrokes& m) {
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) SetPartStrokes(g, p, m);
}

namespace {

// Prices the strokes first[0..n) and then the strokes of parts[0..rest).
template <class Table>
uint32_t StepThrough(const TDensePairTimes& pairs, const TPartStrokes& m, const unsigned* first,
                     unsigned n, const uint8_t* parts, uint32_t rest) {
    const Table table(pairs);
    TStepPricer<Table> pricer(table);
    for (unsigned j = 0; j < n; ++j) pricer.Step(static_cast<unsigned char>(first[j] + 1));
    for (uint32_t i = 0; i < rest; ++i) {
        const unsigned p = parts[i];
        pricer.Step(static_cast<unsigned char>(m.key[p][0] + 1));
        if (m.count[p] == 2) pricer.Step(static_cast<unsigned char>(m.key[p][1] + 1));
    }
    return pricer.Total();
}

}  // namespace

uint32_t PriceParts(const TPricingTables& t, const TPartStrokes& m, const uint8_t* parts,
                    uint32_t length) {
    // Up to three strokes are looked up in the stroke table; a longer string
    // streams its strokes through the step rule.
    unsigned first[5];
    unsigned n = 0;
    uint32_t i = 0;
    for (; i < length; ++i) {
        const unsigned p = parts[i];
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
                return t.strokes[CStrokeTable::Index(first[0])];
            case 2:
                return t.strokes[CStrokeTable::Index(first[0], first[1])];
            default:
                return t.strokes[CStrokeTable::Index(first[0], first[1], first[2])];
        }
    }
    if (t.complete)
        return StepThrough<TCompletePairTimes>(t.pairs, m, first, n, parts + i + 1, length - i - 1);
    return StepThrough<TDensePairTimes>(t.pairs, m, first, n, parts + i + 1, length - i - 1);
}

uint64_t FingerMisses(const uint32_t loads[8]) {
    uint32_t sum = 0;
    for (unsigned f = 0; f < 8; ++f) sum += loads[f];
    if (sum == 0) return 0;
    const uint64_t scale = static_cast<uint32_t>(iniData.fingerSum);
    // Settings that cannot be meant (negative factors, an exponent below 1)
    // fall back to the values that keep the penalty defined: no extra weight
    // for the little fingers, exponent 1.
    const uint64_t little = iniData.finger4Penalty > 0 ? uint64_t(iniData.finger4Penalty) : 0;
    const int exponent = iniData.fingerPenaltyExponent > 0 ? iniData.fingerPenaltyExponent : 1;

    uint64_t total = 0;
    for (unsigned f = 0; f < 8; ++f) {
        const uint32_t target = static_cast<uint32_t>(iniData.finger[f]);
        const uint32_t share = static_cast<uint32_t>(uint64_t(loads[f]) * scale / sum);
        const uint32_t d = target > share ? target - share : share - target;
        uint64_t p = IntegerPower(d, exponent);
        if (f >= 6 && share > target) p *= little;
        total += p;
        if (total < p) dprintf("finger delta overflow\n");
    }
    return total;
}

uint64_t PenaltyDenominator() {
    // A divisor below 1 cannot be meant; 1 keeps the penalty defined.
    return iniData.fingerPenaltyDenominator > 0 ? uint64_t(iniData.fingerPenaltyDenominator) : 1;
}
