// strokecost: prices key strings with a typist's key-time file. CStrokecost
// holds the pair times with their start times; Cost applies the step rule
// shared with the optimizer (keytime/step_rule.h). RunStrokecost is the whole
// program behind main, with its streams passed in so that tests can drive it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "corelib/strs.h"

class CStrokecost {
public:
    // Keys that take the left home keys "aoeu" for their start time; every
    // other byte takes "htns".
    static constexpr std::string_view LEFT_KEYS = "!@#$%^123456\"<>PY',.pyAOEUIaoeui:QJKX;qjkx";

    CStrokecost();

    // Replaces the table by the lines of a key-time file: each "%c%c %Ld %Ld"
    // line with a non-zero count gives its pair the truncated mean (the last
    // line for a pair wins); then every key of those lines gets its start time
    // from its home-key pairs (its own pair included), stored even when 0.
    // Lines that do not fit, or whose numbers exceed 64 bits, are skipped.
    void Load(const strs& lines);

    // The price of the key string s in ms (unsigned 32-bit, wrapping).
    uint32_t Cost(std::string_view s) const;

    // Prices every line of in (CR, LF and CR LF end a line; empty lines are
    // skipped; a last line without a line end is priced too) and writes each
    // price as unsigned decimal and LF to out. Any line length is fine: the
    // input is priced as a stream. Returns false when reading or writing failed.
    bool PriceStream(std::FILE* in, std::FILE* out) const;

    // The table as the step rule sees it: a view of the entries (any pair
    // key below 2 * NO_BACK), held by value so that a pricing loop keeps it
    // in a register.
    struct TEntries {
        const uint64_t* entry;
        bool Find(uint32_t key, uint32_t& time) const {
            const uint64_t e = entry[key];
            time = static_cast<uint32_t>(e);
            return (e >> 32) != 0;
        }
        uint32_t TimeOr0(uint32_t key) const { return static_cast<uint32_t>(entry[key]); }
    };

private:
    // One flat array over every pair key, and as many zero entries again for
    // the look-backs before a string's start: the lookups are the inner loop
    // when long inputs are priced. An entry is time | 1 << 32 for a present
    // pair, 0 for an absent one.
    std::vector<uint64_t> mEntry;
    void Set(uint32_t key, uint32_t time) { mEntry[key] = time | (uint64_t(1) << 32); }
};

// The --help text.
extern const char* const STROKECOST_HELP;

// The whole program: argv as main gets it; returns the exit code.
int RunStrokecost(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);
