/*
 * Bounds-checked readers for the fields of key-time lines, built from small helpers. UpToNul cuts
 * a line at its first NUL. SkipSpace and DigitValue feed ReadDigits, which builds a number in any
 * base up to 36 and flags overflow. ScanDecimal adds white space and a sign, and ScanUnsigned
 * forbids the minus. Each public reader scans its fields into locals and writes out only when
 * every field fits, so a line that does not fit leaves out unchanged.
 */
#include "keytime/key_time_line.h"

#include <limits>

namespace {

// The six white-space bytes of C isspace in the "C" locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view UpToNul(std::string_view line) {
    const auto nul = line.find('\0');
    return nul == std::string_view::npos ? line : line.substr(0, nul);
}

void SkipSpace(std::string_view s, size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
}

// Letters give 10 to 35; 99 exceeds every base, so any other byte ends a number.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Digits of the given base from pos; false on overflow of limit. Sets
// digits to the number of digits read.
bool ReadDigits(std::string_view s, size_t& pos, unsigned base, uint64_t limit, uint64_t& value,
                size_t& digits) {
    value = 0;
    digits = 0;
    bool fits = true;
    while (pos < s.size()) {
        const int d = DigitValue(s[pos]);
        if (d >= static_cast<int>(base)) break;
        // After an overflow the remaining digits are still consumed, so pos ends past the whole
        // number while fits stays false.
        if (fits) {
            // value * base + d fits limit exactly when value <= (limit - d) / base. With limit
            // 0xFFFFFFFF, value 429496729 and d 5 gives 4294967295, but d 6 fails because
            // (4294967295 - 6) / 10 is 429496728.
            if (value > (limit - static_cast<uint64_t>(d)) / base) {
                fits = false;
            } else {
                value = value * base + static_cast<uint64_t>(d);
            }
        }
        ++pos;
        ++digits;
    }
    return fits;
}

// One "%d"-style decimal field: white space, optional sign, digits.
// positiveLimit bounds a positive value, negativeLimit the magnitude of a
// negative one (0: no minus sign allowed).
bool ScanDecimal(std::string_view s, size_t& pos, uint64_t positiveLimit, uint64_t negativeLimit,
                 bool& negative, uint64_t& magnitude) {
    SkipSpace(s, pos);
    negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    size_t digits;
    const bool fits =
        ReadDigits(s, pos, 10, negative ? negativeLimit : positiveLimit, magnitude, digits);
    // A sign with no digits after it, as in "ab - 1", does not fit.
    if (digits == 0 || !fits) return false;
    // With negativeLimit 0 any minus sign is rejected, "-0" included.
    if (negative && negativeLimit == 0) return false;
    return true;
}

bool ScanUnsigned(std::string_view s, size_t& pos, uint64_t limit, uint64_t& value) {
    bool negative;
    return ScanDecimal(s, pos, limit, 0, negative, value);
}

}  // namespace

bool ScanPairLine64(std::string_view line, TPairLine64& out) {
    line = UpToNul(line);
    if (line.size() < 2) return false;
    // The numbers start right after the two key bytes, so "ae12 2076" needs no separator.
    size_t pos = 2;
    uint64_t count, total;
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    if (!ScanUnsigned(line, pos, max, count) || !ScanUnsigned(line, pos, max, total)) return false;
    out.first = static_cast<unsigned char>(line[0]);
    out.second = static_cast<unsigned char>(line[1]);
    out.count = count;
    out.total = total;
    return true;
}

bool ScanPairLine32(std::string_view line, TPairLine32& out) {
    line = UpToNul(line);
    if (line.size() < 2) return false;
    size_t pos = 2;
    int32_t values[2];
    for (int32_t& v : values) {
        bool negative;
        uint64_t magnitude;
        // The bounds are asymmetric: the magnitude 0x80000000 lets -2147483648 through, while a
        // positive 2147483648 fails.
        if (!ScanDecimal(line, pos, 0x7FFFFFFF, 0x80000000, negative, magnitude)) return false;
        // Negating in 64 bits keeps a magnitude of 2147483648 from overflowing before the cast to
        // 32 bits.
        v = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
    }
    out.first = static_cast<unsigned char>(line[0]);
    out.second = static_cast<unsigned char>(line[1]);
    out.count = values[0];
    out.total = values[1];
    return true;
}

bool ScanWordLine(std::string_view line, TWordLine& out) {
    line = UpToNul(line);
    size_t pos = 0;
    SkipSpace(line, pos);
    const size_t start = pos;
    while (pos < line.size() && !IsSpace(line[pos])) ++pos;
    if (pos == start) return false;
    const std::string_view word = line.substr(start, pos - start);
    uint64_t count, total;
    if (!ScanUnsigned(line, pos, 0xFFFFFFFF, count) || !ScanUnsigned(line, pos, 0xFFFFFFFF, total))
        return false;
    // word views the caller's line, so it is valid only as long as that buffer.
    out.word = word;
    out.count = static_cast<uint32_t>(count);
    out.total = static_cast<uint32_t>(total);
    return true;
}

bool ParseUnsignedBase0(std::string_view field, uint32_t& value) {
    field = UpToNul(field);
    size_t pos = 0;
    SkipSpace(field, pos);
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
        negative = field[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    // A leading 0 selects octal, so "08" reads as 0 and stops at the 8.
    if (pos < field.size() && field[pos] == '0') {
        base = 8;
        // "0x" counts as a prefix only when a hexadecimal digit follows;
        // otherwise the 0 alone is the number.
        if (pos + 2 < field.size() && (field[pos + 1] == 'x' || field[pos + 1] == 'X') &&
            DigitValue(field[pos + 2]) < 16) {
            base = 16;
            pos += 2;
        }
    }
    uint64_t v;
    size_t digits;
    // No digits at all still succeeds with 0, as for "" or "abc".
    if (!ReadDigits(field, pos, base, 0xFFFFFFFF, v, digits)) return false;
    // "-0" is accepted as 0; any other negative value fails.
    if (negative && v != 0) return false;
    value = static_cast<uint32_t>(v);
    return true;
}
