// The ini reader (TMemIniFile) and the optimizer's settings (ReadIni) on any
// text. Every section and key the reader lists must be found again by name,
// with the value its section listing shows; the settings stay in their
// ranges and the finger penalty they feed stays defined. In the thorough
// pass reading the file gives what SetText gives.
#include <cstring>

#include "corelib/strs.h"
#include "engine/settings.h"
#include "formlib/inifile.h"
#include "fuzz/fuzz_support.h"
#include "layout/gene.h"

namespace {

str ToUpperAscii(str s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

strs Listed(const TMemIniFile& ini, const AnsiString& section, bool values) {
    strs list;
    list.push_back("stale");
    if (values)
        ini.ReadSectionValues(section, *list.adapter());
    else
        ini.ReadSection(section, *list.adapter());
    return list;
}

// Whether two readings of the settings agree in every field.
bool SameSettings(const TIniData& a, const TIniData& b) {
    if (a.tapclockFile != b.tapclockFile || a.StopYear != b.StopYear ||
        a.SnapshotYears != b.SnapshotYears || a.sampleCount != b.sampleCount ||
        a.fingerSum != b.fingerSum || a.finger4Penalty != b.finger4Penalty ||
        a.fingerPenaltyDenominator != b.fingerPenaltyDenominator ||
        a.fingerPenaltyExponent != b.fingerPenaltyExponent)
        return false;
    for (int f = 0; f < 8; ++f)
        if (a.finger[f] != b.finger[f]) return false;
    for (uint32_t i = 0; i < a.sampleCount; ++i) {
        const SampleSpec &x = a.sample[i], &y = b.sample[i];
        // The same bits: a weight may be NaN.
        if (x.file != y.file || x.maxLines != y.maxLines ||
            std::memcmp(&x.weight, &y.weight, sizeof x.weight) != 0)
            return false;
    }
    return true;
}

// The settings stay in their ranges.
void CheckSettings() {
    FUZZ_CHECK(iniData.sampleCount <= SAMPLE_MAX);
    int sum = 0;
    for (int f = 0; f < 8; ++f) {
        FUZZ_CHECK(iniData.finger[f] >= 0 && iniData.finger[f] <= 1024);
        sum += iniData.finger[f];
    }
    FUZZ_CHECK(sum == iniData.fingerSum && sum <= 1024);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::uint32_t loads[8];
    for (auto& l : loads) l = input.Byte() * 1000u;
    const std::uint64_t raw = input.U32();
    const std::string_view text = input.Rest();

    TMemIniFile ini;
    ini.SetText(text);
    strs sections;
    ini.ReadSections(*sections.adapter());
    // A name with a NUL byte is listed cut at the NUL (a list line is a C
    // string), so the look-ups by listed name are only checked without NULs.
    const bool lookups = text.find('\0') == std::string_view::npos;
    for (const str& name : sections) {
        if (!lookups) break;
        FUZZ_CHECK(ini.SectionExists(AnsiString(name.c_str())));
        const strs keys = Listed(ini, AnsiString(name.c_str()), false);
        const strs values = Listed(ini, AnsiString(name.c_str()), true);
        FUZZ_CHECK(keys.size() == values.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const AnsiString sec(name.c_str()), key(keys[i].c_str());
            FUZZ_CHECK(ini.ValueExists(sec, key));
            // The first occurrence of a key wins, so only the first listing
            // of a name is compared.
            bool first = true;
            for (size_t k = 0; k < i; ++k)
                first = first && ToUpperAscii(keys[k]) != ToUpperAscii(keys[i]);
            (void)ini.ReadInteger(sec, key, 5);
            (void)ini.ReadBool(sec, key, true);
            (void)ini.ReadFloat(sec, key, 0.5);
            if (!first) continue;
            const str value = str(ini.ReadString(sec, key, AnsiString("\x01")));
            FUZZ_CHECK(values[i] == keys[i] + "=" + value);
        }
    }

    ReadIni(ini);
    CheckSettings();
    if (fuzz::Thorough()) {
        const str path = fuzz::WriteTemp("Evolay.ini", text);
        const TMemIniFile fromFile(path);
        strs fileSections;
        fromFile.ReadSections(*fileSections.adapter());
        FUZZ_CHECK(fileSections == sections);
        const TIniData fromText = iniData;
        ReadIni(path);
        CheckSettings();
        FUZZ_CHECK(SameSettings(iniData, fromText));
    }
    std::uint64_t penalty = 0;
    const std::uint64_t score = Gene::FingerPenalty(raw, loads, penalty);
    FUZZ_CHECK(score == raw + penalty);
    return 0;
}
