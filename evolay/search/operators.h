// The genetic operators of the search on the layout record: swap, random
// layout, crossover and mutation. They keep the 16 fixed parts on their keys
// and leave every changed layout unscored. Every random decision draws from
// `rng` (rng.h) in a fixed order, so a run is reproducible from its seed.
#pragma once

#include <cstdint>

#include "layout/gene.h"

// Exchanges the parts on the key positions a and b (both below KEY_MAX, else
// EAssertionFailed). Nothing happens when a == b, when either key holds no
// part, or, unless force, when either part is a fixed one. After an exchange
// the layout is unscored, its settled flags reset and its finger loads zero.
void Swap(Gene& g, unsigned a, unsigned b, bool force);

// Makes g a new random layout: the fixed parts on their keys, the free parts
// shuffled by KEY_MAX random swaps; alive, unscored, born in year.
void RandomInit(Gene& g, uint32_t year);

// Makes child a new layout from the two parents (either may be child itself):
// each free key takes the part of a randomly drawn parent, a part already
// used is replaced by the first missing one in the parents' key order, and a
// child equal to a parent is mutated (each mutation is reported on the memo
// channel) until it differs from both. Alive, unscored, born in year.
void Cross(Gene& child, uint32_t year, const Gene& parentA, const Gene& parentB);

// A chain of at least two random swaps of free parts (one more while the draw
// allows it); returns the number of swaps tried.
int Mutate(Gene& g);
