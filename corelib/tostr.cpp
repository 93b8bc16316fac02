/*
 * Implements the printf-based default converter and the FromStr readers. Each Conv overload widens
 * its value to the argument type its format group expects. The readers share SetOut, which turns
 * the count of bytes taken into ok and len. The uint32 and bool readers also share ReadU32.
 */
#include "corelib/tostr.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "corelib/assert.h"

constinit CToStrDefault theToStr;

void CToStrDefault::SetFormat(Field field, const char* format) {
    // strncpy does not terminate a source of 15 or more characters, so the last byte is set by
    // hand. A null format becomes an empty one.
    std::strncpy(mFormat[field], format ? format : "", kFormatSize - 1);
    mFormat[field][kFormatSize - 1] = '\0';
}

// The formats are chosen at run time; each is applied to the one argument
// type of its group.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat"
str CToStrDefault::Conv(char v) const { return strfmt(mFormat[kChar], static_cast<int>(v)); }
// Character types are passed as int because %c reads an int after default promotion. A signed char
// of -1 thus gives the single byte 0xFF.
str CToStrDefault::Conv(signed char v) const { return strfmt(mFormat[kChar], static_cast<int>(v)); }
str CToStrDefault::Conv(short v) const { return strfmt(mFormat[kInt], static_cast<int>(v)); }
str CToStrDefault::Conv(int v) const { return strfmt(mFormat[kInt], v); }
// long and long long share the 64-bit group, and the value is widened so that the format reads a
// long long.
str CToStrDefault::Conv(long v) const { return strfmt(mFormat[kInt64], static_cast<long long>(v)); }
str CToStrDefault::Conv(long long v) const { return strfmt(mFormat[kInt64], v); }
str CToStrDefault::Conv(unsigned char v) const {
    return strfmt(mFormat[kUChar], static_cast<unsigned>(v));
}
str CToStrDefault::Conv(unsigned short v) const {
    return strfmt(mFormat[kUnsigned], static_cast<unsigned>(v));
}
str CToStrDefault::Conv(unsigned int v) const { return strfmt(mFormat[kUnsigned], v); }
str CToStrDefault::Conv(unsigned long v) const {
    return strfmt(mFormat[kUInt64], static_cast<unsigned long long>(v));
}
str CToStrDefault::Conv(unsigned long long v) const { return strfmt(mFormat[kUInt64], v); }
// bool uses the int format, so it prints 1 or 0.
str CToStrDefault::Conv(bool v) const { return strfmt(mFormat[kInt], v ? 1 : 0); }
str CToStrDefault::Conv(float v) const {
    if (std::isnan(v)) return "FLT_NAN";
    // The comparisons are exact, so only the limit values themselves get names. The double
    // overload compares with DBL_MIN and DBL_MAX, so FLT_MIN passed as a double is printed by the
    // format.
    if (v == FLT_MIN) return "FLT_MIN";
    if (v == FLT_MAX) return "FLT_MAX";
    return strfmt(mFormat[kFloat], static_cast<double>(v));
}
str CToStrDefault::Conv(double v) const {
    if (std::isnan(v)) return "FLT_NAN";
    if (v == DBL_MIN) return "FLT_MIN";
    if (v == DBL_MAX) return "FLT_MAX";
    return strfmt(mFormat[kFloat], v);
}
#pragma GCC diagnostic pop

namespace {

void SetOut(int* ok, int* len, long taken) {
    if (len) *len = static_cast<int>(taken);
    // A read of zero bytes reports ok 0. len is narrowed to int.
    if (ok) *ok = taken > 0 ? 1 : 0;
}

// strtoul as a 32-bit unsigned long would do it: a minus sign negates modulo
// 2^32, magnitudes beyond 32 bits saturate at 0xFFFFFFFF.
std::uint32_t ReadU32(const char* s, long* taken) {
    const char* p = s;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // The sign is only looked at here; strtoull itself skips the blanks and reads the sign from s.
    bool negative = *p == '-';
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s, &end, 0);
    *taken = end - s;
    if (*taken == 0) return 0;
    // For a minus sign strtoull returns the number negated modulo 2^64, so subtracting from zero
    // gives the magnitude back. "-1" gives v = 2^64-1 and magnitude 1, and the result wraps to
    // 0xFFFFFFFF.
    unsigned long long magnitude = negative ? (0ULL - v) : v;
    // ERANGE means the digits went past 64 bits. Both that and a magnitude above 32 bits saturate
    // whatever the sign.
    if (errno == ERANGE || magnitude > 0xFFFFFFFFULL) return 0xFFFFFFFFU;
    std::uint32_t m = static_cast<std::uint32_t>(magnitude);
    return negative ? 0U - m : m;
}

}  // namespace

std::int64_t strtoi64(const char* s, char** end, int radix) {
    ASSERT(s != NULL);
    ASSERT(radix == 0);
    const char* p = s;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // The digits are read as unsigned 64-bit, so that an unsigned value
    // written with ToStr (up to 18446744073709551615) reads back to the same
    // bits; only numbers beyond that saturate.
    char* numEnd = nullptr;
    errno = 0;
    // strtoull may still skip blanks and take a second sign after the one taken above. When no
    // digits follow, it sets numEnd to p, so a lone "-" or a skipped blank counts as taken.
    unsigned long long magnitude = std::strtoull(p, &numEnd, 0);
    bool overflow = errno == ERANGE;
    if (end) *end = numEnd;
    if (overflow) {
        // strtoull's own sign: "--" + a huge number is positive.
        const char* q = p;
        while (std::isspace(static_cast<unsigned char>(*q))) ++q;
        bool innerNegative = *q == '-';
        // On ERANGE strtoull returns its maximum whatever the sign, so the sign is rebuilt from
        // the two minus signs. Exactly one of them gives LLONG_MIN; none or both give LLONG_MAX.
        return negative != innerNegative ? LLONG_MIN : LLONG_MAX;
    }
    // The negation wraps modulo 2^64. "--5" reads 2^64-5, which negated gives 5, and
    // "18446744073709551615" casts to -1.
    return static_cast<std::int64_t>(negative ? 0ULL - magnitude : magnitude);
}

template <>
std::uint32_t FromStr<std::uint32_t>(const str& text, int* ok, int* len) {
    long taken = 0;
    std::uint32_t v = ReadU32(text.c_str(), &taken);
    SetOut(ok, len, taken);
    return v;
}

template <>
std::int64_t FromStr<std::int64_t>(const str& text, int* ok, int* len) {
    char* end = nullptr;
    std::int64_t v = strtoi64(text.c_str(), &end, 0);
    SetOut(ok, len, end - text.c_str());
    return v;
}

template <>
bool FromStr<bool>(const str& text, int* ok, int* len) {
    long taken = 0;
    std::uint32_t n = ReadU32(text.c_str(), &taken);
    bool value = false;
    if (taken > 0) {
        value = n != 0;
    } else {
        // This is reached only when no number was read. An empty text has '\0' here and so takes
        // nothing.
        int first = std::toupper(static_cast<unsigned char>(text.c_str()[0]));
        if (first == 'T') {
            value = true;
            // A word that is not spelt out in full, such as "Fals", still takes its first letter.
            taken = strncasecmp(text.c_str(), "True", 4) == 0 ? 4 : 1;
        } else if (first == 'F') {
            taken = strncasecmp(text.c_str(), "False", 5) == 0 ? 5 : 1;
        }
    }
    SetOut(ok, len, taken);
    return value;
}

template <>
str FromStr<str>(const str& text, int* ok, int* len) {
    SetOut(ok, len, static_cast<long>(text.size()));
    return text;
}
