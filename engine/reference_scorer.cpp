/*
 * Prices layouts the slow, direct way, to check the engine against. KeyString turns a sample text
 * into keys under a gene. StrokeTime prices those keys pair by pair through Lookup.
 * StrokeTimeCached cuts short strings to 16 bits, and Score sums price times count over the sample
 * entries. Score and ScoreBelow read and write the gene's cached score, finger totals and penalty.
 */
#include "engine/reference_scorer.h"

#include <cstring>

#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"

namespace reference {

namespace {

// On a miss, time is left as it was, so a caller that ignores the result must set it first;
// StrokeTime presets v to 0.
bool Lookup(const TPairTime& table, unsigned char first, unsigned char second, uint32_t& time) {
    const auto it = table.find(PairKey(first, second));
    if (it == table.end()) return false;
    time = it->second;
    return true;
}

}  // namespace

str KeyString(const Gene& g, const str& text) {
    str keys;
    for (unsigned char b : text) {
        const unsigned p = PartOfCode(b);
        if (p == NO_PART) continue;
        const int k = g.part2pos[p];
        const char c = dvorak.all[k];
        if (dvorak.isShifted[static_cast<unsigned char>(c)]) {
            keys += dvorak.isLeft[static_cast<unsigned char>(c)] ? 't' : 'e';
            keys += dvorak.all[dvorak.twin(k)];
        } else {
            keys += c;
        }
    }
    return keys;
}

uint32_t StrokeTime(const TPairTime& table, const str& keys) {
    uint32_t total = 0;
    // A prev of 0 prices the first key with the pair (0, key), the start time. A key with no pair
    // entry is dropped and resets prev, so the next key starts afresh.
    unsigned char prev = 0;
    uint32_t T[4] = {0, 0, 0, 0};  // T[0] the newest step time
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto ch = static_cast<unsigned char>(keys[i]);
        uint32_t t = 0;
        if (!Lookup(table, prev, ch, t)) {
            prev = 0;
            continue;
        }
        T[3] = T[2];
        T[2] = T[1];
        T[1] = T[0];
        T[0] = t;
        // chained[back] is the sum of the last back step times. For example, steps of 100 and 120
        // with a direct pair of 250 from two keys back give chained[2] = 220 and an extra of 30.
        // Only the largest excess over back 2 and 3 is added.
        const uint32_t chained[4] = {0, 0, T[0] + T[1], T[0] + T[1] + T[2]};
        uint32_t extra = 0;
        for (size_t back = 2; back <= 3 && back <= i; ++back) {
            uint32_t v = 0;
            Lookup(table, static_cast<unsigned char>(keys[i - back]), ch, v);
            if (v > chained[back] && v - chained[back] > extra) extra = v - chained[back];
        }
        total += t + extra;
        prev = ch;
    }
    return total;
}

uint32_t StrokeTimeCached(const TPairTime& table, const str& keys) {
    const uint32_t t = StrokeTime(table, keys);
    // For one to three keys, a price of 70000 becomes 70000 & 0xFFFF = 4464.
    return keys.size() >= 1 && keys.size() <= 3 ? (t & 0xFFFF) : t;
}

uint64_t Score(Gene& g, uint64_t cutoff, const CTextSample& samples, const TPairTime& table) {
    if (!g.alive) return NO_CUTOFF;
    // A nonzero score is a cached result; zero means not yet scored.
    if (g.score != 0) return g.score;
    std::memset(g.finger, 0, sizeof g.finger);
    uint64_t raw = 0;
    for (const CTextSample::Entry& e : samples) {
        const str keys = KeyString(g, e.first);
        uint32_t counters[8] = {};
        for (char c : keys) {
            const unsigned f = dvorak.fingerOf[static_cast<unsigned char>(c)];
            if (f != 255) ++counters[f];
        }
        raw += uint64_t(StrokeTimeCached(table, keys)) * e.second;
        // Past the cutoff the partial sum becomes the score with no penalty, and the finger totals
        // stay partial.
        if (raw > cutoff) {
            g.score = raw;
            g.penalty = 0;
            return raw;
        }
        if (e.first.size() == 1)
            for (unsigned f = 0; f < 8; ++f) g.finger[f] += counters[f] * e.second;
    }
    g.score = Gene::FingerPenalty(raw, g.finger, g.penalty);
    return g.score;
}

bool ScoreBelow(const Gene& trial, uint64_t cutoff, const CTextSample& samples,
                const TPairTime& table) {
    // A copy is scored, so trial's cached score and finger totals stay as they were.
    Gene copy = trial;
    return Score(copy, cutoff, samples, table) < cutoff;
}

}  // namespace reference
