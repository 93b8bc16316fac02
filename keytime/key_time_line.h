// Field readers for the lines of a key-time file. Each reader of the file
// reads a line its own way; these functions are those ways, bounds-checked:
// a number that does not fit the reader's width, or a minus sign where the
// width is unsigned, makes the line not fit (the reader then skips it) instead
// of wrapping or saturating. Text after the last field is ignored, and a line
// ends at its first NUL byte, as a C-string scan would see it.
#pragma once

#include <cstdint>
#include <string_view>

// "%c%c %Ld %Ld": two key bytes (any bytes, a space too), then two unsigned
// 64-bit decimal numbers, each after optional white space.
struct TPairLine64 {
    unsigned char first = 0;
    unsigned char second = 0;
    uint64_t count = 0;
    uint64_t total = 0;
};
bool ScanPairLine64(std::string_view line, TPairLine64& out);

// "%c%c %d %d": two key bytes, then two signed 32-bit decimal numbers.
struct TPairLine32 {
    unsigned char first = 0;
    unsigned char second = 0;
    int32_t count = 0;
    int32_t total = 0;
};
bool ScanPairLine32(std::string_view line, TPairLine32& out);

// "%s %d %d": a white-space delimited word (leading white space skipped),
// then two unsigned 32-bit decimal numbers. word points into line.
struct TWordLine {
    std::string_view word;
    uint32_t count = 0;
    uint32_t total = 0;
};
bool ScanWordLine(std::string_view line, TWordLine& out);

// One field read as an unsigned 32-bit number with the C library's base-0
// rules (leading white space, optional sign, 0x for hexadecimal, leading 0
// for octal, stops at the first byte that does not fit, no digits give 0).
// False when the value is negative or does not fit 32 bits.
bool ParseUnsignedBase0(std::string_view field, uint32_t& value);
