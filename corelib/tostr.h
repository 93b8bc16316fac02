// Text forms of the values that files hold. ToStr turns a value into a str
// through a converter (CToStr; the default one formats with one printf format
// per group of types); FromStr<T> reads a value from the start of a text and
// reports whether and how many bytes it took.
#pragma once

#include <cstdint>
#include <string>

#include "corelib/str.h"

class CToStr {
public:
    virtual ~CToStr() = default;
    virtual str Conv(char v) const = 0;
    virtual str Conv(signed char v) const = 0;
    virtual str Conv(short v) const = 0;
    virtual str Conv(int v) const = 0;
    virtual str Conv(long v) const = 0;
    virtual str Conv(long long v) const = 0;
    virtual str Conv(unsigned char v) const = 0;
    virtual str Conv(unsigned short v) const = 0;
    virtual str Conv(unsigned int v) const = 0;
    virtual str Conv(unsigned long v) const = 0;
    virtual str Conv(unsigned long long v) const = 0;
    virtual str Conv(bool v) const = 0;
    virtual str Conv(float v) const = 0;
    virtual str Conv(double v) const = 0;
};

// One printf format per group, each at most 15 characters (longer ones are
// cut). long is 64 bits here, so it uses the 64-bit formats. Floats equal to
// NaN, the smallest normal or the largest finite value of their type give
// "FLT_NAN", "FLT_MIN", "FLT_MAX" (also for double).
class CToStrDefault : public CToStr {
public:
    enum Field { kChar, kUChar, kInt, kUnsigned, kInt64, kUInt64, kFloat, kFieldCount };
    static constexpr int kFormatSize = 16;

    // Constant-initialised, so that the global converter works during start-up.
    constexpr CToStrDefault() : mFormat{"%c", "%c", "%d", "%u", "%Ld", "%Lu", "%f"} {}
    void SetFormat(Field field, const char* format);
    const char* Format(Field field) const { return mFormat[field]; }

    str Conv(char v) const override;
    str Conv(signed char v) const override;
    str Conv(short v) const override;
    str Conv(int v) const override;
    str Conv(long v) const override;
    str Conv(long long v) const override;
    str Conv(unsigned char v) const override;
    str Conv(unsigned short v) const override;
    str Conv(unsigned int v) const override;
    str Conv(unsigned long v) const override;
    str Conv(unsigned long long v) const override;
    str Conv(bool v) const override;
    str Conv(float v) const override;
    str Conv(double v) const override;

private:
    char mFormat[kFieldCount][kFormatSize];
};

// The program-wide default converter.
extern constinit CToStrDefault theToStr;

template <class T>
str ToStr(T value, const CToStr& conv = theToStr) {
    return conv.Conv(value);
}
inline str ToStr(const char* s, const CToStr& = theToStr) { return str(s); }
inline str ToStr(const std::string& s, const CToStr& = theToStr) { return str(s); }
inline str ToStr(const str& s, const CToStr& = theToStr) { return s; }

// FromStr<T>(text, &ok, &len): the value read from the start of text; ok is
// set to 1 when at least one byte was taken (0 otherwise), len to the number
// of bytes taken. T is one of:
//   uint32_t  strtoul with base 0 (0x hex, leading 0 octal), after blanks and
//             a sign; values beyond 32 bits saturate at 0xFFFFFFFF
//   int64_t   strtoi64 below (unsigned 64-bit values round-trip through a cast)
//   bool      a number (non-zero is true), else "True"/"False" in any case
//             (length 4/5) or their first letter (length 1)
//   str       the whole text; ok when it is not empty
template <class T>
T FromStr(const str& text, int* ok = nullptr, int* len = nullptr) {
    static_assert(sizeof(T) == 0, "FromStr reads std::uint32_t, std::int64_t, bool and str");
    (void)text, (void)ok, (void)len;
    return T();
}

template <>
std::uint32_t FromStr<std::uint32_t>(const str& text, int* ok, int* len);
template <>
std::int64_t FromStr<std::int64_t>(const str& text, int* ok, int* len);
template <>
bool FromStr<bool>(const str& text, int* ok, int* len);
template <>
str FromStr<str>(const str& text, int* ok, int* len);

// Reads a signed 64-bit number: skips blanks, takes one minus sign, then a
// number with base prefix (0x hex, leading 0 octal, else decimal); 0 when no
// number follows. *end (when given) is after the blanks and the sign plus the
// digits taken, so a lone "-" counts one byte. Digits up to 2^64 - 1 keep
// their bits (an unsigned 64-bit value reads back unchanged when cast);
// larger numbers saturate at the signed limits.
// s must not be null and radix must be 0 (checked with ASSERT).
std::int64_t strtoi64(const char* s, char** end, int radix);
