// The optimizer's pair-time table: pair key (pair_key.h) -> time in ms, and
// its loader. LoadPairTime turns the counts and totals of a key-time file into
// integer means (the last line for a pair wins), adds a start time for each of
// the 66 keys from its home-key pairs and fills every unmeasured key pair with
// the last measured time before it in a row-by-row walk (1000 ms at first).
// The table is not emptied by a load: pairs the file lacks keep their values.
#pragma once

#include <cstdint>
#include <map>

#include "corelib/str.h"
#include "corelib/strs.h"

using TPairTime = std::map<uint32_t, uint32_t>;

inline constexpr uint32_t FILL_START = 1000;

// The one pair-time table of the optimizer, read by StrokeTime.
extern TPairTime pairTime;

// Counts the changes of pair-time tables, so that tables derived from
// pairTime know when to rebuild: LoadPairTime counts one; code that writes
// pairTime directly calls NotePairTimeChanged afterwards.
extern uint64_t pairTimeVersion;
inline void NotePairTimeChanged() { ++pairTimeVersion; }

// A digest of every pair and time of table: 16 hex digits, the same for
// equal tables. A saved run keeps the digest of the times it was priced
// with, so that a later load can tell that they changed.
str PairTimeDigest(const TPairTime& table);

// The step rule's view of a TPairTime (step_rule.h).
struct TPairTimeLookup {
    const TPairTime& table;
    bool Find(uint32_t key, uint32_t& time) const {
        const auto it = table.find(key);
        if (it == table.end()) return false;
        time = it->second;
        return true;
    }
    uint32_t TimeOr0(uint32_t key) const {
        const auto it = table.find(key);
        return it == table.end() ? 0 : it->second;
    }
};

// Loads the key-time file into pairTime. A file that cannot be opened reads
// as no lines, without a message.
void LoadPairTime(const str& fileName);

// The same on a given table and the lines of a key-time file. Each line is
// "word count total"; a line that does not read as that, or whose numbers do
// not fit 32 bits unsigned, is skipped. Returns the number of lines taken.
size_t LoadPairTime(TPairTime& table, const strs& lines);
