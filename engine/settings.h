// The optimizer's settings, read from the [Evolay] section of an ini file
// (Windows ini rules: section and key names are case-insensitive): the
// key-time file, the stop distance, up to ten evaluation texts and the finger
// targets and penalty constants of the score. `iniData` is the one settings
// object; LoadSettings reads it and reloads the pair times and textSample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "corelib/str.h"

class TMemIniFile;

struct SampleSpec {
    str file;           // text-sample file name
    uint32_t maxLines;  // most lines of the file to use
    float weight;       // factor for the counts
};

inline constexpr uint32_t SAMPLE_MAX = 10;
// Generations whose snapshots are kept unless Evolay.ini says otherwise.
inline constexpr uint32_t SNAPSHOT_YEARS_DEFAULT = 10;

class TIniData {
public:
    str tapclockFile;  // key-time file
    // PairEstimate: "model" prices with the key-time model's estimates
    // (evolay/engine/pair_pricing.h); empty (or anything else) with the
    // measured times and the fill-in.
    str pairEstimate;
    bool PairModel() const;
    uint32_t StopYear = 999;  // stop distance in generations
    // Generations of the current run whose snapshots are kept (0: all).
    uint32_t SnapshotYears = SNAPSHOT_YEARS_DEFAULT;
    uint32_t sampleCount = 0;  // valid entries of sample
    SampleSpec sample[SAMPLE_MAX] = {};
    int32_t finger[8] = {};      // targets in 1/1024 units, by finger index
    int32_t fingerSum = 0;       // sum of the eight targets
    int32_t finger4Penalty = 0;  // factor for an overloaded little finger
    int32_t fingerPenaltyDenominator = 1;
    int32_t fingerPenaltyExponent = 1;
};

extern TIniData iniData;

// Fills iniData from the ini file at path; a missing file, section or key
// gives the defaults.
void ReadIni(const str& path);
// The same from an ini file already read.
void ReadIni(const TMemIniFile& ini);

// Problems with the inputs of the settings, for the user. LoadSettings goes on
// with what it could read (a file that cannot be read counts as empty), but
// names each such file in one line of text (Shift-JIS, no line end), e.g.
// "cannot open Evolay.ini: No such file or directory (every setting takes its
// default)". When textSample is empty afterwards, there is nothing to optimise:
// the last problem is then NO_EVALUATION_ENTRY, and a search must not start.
using TSettingsSink = std::function<void(const str& problem)>;

// Sets where every later LoadSettings sends its problems, one call per
// problem in the order found; an empty sink (the default) drops them. The
// window passes one that writes to its memo, the batch mode one that writes
// to standard error. LoadSettings runs at every Init of the driver (start,
// New, the restart after a run ends) and at Import, so set the sink before
// the driver's first Init and keep it; it must stay callable until it is
// replaced. Returns the sink set before.
TSettingsSink SetSettingsSink(TSettingsSink sink);

// The last problem of a LoadSettings that loaded no evaluation entry. This
// text and NO_KEY_TIMES are translated by a window in the context
// "TSettings" (corelib/ui_text.h).
extern const char* const NO_EVALUATION_ENTRY;

// Without a single key-time line every key pair is priced with the same
// fill-in time, so a score measures nothing of the typist: the search refuses
// to run then (the batch mode unless told otherwise). The text says how to
// get key times.
extern const char* const NO_KEY_TIMES;

// The number of key-time lines the last LoadSettings took (0 before the
// first).
size_t KeyTimeLinesLoaded();

// ReadIni(iniPath), then the pair times from the key-time file it names
// (LoadPairPricing: the fill-in, or the model with PairEstimate=model), then
// textSample cleared and filled from the configured samples in order; the
// first call in the process also writes textSample's report to mprintf.
// Returns the problems found, in order (also given to the sink): a missing
// ini file; a key-time file that is not named, cannot be read or holds no
// valid line (under the fill-in); a PairEstimate value that is not "model";
// each sample file that cannot be read; NO_EVALUATION_ENTRY.
std::vector<str> LoadSettings(const str& iniPath = "Evolay.ini");
