// A short layout search on the engine's evaluation, for the drill planner and
// the key-time benchmark: from a random layout, the swaps of two free parts
// are tried in random order and every swap that lowers the score is kept
// (priced by difference with the swap pricer) until none does; then a few
// random swaps shake the layout and the climb is tried again, keeping the
// result when it scores lower. Several starts give several candidates.
// Prices with the pair times the evaluation uses now; the samples' finger
// targets come from the settings already read.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text_sample.h"
#include "keytime/pair_time.h"
#include "layout/gene.h"

struct TCandidateSearch {
    unsigned starts = 8;     // random layouts to start from
    unsigned kicks = 20;     // shakes after the first climb of each start
    unsigned kickSwaps = 4;  // random swaps in one shake
};

// Makes table the pair times every later score prices with: the optimizer's
// pairTime, and the stroke table built from it, which the optimizer otherwise
// builds once per process from the first pair times it sees. The stroke
// table is built here, without a word on the memo channel, so that a plan
// prints nothing (the drill plans off its window thread).
void UsePairTimes(const TPairTime& table);

// A random layout: the fixed parts on their keys, the free parts shuffled
// over the other keys; unscored.
Gene RandomLayout(uint64_t seed);

// The key positions whose parts may move.
const std::vector<unsigned>& FreePositions();

// Climbs from layout by improving swaps until none is left, then shakes and
// climbs again kicks times (see above); layout ends scored under the pair
// times in use (a score it came with is dropped). Draws from seed.
void ImproveLayout(Gene& layout, const CTextSample& samples, const TCandidateSearch& how,
                   uint64_t seed);

// One improved layout per start, best (lowest score) first. Start i begins
// from RandomLayout(seed * 1000 + i), so equal seeds give equal starts
// whatever the pair times.
std::vector<Gene> SearchCandidates(const CTextSample& samples, const TCandidateSearch& how,
                                   uint64_t seed);
