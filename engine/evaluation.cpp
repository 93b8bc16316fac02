// The evaluation of a layout: the Gene members declared under "Evaluation"
// in gene.h. The coded entries are priced by coded_pricing.h.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/coded_pricing.h"
#include "engine/text_sample.h"
#include "keytime/keyboard_layout.h"
#include "layout/gene.h"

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

}  // namespace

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

uint64_t Gene::FingerPenalty(uint64_t raw, const uint32_t loads[8], uint64_t& penalty) {
    penalty = FingerMisses(loads) * raw / PenaltyDenominator();
    return raw + penalty;
}
