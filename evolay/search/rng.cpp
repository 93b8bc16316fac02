/*
 * Defines the one generator all search operators draw from.
 */
#include "evolay/search/rng.h"

CMtRand rng;
