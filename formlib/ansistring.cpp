/*
 * Implements AnsiString's 1-based editing, trimming, case mapping, integer parsing and
 * printf-style formatting on its std::string member mData, plus SameUpperCase. The helpers in the
 * anonymous namespace carry the shared work. IsBlank decides what the trims and ParseInt skip.
 * AppendFormatted does the measure-then-write formatting for both sprintf and cat_sprintf.
 * ParseInt serves ToInt and ToIntDef. MapAscii applies a byte map while stepping over Shift-JIS
 * double-byte characters, for UpperCase and LowerCase.
 */
#include "formlib/ansistring.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace {

// Bytes 0..32 are blank. The unsigned cast keeps a high byte such as 0x81 from turning negative
// and so counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Formats into out, appending; used by sprintf and cat_sprintf.
void AppendFormatted(std::string& out, const char* format, va_list args) {
    if (!format) return;
    va_list measure;
    // A va_list can be walked only once, so the measuring pass uses a copy and args stays fresh
    // for the real write.
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Empty output or an encoding error (n < 0) leaves out unchanged.
    if (n <= 0) return;
    size_t old = out.size();
    // vsnprintf always writes a terminating NUL, so one extra byte is reserved and cut off again
    // afterwards: "%d" with 5 gives n = 1, room for "5\0", then size old + 1.
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, format, args);
    out.resize(old + static_cast<size_t>(n));
}

bool ParseInt(const std::string& text, int& value) {
    // Blanks are trimmed at both ends first, so " -7 " parses while "1 2" fails on the inner
    // blank.
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < end && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < end && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it ("-", "0x", "$") fails.
    if (i >= end) return false;
    long long acc = 0;
    for (; i < end; ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        acc = acc * base + digit;
        // The check runs after each digit, so acc never grows far enough to overflow long long.
        // Decimal allows INT_MAX + 1 so that "-2147483648" can pass, and the range check below
        // rejects it when it is positive. Hex allows at most 32 bits.
        if (acc > (base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT_MAX) + 1)) return false;
    }
    if (base == 16) {
        // Hex text names the 32-bit pattern, as the form library reads "$FFFFFFFF" as -1.
        acc = static_cast<int>(static_cast<unsigned int>(acc));
        value = static_cast<int>(negative ? -acc : acc);
        return true;
    }
    if (negative) acc = -acc;
    if (acc > INT_MAX || acc < INT_MIN) return false;
    value = static_cast<int>(acc);
    return true;
}

template <typename Map>
std::string MapAscii(const std::string& in, Map map) {
    std::string out = in;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // A lead byte with a byte after it skips both. A lone lead byte at the end goes through
        // map, which leaves non-letters unchanged.
        if (IsSjisLeadByte(c) && i + 1 < out.size()) {
            ++i;  // the trail byte may look like an ASCII letter; leave it alone
            continue;
        }
        out[i] = map(out[i]);
    }
    return out;
}

}  // namespace

bool SameUpperCase(std::string_view a, std::string_view b) {
    // Upper-casing never changes the length, so texts of different sizes can never match.
    if (a.size() != b.size()) return false;
    const auto upper = [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    };
    // Both texts are stepped through alike as long as they agree: a lead
    // byte is never a letter, so where a has one, b must have the same.
    for (size_t i = 0; i < a.size(); ++i) {
        if (IsSjisLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            // A double-byte character is compared unchanged, trail byte too.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

AnsiString::AnsiString(int value) : mData(std::to_string(value)) {}

char AnsiString::operator[](int index) const {
    if (index < 1 || index > Length()) throw std::out_of_range("AnsiString index out of range");
    return mData[static_cast<size_t>(index - 1)];
}

char& AnsiString::operator[](int index) {
    if (index < 1 || index > Length()) throw std::out_of_range("AnsiString index out of range");
    return mData[static_cast<size_t>(index - 1)];
}

void AnsiString::SetLength(int newLength) {
    // A negative length clears the string. Growing pads with NUL bytes.
    mData.resize(newLength > 0 ? static_cast<size_t>(newLength) : 0);
}

AnsiString AnsiString::SubString(int index, int count) const {
    // An index before 1 shortens count by the bytes skipped: SubString(0, 2) becomes SubString(1,
    // 1). substr then clamps count at the end of the text.
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0 || index > Length()) return AnsiString();
    return AnsiString(mData.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

int AnsiString::Pos(const AnsiString& sub) const {
    // std::string::find would report an empty sub at offset 0, which would give position 1, so
    // this case is answered first.
    if (sub.IsEmpty()) return 0;
    auto at = mData.find(sub.mData);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString& AnsiString::Insert(const AnsiString& s, int index) {
    // The index is clamped into 1..Length()+1, so an index past the end appends.
    if (index < 1) index = 1;
    if (index > Length() + 1) index = Length() + 1;
    mData.insert(static_cast<size_t>(index - 1), s.mData);
    return *this;
}

AnsiString& AnsiString::Delete(int index, int count) {
    // An out-of-range index or a non-positive count leaves the text alone. erase clamps a count
    // that runs past the end.
    if (index < 1 || index > Length() || count <= 0) return *this;
    mData.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
    return *this;
}

AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

AnsiString AnsiString::TrimLeft() const {
    size_t i = 0;
    while (i < mData.size() && IsBlank(mData[i])) ++i;
    return AnsiString(mData.substr(i));
}

AnsiString AnsiString::TrimRight() const {
    size_t end = mData.size();
    while (end > 0 && IsBlank(mData[end - 1])) --end;
    return AnsiString(mData.substr(0, end));
}

AnsiString AnsiString::UpperCase() const {
    return AnsiString(MapAscii(
        mData, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }));
}

AnsiString AnsiString::LowerCase() const {
    return AnsiString(MapAscii(
        mData, [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }));
}

int AnsiString::ToInt() const {
    int value = 0;
    if (!ParseInt(mData, value))
        throw EConvertError("'" + mData + "' is not a valid integer value");
    return value;
}

int AnsiString::ToIntDef(int defaultValue) const {
    int value = 0;
    return ParseInt(mData, value) ? value : defaultValue;
}

AnsiString& AnsiString::sprintf(const char* format, ...) {
    // Formatting goes into a fresh string. An argument pointing at this string's own c_str() is
    // therefore read before mData is replaced.
    std::string out;
    va_list args;
    va_start(args, format);
    AppendFormatted(out, format, args);
    va_end(args);
    mData = std::move(out);
    return *this;
}

AnsiString& AnsiString::cat_sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatted(mData, format, args);
    va_end(args);
    return *this;
}

std::ostream& operator<<(std::ostream& os, const AnsiString& s) {
    // Writes Length() bytes, so embedded NULs reach the stream, which streaming c_str() would stop
    // at.
    return os.write(s.data(), s.Length());
}
