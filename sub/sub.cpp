#include "sub/sub.h"

#include <cstdarg>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "corelib/strutil.h"

namespace {

bool IsLead(char c) { return IsSjisLeadByte(static_cast<unsigned char>(c)); }

// The first byte c at or after from that starts a character, or n; from must
// start one (a lead byte takes the byte after it, if any, as its second).
// The bytes between are not stepped through one by one: a found byte starts
// a character unless it follows an odd run of lead bytes, which begins at a
// character start (from, or the byte after one that is no lead byte).
size_t FindAtCharStart(const char* s, size_t from, size_t n, char c) {
    while (from < n) {
        const void* hit = std::memchr(s + from, c, n - from);
        if (!hit) return n;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - s);
        size_t run = 0;
        while (at - run > from && IsLead(s[at - run - 1])) ++run;
        if (run % 2 == 0) return at;
        from = at + 1;
    }
    return n;
}

// Narrows [from, to) of s as TrimWhite trims: blanks, TABs, CRs and LFs are
// single-byte characters, never the second byte of one.
void TrimBlanks(const char* s, size_t& from, size_t& to) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (from < to && white(s[from])) ++from;
    while (to > from && white(s[to - 1])) --to;
}

// Section names and keys compare upper-cased as the form library's strings
// do it: ASCII letters only, double-byte characters unchanged.
str Upper(const str& s) { return AnsiString(static_cast<const std::string&>(s)).UpperCase().Std(); }

// Upper(line) == open + Upper(name) + close, without building either
// upper-cased text: a section search compares every line with a tag, often
// the whole file for each of many sections. Upper only changes ASCII letters
// outside double-byte characters, and the tag's delimiters are ASCII, so
// the name part of the line is compared on its own.
bool IsTagLine(const str& line, std::string_view open, const str& name, char close) {
    if (line.size() != open.size() + name.size() + 1) return false;
    if (line.compare(0, open.size(), open) != 0 || line.back() != close) return false;
    return SameUpperCase(std::string_view(line).substr(open.size(), name.size()), name);
}

}  // namespace

str TrimWhite(const str& s) { return TrimStr(s, " \t\r\n", kTrimAll | kTrimStart | kTrimEnd); }

void StripComments(strs& lines) {
    std::vector<str> kept;
    kept.reserve(lines.size());
    for (const str& line : lines) {
        const char* const s = line.data();
        size_t from = 0, to = FindAtCharStart(s, 0, line.size(), '#');
        TrimBlanks(s, from, to);
        if (from < to) kept.emplace_back(s + from, to - from);
    }
    // Assign through the vector base: strs::clear would also empty the objects.
    static_cast<std::vector<str>&>(lines) = std::move(kept);
}

void GetSection(strs& out, const strs& in, const str& name, int* start, int* end) {
    if (&out == &in) {
        strs copy(in);
        GetSection(out, copy, name, start, end);
        return;
    }
    out.clear();
    int from = start ? *start : 0;
    if (from < 0 || static_cast<size_t>(from) > in.size()) return;
    bool inside = false;
    for (size_t i = static_cast<size_t>(from); i < in.size(); ++i) {
        const str& line = in[i];
        if (!inside) {
            if (IsTagLine(line, "<", name, '>')) {
                inside = true;
                if (start) *start = static_cast<int>(i);
            }
        } else if (IsTagLine(line, "</", name, '>')) {
            if (end) *end = static_cast<int>(i);
            return;
        } else {
            out.push_back(line);
        }
    }
}

bool SplitKeyValue(str& key, str& value, const str& line) {
    key.clear();
    value.clear();
    // The first two pieces of SplitStr(line, "="), found in place: a layout
    // file's value lines run to kilobytes. A piece ends at the next "=" that
    // starts a character.
    const char* const s = line.data();
    const size_t n = line.size();
    const auto pieceEnd = [&](size_t i) { return FindAtCharStart(s, i, n, '='); };
    const size_t first = pieceEnd(0);
    if (first >= n) return false;
    // TrimWhite of each piece: its bytes are single-byte characters, never
    // the second byte of one.
    size_t kFrom = 0, kTo = first, vFrom = first + 1, vTo = pieceEnd(first + 1);
    TrimBlanks(s, kFrom, kTo);
    TrimBlanks(s, vFrom, vTo);
    // Without a pair of enclosing double quotes: the value's first byte and
    // the start of its last character (stepped through within the value).
    if (vTo - vFrom > 1 && s[vFrom] == '"') {
        size_t last = vFrom;
        for (size_t i = vFrom; i < vTo; i += (IsLead(s[i]) && i + 1 < vTo) ? 2 : 1) last = i;
        if (s[last] == '"') {
            ++vFrom;
            --vTo;
        }
    }
    key = Upper(str(s + kFrom, kTo - kFrom));
    value.assign(s + vFrom, vTo - vFrom);
    return true;
}

int CanvasPrintf(TCanvas* canvas, int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    str text = vstrfmt(format, args);
    va_end(args);
    // The caller's line break marks the end of the line; it is no glyph.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    AnsiString a(text);
    int height = canvas->TextExtent(a).cy;
    int old = canvas->SetBkMode(TRANSPARENT);
    canvas->TextOut(x, y, a);
    canvas->SetBkMode(old);
    return y + height;
}
