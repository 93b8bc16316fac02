#include "keytime/pair_time.h"

#include "keytime/key_time_line.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"
#include "keytime/step_rule.h"

__attribute__((init_priority(1000))) TPairTime pairTime;
uint64_t pairTimeVersion = 0;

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

    uint32_t fill = FILL_START;
    for (char a : dvorak.all) {
        for (char b : dvorak.all) {
            uint32_t& t =
                table[PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b))];
            if (t != 0) {
                fill = t;
            } else {
                t = fill;
            }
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
