// The optimizer's one random generator. Every random decision of the search
// (random layouts, crossover, mutation, pivots, parents, the next run's seed)
// draws from it in a fixed order, and its whole state is stored in layout
// files, so a run is reproducible from its seed and resumable from a file.
#pragma once

#include "corelib/random.h"

extern CMtRand rng;
