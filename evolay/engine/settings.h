// The optimizer's settings, read from the [Evolay] section of an ini file
// (Windows ini rules: section and key names are case-insensitive): the
// key-time file, the stop distance, up to ten evaluation texts and the finger
// targets and penalty constants of the score. `iniData` is the one settings
// object; LoadSettings reads it and reloads the pair times and textSample.
#pragma once

#include <cstdint>

#include "corelib/str.h"

struct SampleSpec {
    str file;           // text-sample file name
    uint32_t maxLines;  // most lines of the file to use
    float weight;       // factor for the counts
};

inline constexpr uint32_t SAMPLE_MAX = 10;

class TIniData {
public:
    str tapclockFile;          // key-time file
    uint32_t StopYear = 999;   // stop distance in generations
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

// ReadIni(iniPath), then LoadPairTime of the key-time file it names, then
// textSample cleared and filled from the configured samples in order; the
// first call in the process also writes textSample's report to mprintf.
void LoadSettings(const str& iniPath = "Evolay.ini");
