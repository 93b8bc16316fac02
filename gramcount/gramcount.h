// N-gram counting for the corpus pipeline: reads a half-width kana text (as
// narrowconv writes it) and counts every run of 1 to 6 kana bytes. N-grams
// never span a blank, a line end or any other byte outside the half-width
// kana range 0xA1..0xDF. The counts go to freq01.txt .. freq06.txt in the
// frequency-file form that foldfix reads, sorted by falling count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "corelib/str.h"
#include "freqfile/freqfile.h"

class CGramCounter {
public:
    static constexpr int GRAM_MAX = 6;

    // Feeds bytes; a run of kana may continue across calls.
    void Add(const char* bytes, std::size_t size);
    // Ends the current run, as a non-kana byte would.
    void Break() { mRun = 0; }
    // The n-grams of length n (1..GRAM_MAX) and their counts, sorted by
    // falling count. Counts above INT32_MAX are written as INT32_MAX, so that
    // every reader of the "%s\t%d" form sees a positive number.
    FreqList List(int n) const;

private:
    // An n-gram of up to 8 bytes packed first byte lowest; kana bytes are
    // never 0, so the length is implied.
    std::unordered_map<std::uint64_t, std::uint64_t> mCount[GRAM_MAX];
    std::uint64_t mWindow = 0;  // the last bytes of the run, newest highest
    int mRun = 0;               // length of the current run
};

// Counts the file at path into counter; false when it cannot be opened
// (errno then tells why).
bool CountGramFile(const str& path, CGramCounter& counter);

// Writes dir + "freq01.txt" .. "freq06.txt" (dir empty or ending in '/').
// Raises EFCreateError when a file cannot be created.
void WriteGramFiles(const CGramCounter& counter, const str& dir = str());

// The program: argv[1] the input file; writes into the current directory.
// Usage and errors go to err. Returns the exit code.
int RunGramcount(int argc, char** argv, std::FILE* err);
