#include "keytime/key_string_table.h"

#include <algorithm>
#include <set>

#include "keytime/key_time_line.h"
#include "keytime/pair_key.h"
#include "keytime/step_rule.h"

CKeyStringTable::CKeyStringTable() : mEntry(2 * NO_BACK, 0) {}

void CKeyStringTable::Load(const strs& lines) {
    for (uint32_t key : mSet) mEntry[key] = 0;
    mSet.clear();
    std::set<unsigned char> keys;
    for (const str& line : lines) {
        TPairLine64 f;
        if (!ScanPairLine64(line, f) || f.count == 0) continue;
        const uint32_t key = PairKey(f.first, f.second);
        Set(key, static_cast<uint32_t>(f.total / f.count));
        keys.insert(f.first);
        keys.insert(f.second);
    }
    // Start times: a (0, k) entry is never a home-key pair, so storing one
    // start time cannot change the next one.
    const TStartTimeRule rule{LEFT_KEYS, false};
    for (unsigned char k : keys) {
        Set(PairKey(0, k), StartTime(Entries(), k, rule));
    }
}

uint32_t CKeyStringTable::Cost(std::string_view s) const { return PriceKeyString(Entries(), s); }
