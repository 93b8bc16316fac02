// Fixtures shared by the tests of layouts and of the engine: a consistent layout built without
// randomness, and a pair-time table with distinct, deterministic times.
#pragma once

#include <cstring>

#include "corelib/channels.h"
#include "formlib/memo.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"
#include "layout/gene.h"

// Fixed parts on their keys, the free parts in part order on the free keys
// in key order; alive, unscored.
inline Gene HomeLayout() {
    BuildFixedTable();
    Gene g;
    g.Clear();
    std::memset(g.pos2part, 255, sizeof g.pos2part);
    bool used[KEY_MAX] = {};
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p)
        if (fixedKey[p] != NO_KEY) {
            g.pos2part[fixedKey[p]] = static_cast<uint8_t>(p);
            used[p] = true;
        }
    unsigned k = 0;
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) {
        if (used[p]) continue;
        while (g.pos2part[k] != 255) ++k;
        g.pos2part[k] = static_cast<uint8_t>(p);
    }
    g.RebuildPart2Pos();
    g.ResetSettled();
    g.alive = 1;
    return g;
}

// Exchanges the parts on two keys and drops the cached score (what the
// search's swap does, without its fixed-part guard).
inline void SwapKeys(Gene& g, unsigned a, unsigned b) {
    std::swap(g.pos2part[a], g.pos2part[b]);
    g.RebuildPart2Pos();
    g.score = 0;
}

// Fills pairTime with times 100..339 that differ from pair to pair, and start
// times of 50..89, so that every stroke and the roll correction matter.
inline void LoadTestPairTimes() {
    for (unsigned char a : dvorak.all) {
        pairTime[PairKey(0, a)] = 50 + (a * 7u) % 40;
        for (unsigned char b : dvorak.all)
            pairTime[PairKey(a, b)] = 100 + (a * 31u + b * 17u) % 240;
    }
    NotePairTimeChanged();
}
