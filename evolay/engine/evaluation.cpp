// The evaluation of a layout (the Gene members declared under "Evaluation"
// in gene.h) and the pricing of coded entries (coded_pricing.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "evolay/engine/coded_pricing.h"
#include "evolay/engine/gene.h"
#include "evolay/engine/settings.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_time.h"
#include "keytime/step_rule.h"
#include "keytime/stroke_time.h"

namespace {

// The keys that type each code byte under one layout: 0, 1 or 2 unshifted
// key characters (shift prefix and twin for a part on a shifted key). Built
// once per score so that the per-sample work is table lookups only.
struct TCodeKeys {
    uint8_t count[256];
    char keys[256][2];
};

void BuildCodeKeys(const Gene& g, TCodeKeys& m) {
    std::memset(m.count, 0, sizeof m.count);
    for (unsigned code = 0; code < 256; ++code) {
        const unsigned p = PartOfCode(static_cast<unsigned char>(code));
        if (p == NO_PART) continue;
        const unsigned k = g.part2pos[p];
        const unsigned char c = static_cast<unsigned char>(dvorak.all[k]);
        if (dvorak.isShifted[c]) {
            m.keys[code][0] = dvorak.ShiftPrefix(static_cast<char>(c));
            m.keys[code][1] = dvorak.all[dvorak.twin(static_cast<int>(k))];
            m.count[code] = 2;
        } else {
            m.keys[code][0] = static_cast<char>(c);
            m.count[code] = 1;
        }
    }
}

// Cost of one text under the key map; counts strokes per finger when counters
// is given. Texts of up to 128 bytes are keyed into a stack buffer.
uint64_t CostOf(const TCodeKeys& m, const char* text, size_t len, uint32_t* counters) {
    char small[256];
    std::string large;
    char* keys = small;
    if (2 * len > sizeof small) {
        large.resize(2 * len);
        keys = large.data();
    }
    size_t n = 0;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const unsigned c = m.count[b];
        if (c == 0) continue;
        keys[n++] = m.keys[b][0];
        if (c == 2) keys[n++] = m.keys[b][1];
    }
    if (counters) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned f = dvorak.fingerOf[static_cast<unsigned char>(keys[i])];
            if (f != 255) ++counters[f];
        }
    }
    return dvorak.StrokeTimeCached(std::string_view(keys, n));
}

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
                return t.strokes[first[0]];
            case 2:
                return t.strokes[33 + 33 * first[0] + first[1]];
            default:
                return t.strokes[1122 + 1089 * first[0] + 33 * first[1] + first[2]];
        }
    }
    if (t.complete)
        return StepThrough<TCompletePairTimes>(t.pairs, m, first, n, parts + i + 1, length - i - 1);
    return StepThrough<TDensePairTimes>(t.pairs, m, first, n, parts + i + 1, length - i - 1);
}

str Gene::KeyString(const str& text) const {
    TCodeKeys m;
    BuildCodeKeys(*this, m);
    str keys;
    for (unsigned char b : text) {
        for (unsigned i = 0; i < m.count[b]; ++i) keys += m.keys[b][i];
    }
    return keys;
}

uint64_t Gene::StrokeCost(const str& text, uint32_t* counters) const {
    TCodeKeys m;
    BuildCodeKeys(*this, m);
    return CostOf(m, text.data(), text.size(), counters);
}

uint64_t Gene::Score(uint64_t cutoff) { return Score(cutoff, textSample); }

uint64_t Gene::Score(uint64_t cutoff, const CTextSample& samples) {
    if (!alive) return NO_CUTOFF;
    if (score != 0) return score;
    std::memset(finger, 0, sizeof finger);
    uint64_t raw = 0;
    if (!samples.empty()) {
        const TPricingTables& t = PricingTables();
        TPartStrokes m;
        BuildPartStrokes(*this, m);
        const uint8_t* parts = samples.Parts().data();
        for (const CTextSample::CodedEntry& e : samples.Coded()) {
            raw += uint64_t(PriceParts(t, m, parts + e.start, e.length)) * e.count;
            if (raw > cutoff) {
                score = raw;
                penalty = 0;
                return raw;
            }
            // Only one-byte texts feed the finger loads.
            if (e.single) AddFingerLoads(t, m, parts + e.start, e.length, e.count, finger);
        }
    }
    score = FingerPenalty(raw, finger, penalty);
    return score;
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

uint64_t Gene::FingerPenalty(uint64_t raw, const uint32_t loads[8], uint64_t& penalty) {
    penalty = FingerMisses(loads) * raw / PenaltyDenominator();
    return raw + penalty;
}
