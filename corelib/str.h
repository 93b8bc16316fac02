// str: the byte string of every program. It is the standard string with
// conversions to and from AnsiString, a range-checked signed subscript,
// repetition, and strfmt (printf into a new str). All counts are bytes: a
// Shift-JIS double-byte character occupies two positions.
#pragma once

#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>

#include "formlib/ansistring.h"

class str : public std::string {
public:
    using std::string::string;

    str() = default;
    str(const std::string& s) : std::string(s) {}        // NOLINT: implicit by design
    str(std::string&& s) : std::string(std::move(s)) {}  // NOLINT
    // Bytes up to the NUL; a null pointer gives an empty string.
    str(const char* s) : std::string(s ? s : "") {}  // NOLINT
    // Exactly n bytes, NULs included.
    str(const char* p, size_type n) : std::string(p, n) {}
    explicit str(char c) : std::string(1, c) {}
    // The characters of a up to its first NUL.
    str(const AnsiString& a) : std::string(a.c_str()) {}  // NOLINT

    str& operator=(const str& s) = default;
    str& operator=(str&& s) = default;
    str(const str&) = default;
    str(str&&) = default;
    str& operator=(const std::string& s) {
        std::string::operator=(s);
        return *this;
    }
    str& operator=(const char* s) {
        std::string::operator=(s ? s : "");
        return *this;
    }
    str& operator=(const AnsiString& a) {
        std::string::operator=(a.c_str());
        return *this;
    }

    // Built from c_str(), so it ends at the first NUL byte.
    operator AnsiString() const { return AnsiString(c_str()); }  // NOLINT

    // Positions 0..size() are valid (size() is the terminating NUL). Any
    // other position (a negative one included) is reported on the debugger
    // output and raises std::out_of_range("basic_string"); the string is not
    // changed. Writing the terminating NUL with anything but 0 is undefined.
    reference operator[](std::ptrdiff_t i) {
        CheckIndex(i);
        return std::string::operator[](static_cast<size_type>(i));
    }
    const_reference operator[](std::ptrdiff_t i) const {
        CheckIndex(i);
        return std::string::operator[](static_cast<size_type>(i));
    }

    // Empties the string; an empty string is not touched.
    void clear() {
        if (!empty()) std::string::clear();
    }

    // n copies for n >= 0; for n < 0, -n copies of the byte-reversed text.
    str operator*(int n) const;
    str& operator*=(int n) { return *this = *this * n; }

private:
    void CheckIndex(std::ptrdiff_t i) const {
        if (static_cast<size_type>(i) > size()) IndexOutOfRange(i);
    }
    [[noreturn]] static void IndexOutOfRange(std::ptrdiff_t i);
};

// Concatenation reserves the combined length and copies once.
str operator+(const str& a, const char* b);
str operator+(const str& a, const str& b);
str operator+(const char* a, const str& b);

template <class A>
requires std::same_as<A, AnsiString> str operator+(const str& a, const A& b) {
    return a + b.c_str();
}

// Equal when the AnsiString's characters, up to its first NUL, are the bytes
// of s (so a str holding a NUL never equals an AnsiString).
template <class A>
requires std::same_as<A, AnsiString>
bool operator==(const str& s, const A& a) { return s == a.c_str(); }

// printf into a new str. A null or empty format gives an empty str; the text
// ends at the first NUL the formatting produced (a %c of byte 0 ends it).
str strfmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
str vstrfmt(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// str hashes as the standard string does (for unordered containers).
template <>
struct std::hash<str> : std::hash<std::string> {};
