// The key-time file: its one name, its one reader and its one writer. A
// key-time file holds one line per ordered key pair, "<key><key> <count>
// <total ms>" with CR LF, as the drill writes it; every program that reads or
// writes one goes through this header, so that the name, the bytes and the
// rule for estimated lines live in one place.
//
// Estimated lines. `keymodel fill` writes the pairs nobody measured as
// "<key><key> 1 <ms> estimate": every reader that prices with the file sees a
// mean of <ms> (text after the numbers is ignored by the line readers), while
// the readers that keep samples (the drill's table, tapjoin) read such a line
// here as "<key><key> 0 0", an unmeasured pair: an estimate never becomes a
// sample, is never saved back by the drill as one and is never added up by
// tapjoin --sum, and the pair stays in the table to be drilled.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "corelib/str.h"
#include "corelib/strs.h"

// The key-time file of a working folder, as the drill writes it.
inline constexpr char KEY_TIME_FILE[] = "save.log";

// The word after the numbers of an estimated line.
inline constexpr char ESTIMATE_MARK[] = "estimate";

// The key-time file a program uses: `named` when the user named one (the
// Tapclock key of Evolay.ini, --keytime, a command-line argument), else
// KEY_TIME_FILE in folder `dir` ("" for the working folder, "..", ...).
str KeyTimeFilePath(const str& named, const str& dir = "");

// The key-time file an Evolay.ini names (key Tapclock of [Evolay]; "" when
// it names none).
class TMemIniFile;
str KeyTimeFileOfIni(const TMemIniFile& ini);

// What to do with estimated lines when reading.
enum class TEstimates {
    Keep,          // readers that price: an estimate reads as the mean it gives
    AsUnmeasured,  // readers that keep samples: an estimate reads as "ab 0 0"
};

// The outcome of a read: status 0 when the file was read, -1 when it could not
// be opened (error holds errno then); estimates = the estimated lines seen.
struct TKeyTimeRead {
    int status = 0;
    int error = 0;
    size_t estimates = 0;
};

// Reads the lines of the key-time file at path into lines (replacing them;
// none when the file cannot be opened).
TKeyTimeRead ReadKeyTimeFile(const str& path, strs& lines, TEstimates estimates);

// ReadKeyTimeFile for a console tool: a file that cannot be read is named on
// err as "<tool>: cannot open <path>: <reason>" (corelib/input_file.h) and
// false is returned with no lines.
bool ReadKeyTimeInput(const str& path, strs& lines, TEstimates estimates, std::FILE* err);

// The same on lines already in memory (a test, a fuzz input): rewrites the
// estimated lines when told to; returns how many estimated lines there were.
size_t FilterEstimates(strs& lines, TEstimates estimates);

// True for a line that ends in ESTIMATE_MARK after its numbers.
bool IsEstimateLine(std::string_view line);

// "<a><b> <count> <total>", the line of a measured pair (without line end).
str MeasuredLine(unsigned char first, unsigned char second, uint64_t count, uint64_t total);
// "<a><b> 1 <ms> estimate", the line of an estimated pair (without line end).
str EstimateLine(unsigned char first, unsigned char second, uint32_t ms);

// The bytes of a key-time file: every line followed by CR LF.
str KeyTimeText(const strs& lines);

// Replaces the file at path by bytes atomically (formlib's EFCreateError on
// failure; an existing file is then intact).
void WriteKeyTimeFile(const str& path, std::string_view bytes);

// A file as a program finds it before reading or replacing it as a key-time
// file: read whole, so that a writer can tell whether it still holds what
// was read.
struct TKeyTimeFileCheck {
    enum class TKind { Missing, Unreadable, KeyTimes, Other };
    TKind kind = TKind::Missing;
    int error = 0;      // errno when Unreadable
    int badLine = 0;    // Other: the first line (from 1) that is not "ab count total"
    std::string bytes;  // the whole file when it could be read
};
// A key-time file holds only lines of two keys and two numbers (estimated
// lines too) and blank lines; an empty file is one.
TKeyTimeFileCheck CheckKeyTimeFile(const str& path);
