/*
 * Prices key strings in ms for the optimizer, either directly with StrokeTime (PriceKeyString over
 * a pair-time lookup) or through a CStrokeTable. The first Price call runs Build, which stores the
 * price of every string of one to three unshifted keys of the given layout. Later calls ignore the
 * layout and pairs they pass when a string hits the table. The free StrokeTimeCached and the
 * CKeyboardLayout members share the global strokeTable and pairTime, so whichever call first
 * reaches Price decides unshift and the stored times.
 */
#include "keytime/stroke_time.h"

#include <cstring>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "keytime/step_rule.h"

CStrokeTable strokeTable;

// The three blocks of the table follow each other without a gap and fill it.
static_assert(CStrokeTable::Index(32) + 1 == CStrokeTable::Index(0, 0));
// Worked: Index(32, 32) is 33 + 1056 + 32 = 1121, one below Index(0, 0, 0) = 33 + 1089 = 1122.
static_assert(CStrokeTable::Index(32, 32) + 1 == CStrokeTable::Index(0, 0, 0));
static_assert(CStrokeTable::Index(32, 32, 32) + 1 == CStrokeTable::ENTRIES);

uint32_t StrokeTime(const TPairTime& table, std::string_view keys) {
    return PriceKeyString(TPairTimeLookup{table}, keys);
}

void CStrokeTable::Build(const CKeyboardLayout& layout, const TPairTime& pairs,
                         const TProgress& progress) {
    ASSERT(layout.all.length() == KEY_MAX);
    unshift.clear();
    for (char c : layout.all)
        if (!layout.isShifted[static_cast<unsigned char>(c)]) unshift += c;
    // Index hard-codes 33 entries per block, so the layout must yield exactly TBL unshifted keys.
    ASSERT(unshift.length() == TBL);
    // Every byte that is not an unshifted key reads NO_INDEX, which Price uses to fall back to
    // StrokeTime.
    std::memset(unshiftIndex, NO_INDEX, sizeof unshiftIndex);
    for (int i = 0; i < TBL; ++i) unshiftIndex[static_cast<unsigned char>(unshift[i])] = uint8_t(i);

    strokeTable.assign(ENTRIES, 0);
    char keys[3];
    // Prices the first n bytes of keys; the cast keeps only the low 16 bits, so 70000 becomes
    // 4464.
    auto price = [&](size_t n) { return static_cast<uint16_t>(StrokeTime(pairs, {keys, n})); };
    if (progress) progress("テーブル初期化 1\n");
    for (int u = 0; u < TBL; ++u) {
        keys[0] = unshift[u];
        strokeTable[Index(u)] = price(1);
    }
    if (progress) progress("テーブル初期化 2\n");
    for (int u = 0; u < TBL; ++u) {
        for (int v = 0; v < TBL; ++v) {
            keys[0] = unshift[u];
            keys[1] = unshift[v];
            strokeTable[Index(u, v)] = price(2);
        }
    }
    if (progress) progress("テーブル初期化 3\n");
    for (int u = 0; u < TBL; ++u) {
        for (int v = 0; v < TBL; ++v) {
            for (int w = 0; w < TBL; ++w) {
                keys[0] = unshift[u];
                keys[1] = unshift[v];
                keys[2] = unshift[w];
                strokeTable[Index(u, v, w)] = price(3);
            }
        }
    }
    mBuilt = true;
}

uint32_t CStrokeTable::Price(const CKeyboardLayout& layout, const TPairTime& pairs,
                             std::string_view keys, const TProgress& progress) {
    if (!mBuilt) Build(layout, pairs, progress);
    const size_t n = keys.size();
    // The empty string and strings of four or more keys skip the table, though the empty one has
    // still triggered the build above.
    if (n >= 1 && n <= 3) {
        unsigned idx[3] = {0, 0, 0};
        bool allUnshifted = true;
        for (size_t i = 0; i < n; ++i) {
            idx[i] = unshiftIndex[static_cast<unsigned char>(keys[i])];
            if (idx[i] == NO_INDEX) allUnshifted = false;
        }
        if (allUnshifted) {
            if (n == 1) return strokeTable[Index(idx[0])];
            if (n == 2) return strokeTable[Index(idx[0], idx[1])];
            return strokeTable[Index(idx[0], idx[1], idx[2])];
        }
    }
    return StrokeTime(pairs, keys);
}

uint32_t StrokeTime(std::string_view keys) { return StrokeTime(pairTime, keys); }

uint32_t StrokeTimeCached(std::string_view keys) {
    return strokeTable.Price(dvorak, pairTime, keys, [](const char* line) { mprintf("%s", line); });
}

uint32_t CKeyboardLayout::StrokeTime(std::string_view keys) const {
    return ::StrokeTime(pairTime, keys);
}

uint32_t CKeyboardLayout::StrokeTimeCached(std::string_view keys) const {
    return strokeTable.Price(*this, pairTime, keys, [](const char* line) { mprintf("%s", line); });
}
