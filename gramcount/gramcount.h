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
#include "corelib/text_encoding.h"
#include "freqfile/freqfile.h"

// What the counter saw besides its n-grams, to tell a half-width kana text
// from one that still needs narrowconv.
struct TGramInputStats {
    std::uint64_t nonBlank = 0;    // bytes other than blanks, tabs, line ends, controls
    std::uint64_t kanaLetter = 0;  // half-width kana letters, ｰ ﾞ ﾟ included (0xA6..0xDF)
    std::uint64_t fullWidth = 0;   // lead bytes of double-byte Shift-JIS characters
};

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
    const TGramInputStats& Stats() const { return mStats; }

private:
    // An n-gram of up to 8 bytes packed first byte lowest; kana bytes are
    // never 0, so the length is implied.
    std::unordered_map<std::uint64_t, std::uint64_t> mCount[GRAM_MAX];
    std::uint64_t mWindow = 0;  // the last bytes of the run, newest highest
    int mRun = 0;               // length of the current run
    TGramInputStats mStats;
};

// Warnings about an input that is not the half-width kana text gramcount is
// made for, one line each with a line feed (none for a good input):
// - full-width Shift-JIS characters make 1 % or more of the characters (the
//   text was not converted with narrowconv; their second bytes would be
//   counted as kana);
// - otherwise, fewer than half of the non-blank bytes are kana letters (most
//   of the text is latin letters, digits or punctuation, which are not
//   counted or are no kana), or there are none at all.
str GramInputWarnings(const TGramInputStats& stats, const str& path);

// The --help text.
extern const char* const GRAMCOUNT_HELP;

// Counts the file at path into counter, reading it once; false when it
// cannot be opened (errno then tells why). When encoding is given it gets the
// guess for the file's first ENCODING_SAMPLE_BYTES bytes
// (corelib/text_encoding.h), and a file that is not Shift-JIS is not counted.
bool CountGramFile(const str& path, CGramCounter& counter, TTextEncoding* encoding = nullptr);

// Writes dir + "freq01.txt" .. "freq06.txt" (dir empty or ending in '/').
// Raises EFCreateError when a file cannot be created.
void WriteGramFiles(const CGramCounter& counter, const str& dir = str());

// The program: argv[1] the input file; writes into the current directory.
// Usage, errors and warnings go to err. Input whose start is UTF-8 or EUC-JP
// text is refused with the command that converts it (exit code 1, nothing
// written). Returns the exit code.
int RunGramcount(int argc, char** argv, std::FILE* err);
