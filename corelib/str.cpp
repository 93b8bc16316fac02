/*
 * Holds the out-of-line parts of str: the out-of-range report behind the checked subscript,
 * repetition, concatenation that reserves once, and printf formatting into a new str. vstrfmt
 * first measures the output with a copy of the argument list. It then formats into a 128-byte
 * stack buffer, or into a heap buffer of the measured size when that is too small.
 */
#include "corelib/str.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "corelib/assert.h"

// Writes the bad index to the debug output, calls DebugBreakPoint and then throws; it is declared
// noreturn, so it must never return normally.
void str::IndexOutOfRange(std::ptrdiff_t i) {
    odprintf("string[%lld] out of range!!\n", static_cast<long long>(i));
    DebugBreakPoint(__FILE__, __LINE__);
    throw std::out_of_range("basic_string");
}

str str::operator*(int n) const {
    str result;
    if (n == 0 || empty()) return result;
    // Widen before negating so that INT_MIN does not overflow.
    long long count = n < 0 ? -static_cast<long long>(n) : n;
    // For "ab" and n = -2 the unit is "ba", giving "baba"; the reversal is by byte.
    std::string unit = n < 0 ? std::string(rbegin(), rend()) : std::string(*this);
    // Dividing max_size by the unit length checks count * unit.size() before the multiplication
    // can overflow. unit is never empty here, because an empty string returned early.
    if (static_cast<unsigned long long>(count) > result.max_size() / unit.size())
        throw std::length_error("str repetition");
    result.reserve(unit.size() * static_cast<size_t>(count));
    for (long long k = 0; k < count; ++k) result.append(unit);
    return result;
}

str operator+(const str& a, const char* b) {
    // A null pointer is taken as the empty text instead of being read.
    if (!b) b = "";
    size_t bn = std::char_traits<char>::length(b);
    str r;
    r.reserve(a.size() + bn);
    r.append(a).append(b, bn);
    return r;
}

str operator+(const str& a, const str& b) {
    str r;
    r.reserve(a.size() + b.size());
    r.append(a).append(b);
    return r;
}

str operator+(const char* a, const str& b) {
    if (!a) a = "";
    size_t an = std::char_traits<char>::length(a);
    str r;
    r.reserve(an + b.size());
    r.append(a, an).append(b);
    return r;
}

str vstrfmt(const char* format, va_list args) {
    if (!format || !*format) return str();
    va_list measure;
    // vsnprintf consumes a va_list, so the measuring pass uses a copy and leaves args usable for
    // the real pass.
    va_copy(measure, args);
    int len = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (len < 0) return str();  // an encoding error: nothing sensible to return
    size_t n = static_cast<size_t>(len) + 1;
    char stackBuf[128];
    std::unique_ptr<char[]> heapBuf;
    char* buf = stackBuf;
    size_t bufSize = sizeof stackBuf;
    // n counts the terminating NUL: a 127-byte result needs n = 128 and is the first length that
    // goes to the heap.
    if (n >= sizeof stackBuf) {
        heapBuf.reset(new char[n]);
        buf = heapBuf.get();
        bufSize = n;
    }
    std::vsnprintf(buf, bufSize, format, args);
    buf[bufSize - 1] = '\0';
    return str(static_cast<const char*>(buf));
}

str strfmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    str r = vstrfmt(format, args);
    va_end(args);
    return r;
}
