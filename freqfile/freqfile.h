// Frequency files: one n-gram and its count per line. Shared by the corpus
// tools (foldfix, gramsub, gramcount). Lines are read in the "%s %d" form (an
// n-gram, white space, a decimal count; "#" starts a comment) and written as
// "%s\t%d" with CR LF, sorted by falling count and then by the n-gram's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"

// Longest n-gram a frequency line may hold, in bytes. A line with a longer
// n-gram is no entry (the field has always held 255 bytes and a NUL).
constexpr std::size_t FREQ_GRAM_MAX = 255;

struct FreqEntry {
    str gram;
    std::uint32_t count = 0;
};
using FreqList = std::vector<FreqEntry>;

// Scans one line as "%s %d": a word of non-blank bytes, white space, a signed
// decimal count (held as its low 32 bits, so -1 is 4294967295). Anything after
// the count is ignored. Returns false when the word or the count is missing,
// the count is not a number, or the word is longer than FREQ_GRAM_MAX.
bool ParseFreqLine(const str& line, FreqEntry& entry);

// Empties list and fills it from the file: lines loaded, comments and blank
// lines stripped, each line parsed by ParseFreqLine (failures skipped).
// Returns false when the file cannot be read; the list is then empty, and
// the file and the reason are reported on err when err is given.
bool ReadFreqFile(const str& path, FreqList& list, std::FILE* err = nullptr);
// The same with the lines of a frequency file already read.
void ReadFreqLines(strs lines, FreqList& list);

// Higher count first; equal counts by ascending unsigned bytes of the n-gram
// (a prefix before the longer string).
bool FreqBefore(const FreqEntry& a, const FreqEntry& b);
void SortFreq(FreqList& list);

// One "%s\t%d" line per entry, in list order, at most limit lines.
constexpr std::size_t FREQ_NO_LIMIT = static_cast<std::size_t>(-1);
strs FreqLines(const FreqList& list, std::size_t limit = FREQ_NO_LIMIT);

// Sorts list and writes its first limit entries to path (created or replaced
// atomically, CR LF line ends). A file that cannot be created raises
// EFCreateError naming it; the old file, if any, stays intact.
void WriteFreqFile(const str& path, FreqList& list, std::size_t limit = FREQ_NO_LIMIT);
