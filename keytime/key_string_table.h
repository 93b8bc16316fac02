// The pair times as strokecost prices key strings with them: the integer
// means of a key-time file's measured pairs (a line with count 0 is not
// taken; the last line for a pair wins) and a start time for every key of
// those lines from its home-key pairs, its own pair included. Unlike the
// optimizer's pairTime nothing is filled in: a pair that was not measured is
// absent, adds nothing, and the key after it is priced from its start time.
// Every program that must print what strokecost prints uses this table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "corelib/strs.h"

class CKeyStringTable {
public:
    // Keys that take the left home keys "aoeu" for their start time; every
    // other byte takes "htns".
    static constexpr std::string_view LEFT_KEYS = "!@#$%^123456\"<>PY',.pyAOEUIaoeui:QJKX;qjkx";

    CKeyStringTable();

    // Replaces the table by the lines of a key-time file: each "%c%c %Ld %Ld"
    // line with a non-zero count gives its pair the truncated mean (the last
    // line for a pair wins); then every key of those lines gets its start time
    // from its home-key pairs (its own pair included), stored even when 0.
    // Lines that do not fit, or whose numbers exceed 64 bits, are skipped.
    void Load(const strs& lines);

    // The price of the key string s in ms (unsigned 32-bit, wrapping).
    uint32_t Cost(std::string_view s) const;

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
    TEntries Entries() const { return TEntries{mEntry.data()}; }

private:
    // One flat array over every pair key, and as many zero entries again for
    // the look-backs before a string's start: the lookups are the inner loop
    // when long inputs are priced. An entry is time | 1 << 32 for a present
    // pair, 0 for an absent one.
    std::vector<uint64_t> mEntry;
    // The entries set since the last Load began, so that the next one clears
    // those instead of the whole megabyte.
    std::vector<uint32_t> mSet;
    void Set(uint32_t key, uint32_t time) {
        mEntry[key] = time | (uint64_t(1) << 32);
        mSet.push_back(key);
    }
};
