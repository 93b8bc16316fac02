#include "engine/settings.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "corelib/input_file.h"
#include "corelib/strs.h"
#include "corelib/tostr.h"
#include "corelib/ui_text.h"
#include "engine/pair_pricing.h"
#include "engine/text_sample.h"
#include "formlib/inifile.h"
#include "keymodel/key_time_file.h"

TIniData iniData;

namespace {

const char* const kSection = "Evolay";

TSettingsSink gSettingsSink;
size_t gKeyTimeLines = 0;

// Finger keys in finger index order (L1, R1, L2, R2, L3, R3, L4, R4).
const char* const kFingerKeys[8] = {"fingerL1", "fingerR1", "fingerL2", "fingerR2",
                                    "fingerL3", "fingerR3", "fingerL4", "fingerR4"};

// Splits at runs of blanks; leading and trailing blanks give no piece.
std::vector<str> SplitBlanks(const str& s) {
    std::vector<str> pieces;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s.data()[i] == ' ') ++i;
        if (i == s.size()) break;
        const size_t start = i;
        while (i < s.size() && s.data()[i] != ' ') ++i;
        pieces.emplace_back(s.data() + start, i - start);
    }
    return pieces;
}

}  // namespace

void ReadIni(const str& path) {
    const TMemIniFile ini(path);  // a missing file reads as empty
    ReadIni(ini);
}

void ReadIni(const TMemIniFile& ini) {
    iniData.tapclockFile = KeyTimeFileOfIni(ini);
    iniData.pairEstimate = str(ini.ReadString(kSection, "PairEstimate", ""));
    iniData.StopYear = static_cast<uint32_t>(ini.ReadInteger(kSection, "StopYear", 999));
    const int keep = ini.ReadInteger(kSection, "SnapshotYears", SNAPSHOT_YEARS_DEFAULT);
    iniData.SnapshotYears = keep < 0 ? SNAPSHOT_YEARS_DEFAULT : static_cast<uint32_t>(keep);

    iniData.sampleCount = 0;
    for (int i = 0; i < 255 && iniData.sampleCount < SAMPLE_MAX; ++i) {
        const str value = str(ini.ReadString(kSection, strfmt("sample%02d", i), ""));
        const std::vector<str> pieces = SplitBlanks(value);
        if (pieces.size() < 3) continue;
        SampleSpec& s = iniData.sample[iniData.sampleCount++];
        s.file = pieces[0];
        s.maxLines = FromStr<uint32_t>(pieces[1]);
        s.weight = std::strtof(pieces[2].c_str(), nullptr);
    }

    // Targets in 1/1024 units. Negative values count as 0; the products are
    // formed in 64 bits so that large settings keep their proportions; with no
    // positive value at all every target is 0, which turns the penalty off.
    uint64_t raw[8];
    uint64_t total = 0;
    for (int f = 0; f < 8; ++f) {
        const int v = ini.ReadInteger(kSection, kFingerKeys[f], 0);
        raw[f] = v > 0 ? uint64_t(v) : 0;
        total += raw[f];
    }
    iniData.fingerSum = 0;
    for (int f = 0; f < 8; ++f) {
        iniData.finger[f] = total ? static_cast<int32_t>(raw[f] * 1024 / total) : 0;
        iniData.fingerSum += iniData.finger[f];
    }

    iniData.finger4Penalty = ini.ReadInteger(kSection, "finger4Penalty", 0);
    iniData.fingerPenaltyDenominator = ini.ReadInteger(kSection, "fingerPenaltyDenominator", 1);
    iniData.fingerPenaltyExponent = ini.ReadInteger(kSection, "fingerPenaltyExponent", 1);
}

const char* const NO_EVALUATION_ENTRY = WB_TRANSLATE_NOOP(
    "TSettings",
    "no evaluation entry was loaded from the sample files: there is nothing to optimise");

const char* const NO_KEY_TIMES = WB_TRANSLATE_NOOP(
    "TSettings",
    "no key times were loaded: every key pair would cost the same default time, so the "
    "search would find nothing about your typing. Measure your key times with Tapclock "
    "(it writes save.log) and name that file in Evolay.ini (Tapclock=save.log)");

size_t KeyTimeLinesLoaded() { return gKeyTimeLines; }

bool TIniData::PairModel() const {
    return strcasecmp(pairEstimate.c_str(), PAIR_ESTIMATE_MODEL) == 0;
}

TSettingsSink SetSettingsSink(TSettingsSink sink) {
    std::swap(gSettingsSink, sink);
    return sink;
}

std::vector<str> LoadSettings(const str& iniPath) {
    static bool reported = false;
    std::vector<str> problems;
    const bool iniRead = access(iniPath.c_str(), R_OK) == 0;
    if (!iniRead) {
        problems.push_back(CannotOpenText(iniPath, errno) + " (every setting takes its default)");
    }
    ReadIni(iniPath);

    // The pair table is loaded from the lines read, none when the file
    // cannot be read, so that the start times and the fill-in still apply.
    const str& timeFile = iniData.tapclockFile;
    strs lines;
    TKeyTimeRead read;
    if (!timeFile.empty()) read = ReadKeyTimeFile(timeFile, lines, TEstimates::Keep);
    const int timeStatus = read.status;
    const int timeError = read.error;
    const bool model = iniData.PairModel();
    if (!model && !iniData.pairEstimate.empty()) {
        problems.push_back("PairEstimate=" + iniData.pairEstimate + " in " + iniPath +
                           " is not \"model\": the measured times and the fill-in price");
    }
    const size_t taken = LoadPairPricing(lines, model);
    gKeyTimeLines = taken;
    if (timeFile.empty()) {
        // A missing ini file has said why already.
        if (iniRead) problems.push_back(iniPath + " names no key-time file (key Tapclock)");
    } else if (timeStatus != 0) {
        problems.push_back(CannotOpenText(timeFile, timeError) + " (the key-time file named in " +
                           iniPath + ")");
    } else if (taken == 0 && !model) {
        problems.push_back("the key-time file " + timeFile + " holds no valid line");
    }

    textSample.Clear();
    for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
        const SampleSpec& s = iniData.sample[i];
        str refused;
        if (textSample.Add(s.file, s.maxLines, s.weight, &refused) != 0) {
            while (!refused.empty() && refused.back() == '\n') refused.pop_back();
            problems.push_back(refused.empty() ? CannotOpenText(s.file, errno) +
                                                     " (a sample file named in " + iniPath + ")"
                                               : refused);
        }
    }
    if (textSample.empty()) problems.push_back(NO_EVALUATION_ENTRY);

    // The problems first: with nothing to optimise they are the message, and no
    // sample table precedes them.
    if (gSettingsSink) {
        for (const str& p : problems) gSettingsSink(p);
    }
    if (!reported && !textSample.empty()) {
        reported = true;
        textSample.Report();
    }
    return problems;
}
