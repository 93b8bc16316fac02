// AnsiString: the byte string of the form library. Text moves between the
// programs' logic and the windows through it. It holds any bytes (NULs
// included), is indexed from 1 as the form library does, and c_str() is never
// null. Character-aware operations (UpperCase, LowerCase) step over Shift-JIS
// double-byte characters so that a trail byte is never changed.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised by AnsiString::ToInt for text that is not a whole number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* s) : mData(s ? s : "") {}  // NOLINT: implicit as in the form library
    AnsiString(const char* s, int length)
        : mData(s ? std::string(s, length > 0 ? length : 0) : std::string()) {}
    explicit AnsiString(std::string s) : mData(std::move(s)) {}
    explicit AnsiString(std::string_view s) : mData(s) {}
    explicit AnsiString(char c) : mData(1, c) {}
    explicit AnsiString(int value);

    // Never null; "" when empty.
    const char* c_str() const { return mData.c_str(); }
    const char* data() const { return mData.data(); }
    int Length() const { return static_cast<int>(mData.size()); }
    bool IsEmpty() const { return mData.empty(); }
    // The bytes as a standard string (NULs included).
    const std::string& Std() const { return mData; }

    // 1-based byte access; position 0 or beyond Length() throws std::out_of_range.
    char operator[](int index) const;
    char& operator[](int index);

    void SetLength(int newLength);
    // Bytes from the 1-based position index, at most count of them; an index
    // before 1 counts from 1, one beyond the end gives an empty string.
    AnsiString SubString(int index, int count) const;
    // 1-based position of the first occurrence, 0 when absent or when sub is empty.
    int Pos(const AnsiString& sub) const;
    AnsiString& Insert(const AnsiString& s, int index);
    AnsiString& Delete(int index, int count);

    // Trim removes bytes up to and including ' ' (control characters and space).
    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;

    // Decimal (optionally signed, surrounding blanks allowed) or "$"/"0x" hex.
    int ToInt() const;  // throws EConvertError
    int ToIntDef(int defaultValue) const;

    // printf-style formatting into this string; returns *this.
    AnsiString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    AnsiString& cat_sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    AnsiString& operator+=(const AnsiString& rhs) {
        mData += rhs.mData;
        return *this;
    }
    AnsiString& operator+=(const char* rhs) {
        if (rhs) mData += rhs;
        return *this;
    }
    AnsiString& operator+=(char rhs) {
        mData += rhs;
        return *this;
    }

    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) {
        AnsiString r(a);
        r += b;
        return r;
    }
    friend AnsiString operator+(const AnsiString& a, const char* b) {
        AnsiString r(a);
        r += b;
        return r;
    }
    friend AnsiString operator+(const char* a, const AnsiString& b) {
        AnsiString r(a);
        r += b;
        return r;
    }

    // Byte-wise comparison, as the form library's AnsiString comparison operators.
    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.mData == b.mData; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.mData == (b ? b : ""); }
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) {
        return a.mData <=> b.mData;
    }

private:
    std::string mData;
};

std::ostream& operator<<(std::ostream& os, const AnsiString& s);

// True for a Shift-JIS lead byte (0x81..0x9F, 0xE0..0xFC).
inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// AnsiString(a).UpperCase() == AnsiString(b).UpperCase(), without making
// either: names are compared so many times over that the copies count.
bool SameUpperCase(std::string_view a, std::string_view b);
