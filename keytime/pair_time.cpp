#include "keytime/pair_time.h"

#include <algorithm>
#include <vector>

#include "keytime/key_time_line.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"
#include "keytime/step_rule.h"

__attribute__((init_priority(1000))) TPairTime pairTime;
uint64_t pairTimeVersion = 0;

str PairTimeDigest(const TPairTime& table) {
    // FNV-1a over the pairs and times in key order, four bytes each.
    uint64_t h = 14695981039346656037ull;
    const auto add = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const auto& [key, time] : table) {
        add(key);
        add(time);
    }
    return strfmt("%016llx", static_cast<unsigned long long>(h));
}

namespace {

// A key pair of the keyboard and its place in the fill-in's row-by-row walk.
struct TWalkStep {
    uint32_t key;
    uint32_t walk;
};

// Every key pair of the keyboard in ascending key order (the table's).
const std::vector<TWalkStep>& WalkSteps() {
    static const std::vector<TWalkStep> steps = [] {
        std::vector<TWalkStep> s;
        for (char a : dvorak.all)
            for (char b : dvorak.all)
                s.push_back({PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b)),
                             static_cast<uint32_t>(s.size())});
        std::sort(s.begin(), s.end(),
                  [](const TWalkStep& x, const TWalkStep& y) { return x.key < y.key; });
        return s;
    }();
    return steps;
}

}  // namespace

size_t LoadPairTime(TPairTime& table, const strs& lines) {
    size_t taken = 0;
    for (const str& line : lines) {
        TWordLine fields;
        if (!ScanWordLine(line, fields)) continue;
        ++taken;
        const auto first = static_cast<unsigned char>(fields.word[0]);
        // A one-byte word has the second byte 0: an entry no lookup asks for.
        const auto second = fields.word.size() > 1 ? static_cast<unsigned char>(fields.word[1]) : 0;
        table[PairKey(first, second)] = fields.count != 0 ? fields.total / fields.count : 0;
    }

    // Start times from the pairs read so far (and those an earlier load left).
    const TPairTimeLookup lookup{table};
    const TStartTimeRule rule{dvorak.leftKeys, true};
    for (char k : dvorak.all) {
        const auto key = static_cast<unsigned char>(k);
        table[PairKey(0, key)] = StartTime(lookup, key, rule);
    }

    // The pairs are put in place in the table's key order, each next to the
    // one before, and the fill-in then walks them row by row through their
    // times: no pair is searched for.
    const std::vector<TWalkStep>& steps = WalkSteps();
    // The pairs' times in walk order, in a list kept for the next load: each
    // element is set below (the walk places are 0 .. size - 1).
    thread_local std::vector<uint32_t*> times;
    times.resize(steps.size());
    auto it = table.begin();
    for (const TWalkStep& s : steps) {
        while (it != table.end() && it->first < s.key) ++it;
        if (it == table.end() || it->first != s.key) it = table.emplace_hint(it, s.key, 0);
        times[s.walk] = &it->second;
    }
    uint32_t fill = FILL_START;
    for (size_t i = 0; i < steps.size(); ++i) {
        uint32_t* const t = times[i];
        if (*t != 0) {
            fill = *t;
        } else {
            *t = fill;
        }
    }
    NotePairTimeChanged();
    return taken;
}

void LoadPairTime(const str& fileName) {
    strs lines;
    lines.load(fileName);
    LoadPairTime(pairTime, lines);
}
