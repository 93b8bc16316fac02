// Stroke pricing for the optimizer: the price in ms of a key string from a
// pair-time table with the roll correction (the shared step rule of
// step_rule.h), and the precomputed 16-bit table that answers every string of
// one to three unshifted keys with one lookup.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "corelib/str.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_time.h"

// The price of keys with table; never changes the table. The empty string
// costs 0.
uint32_t StrokeTime(const TPairTime& table, std::string_view keys);

// Every key string of one, two or three unshifted keys, priced once.
class CStrokeTable {
public:
    static constexpr size_t ENTRIES = 33 + 33 * 33 + 33 * 33 * 33;  // 37,059
    static constexpr uint8_t NO_INDEX = 255;

    // The entry of the string of one, two or three unshifted keys, given by
    // their indices in unshift (each below TBL): the 33 strings of one key
    // come first, then the 1,089 of two, then those of three, each block in
    // the order of the keys from the first on.
    static constexpr size_t Index(unsigned a) { return a; }
    static constexpr size_t Index(unsigned a, unsigned b) { return 33 + 33 * a + b; }
    static constexpr size_t Index(unsigned a, unsigned b, unsigned c) {
        return 33 + 33 * 33 + 33 * 33 * a + 33 * b + c;
    }

    // Receives each progress line of the build ("テーブル初期化 1\n" ...).
    using TProgress = std::function<void(const char* line)>;

    // Prices keys: through the table for one to three unshifted keys (the
    // first such call builds it from layout and pairs, reporting three
    // progress lines), otherwise with StrokeTime. Entries keep the low 16 bits
    // of the price. A short string holding a byte that is not an unshifted key
    // is priced with StrokeTime.
    uint32_t Price(const CKeyboardLayout& layout, const TPairTime& pairs, std::string_view keys,
                   const TProgress& progress);

    bool Built() const { return mBuilt; }

    str unshift;                     // the 33 unshifted keys in key order
    uint8_t unshiftIndex[256] = {};  // index in unshift, NO_INDEX for others
    std::vector<uint16_t> strokeTable;

private:
    void Build(const CKeyboardLayout& layout, const TPairTime& pairs, const TProgress& progress);
    bool mBuilt = false;
};

// The optimizer's stroke table, built on the first StrokeTimeCached with the
// pairTime of that moment and kept for the process (a reload of pairTime does
// not rebuild it).
extern CStrokeTable strokeTable;

// StrokeTime with pairTime; StrokeTimeCached through strokeTable, its build
// reported on mprintf.
uint32_t StrokeTime(std::string_view keys);
uint32_t StrokeTimeCached(std::string_view keys);
