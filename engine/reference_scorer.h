// A plain reading of the evaluation rules, kept with the tests as the oracle
// for the engine's fast scoring and as the baseline of its benchmark; not
// used by the programs. It builds each key string as text, prices it with
// ordered-map lookups into a pair-time table (the start time, the pair from
// the key before, the roll correction from the last four step times), keeps
// the low 16 bits of the price of one to three keys as the stroke table
// does, and sums the score entry by entry with the cut-off.
#pragma once

#include <cstdint>

#include "corelib/str.h"
#include "engine/text_sample.h"
#include "keytime/pair_time.h"
#include "layout/gene.h"

namespace reference {

// The key string of text under g: a part on a shifted key gives its shift
// prefix and twin, a byte that is no part code nothing.
str KeyString(const Gene& g, const str& text);
// The price of keys with table, step by step.
uint32_t StrokeTime(const TPairTime& table, const str& keys);
// StrokeTime, keeping only the low 16 bits for one to three keys.
uint32_t StrokeTimeCached(const TPairTime& table, const str& keys);
// What g.Score(cutoff, samples) gives and stores, priced with table.
uint64_t Score(Gene& g, uint64_t cutoff, const CTextSample& samples,
               const TPairTime& table = pairTime);
// What a trial swap decides: trial.Score(cutoff) < cutoff on a copy.
bool ScoreBelow(const Gene& trial, uint64_t cutoff, const CTextSample& samples,
                const TPairTime& table = pairTime);

}  // namespace reference
