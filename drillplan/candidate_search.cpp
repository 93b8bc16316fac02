/*
 * Searches for low-scoring layouts by swapping parts between free key positions. Climb keeps each
 * swap the pricer scores lower until a shuffled round keeps none, and ImproveLayout climbs again
 * from shaken copies. UsePairTimes replaces the global pair times and stroke table before any of
 * this scores.
 */
#include "drillplan/candidate_search.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/swap_pricer.h"
#include "keytime/keyboard_layout.h"
#include "keytime/stroke_time.h"

namespace {

void SwapPositions(Gene& g, unsigned a, unsigned b) {
    const unsigned pa = g.pos2part[a], pb = g.pos2part[b];
    g.pos2part[a] = static_cast<uint8_t>(pb);
    g.pos2part[b] = static_cast<uint8_t>(pa);
    // Keeps part2pos the inverse of pos2part, so the two positions' parts trade places in both
    // maps.
    std::swap(g.part2pos[pa], g.part2pos[pb]);
    // The cached score and finger data no longer describe the swapped layout, so they are cleared.
    g.score = 0;
    std::memset(g.finger, 0, sizeof g.finger);
}

// Improving swaps until a whole round of every swap finds none.
void Climb(Gene& g, const CTextSample& samples, CSwapPricer& pricer, std::mt19937_64& rng) {
    const std::vector<unsigned>& free = FreePositions();
    std::vector<std::pair<unsigned, unsigned>> swaps;
    // n free positions give n(n-1)/2 swaps; for example, 30 free positions give 435.
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j) swaps.emplace_back(free[i], free[j]);
    // The first scoring gives g.score, the bound each trial must beat.
    pricer.Score(g, samples);
    for (bool improved = true; improved;) {
        improved = false;
        std::shuffle(swaps.begin(), swaps.end(), rng);
        for (const auto& [a, b] : swaps) {
            Gene trial = g;
            SwapPositions(trial, a, b);
            if (pricer.ScoreBelow(g, trial, g.score, samples)) {
                g = trial;
                // Rescoring after acceptance makes g.score the new bound for the rest of the
                // round.
                pricer.Score(g, samples);
                improved = true;
            }
        }
    }
}

}  // namespace

void UsePairTimes(const TPairTime& table) {
    pairTime = table;
    strokeTable = CStrokeTable();
    // The stroke table is priced from pairTime, so pairTime must be assigned first.
    strokeTable.Price(dvorak, pairTime, {}, nullptr);
    NotePairTimeChanged();
}

const std::vector<unsigned>& FreePositions() {
    static const std::vector<unsigned> free = [] {
        BuildFixedTable();
        bool fixedPos[KEY_MAX] = {};
        for (const FixedPair& f : fixedPairs) fixedPos[fixedKey[PartOfCode(f.code)]] = true;
        std::vector<unsigned> v;
        for (unsigned pos = 0; pos < KEY_MAX; ++pos)
            if (!fixedPos[pos]) v.push_back(pos);
        return v;
    }();
    return free;
}

Gene RandomLayout(uint64_t seed) {
    BuildFixedTable();
    Gene g;
    g.Clear();
    std::memset(g.pos2part, NO_PART, sizeof g.pos2part);
    std::vector<unsigned> freeParts;
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        if (fixedKey[p] != NO_KEY)
            g.pos2part[fixedKey[p]] = static_cast<uint8_t>(p);
        else
            freeParts.push_back(p);
    }
    std::mt19937_64 rng(seed);
    std::shuffle(freeParts.begin(), freeParts.end(), rng);
    const std::vector<unsigned>& free = FreePositions();
    for (size_t i = 0; i < free.size(); ++i)
        g.pos2part[free[i]] = static_cast<uint8_t>(freeParts[i]);
    g.RebuildPart2Pos();
    g.ResetSettled();
    g.alive = 1;
    return g;
}

void ImproveLayout(Gene& layout, const CTextSample& samples, const TCandidateSearch& how,
                   uint64_t seed) {
    std::mt19937_64 rng(seed);
    CSwapPricer pricer;
    // The layout may come scored under other pair times.
    layout.score = 0;
    Climb(layout, samples, pricer, rng);
    const std::vector<unsigned>& free = FreePositions();
    for (unsigned k = 0; k < how.kicks; ++k) {
        Gene shaken = layout;
        for (unsigned s = 0; s < how.kickSwaps; ++s)
            SwapPositions(shaken, free[rng() % free.size()], free[rng() % free.size()]);
        Climb(shaken, samples, pricer, rng);
        // Strictly lower only, so on a tie the earlier layout stays.
        if (shaken.score < layout.score) layout = shaken;
    }
    pricer.Score(layout, samples);
}

std::vector<Gene> SearchCandidates(const CTextSample& samples, const TCandidateSearch& how,
                                   uint64_t seed) {
    std::vector<Gene> found;
    for (unsigned i = 0; i < how.starts; ++i) {
        // Seed 2, start 3 gives layout seed 2003 and climb seed 2503.
        Gene g = RandomLayout(seed * 1000 + i);
        ImproveLayout(g, samples, how, seed * 1000 + i + 500);
        found.push_back(g);
    }
    // A stable sort keeps equal scores in start order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Gene& a, const Gene& b) { return a.score < b.score; });
    return found;
}
