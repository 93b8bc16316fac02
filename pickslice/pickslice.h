// Random selection of lines by size: writes randomly chosen lines of a text
// until the written bytes (each line counted with a two-byte line break)
// reach a requested size. Lines come in a random order without repetition;
// only when all are used is the list shuffled again and reused.
#pragma once

#include <cstdint>
#include <cstdio>

#include "corelib/random.h"
#include "corelib/strs.h"

// The size argument: unsigned, base 0 (decimal, 0x hexadecimal, leading 0
// octal); text that is not a number gives 0.
std::uint64_t ParseSliceSize(const char* text);

// Writes lines of list to out, each followed by "\n", until the running total
// (line length + 2 per line) reaches size. The list is shuffled in place
// (Fisher-Yates with Uniform of rng) before each pass. An empty list writes
// nothing. Returns the number of lines written.
std::uint64_t PickSlice(strs& list, std::uint64_t size, CRandomGenerator& rng, std::FILE* out);

// Reads every line of in (CR and LF removed from both ends, empty lines kept).
void ReadAllLines(std::FILE* in, strs& list);

// The --help text.
extern const char* const PICKSLICE_HELP;

// The program: argv[1] size, argv[2] (optional) a seed, 0..4294967295, that
// replaces rng's seed so that a selection can be repeated. Reads in, writes
// out, usage and messages to err; rng must be seeded. When the input holds
// fewer bytes than the size asked (each line counted with two bytes for its
// line break), a warning says that lines will repeat. A seed that is not such
// a number is an error (exit code 1, nothing read or written). Returns the
// exit code.
int RunPickslice(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err,
                 CRandomGenerator& rng);
