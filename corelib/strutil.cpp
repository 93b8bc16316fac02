/*
 * Shift-JIS aware string helpers: each search, split and conversion walks the text one character
 * at a time through CharLen, so a lead byte and its second byte are stepped over together and a
 * second byte is never tested on its own. Beside them sit byte-level helpers for trimming, bounded
 * C buffers, hexadecimal output, line breaks, file names and XML escaping.
 */
#include "corelib/strutil.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The cast keeps bytes from 0x80 up non-negative where char is signed, before the lead-byte test.
bool IsLead(char c) { return IsSjisLeadByte(static_cast<unsigned char>(c)); }

// Length of the character at s[i] inside a string of size n.
std::size_t CharLen(const str& s, std::size_t i) {
    // A lead byte that is the last byte counts as one character, so stepping by this length never
    // passes s.size().
    return (IsLead(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

}  // namespace

const char* SjisNext(const char* p) {
    if (*p == '\0') return p;
    if (IsLead(*p) && p[1] != '\0') return p + 2;
    return p + 1;
}

const char* SjisPrev(const char* start, const char* pos) {
    if (pos <= start + 1) return start;
    const char* p = start;
    for (;;) {
        const char* next = IsLead(*p) ? p + 2 : p + 1;
        // Walks forward from start, because a character start cannot be found by reading
        // backwards; for "aあb" and pos = text + 3 the walk stops at text + 1, whose two-byte
        // character reaches pos.
        if (next >= pos) return p;
        p = next;
    }
}

std::size_t SjisLast(const str& s) {
    std::size_t last = 0;
    // last takes the offset of every character start seen, so it ends at the final one: "aあ" gives
    // 1, "ab" gives 1.
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i)) last = i;
    return last;
}

const char* SjisLast(const char* s) {
    if (!s) return nullptr;
    const char* last = s;
    for (const char* p = s; *p; p = SjisNext(p)) last = p;
    return last;
}

int SjisFindChar(const str& s, char c) {
    if (c == '\0') return -1;
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i))
        if (s[i] == c) return static_cast<int>(i);
    return -1;
}

int SjisFind(const str& s, const str& what, int start) {
    if (s.empty() || what.empty() || start < 0 || static_cast<std::size_t>(start) >= s.size())
        return -1;
    // The scan starts at 0 even when start is larger, so only real character starts are tried; a
    // start on a second byte matches from the next character start on.
    for (std::size_t i = 0; i + what.size() <= s.size(); i += CharLen(s, i)) {
        if (i >= static_cast<std::size_t>(start) && s.compare(i, what.size(), what) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void SplitStr(strs& out, const str& s, const str& seps, bool merge) {
    const std::size_t n = s.size();
    auto isSep = [&](std::size_t i) { return seps.find(s[i]) != str::npos; };
    std::size_t i = 0;
    if (merge) {
        while (i < n && isSep(i)) i += CharLen(s, i);
    }
    if (i >= n) {
        // An empty text gives nothing; so does a text of merged separators.
        return;
    }
    for (;;) {
        std::size_t begin = i;
        while (i < n && !isSep(i)) i += CharLen(s, i);
        // A separator at the very end leaves begin equal to n, so an empty last piece is pushed:
        // "a," gives "a" and "".
        out.push_back(str(s.data() + begin, i - begin));
        if (i >= n) return;
        if (merge) {
            while (i < n && isSep(i)) i += CharLen(s, i);
            if (i >= n) return;
        } else {
            // Steps over exactly one separator character, so two in a row leave an empty piece
            // between them.
            i += CharLen(s, i);
        }
    }
}

str TrimStr(const str& s, const str& set, int flags) {
    std::size_t begin = 0, end = s.size();
    auto inSet = [&](char c) { return set.find(c) != str::npos; };
    if (flags & kTrimStart) {
        while (begin < end && inSet(s[begin])) {
            ++begin;
            if (!(flags & kTrimAll)) break;
        }
    }
    if (flags & kTrimEnd) {
        // The end > begin test keeps a one-byte text such as " " from losing the same byte a
        // second time on this side.
        while (end > begin && inSet(s[end - 1])) {
            --end;
            if (!(flags & kTrimAll)) break;
        }
    }
    return str(s.data() + begin, end - begin);
}

// One pass over the text: matches are tested at the character starts of the
// original text, and each search resumes right after the matched text, which
// is where the inserted replacement ends. A replacement containing the
// searched text is therefore never searched again.
int ReplaceAll(str& s, const str& what, const str& with, int start) {
    if (s.empty() || what.empty() || start < 0 || static_cast<std::size_t>(start) >= s.size())
        return 0;
    str result;
    int count = 0;
    std::size_t i = 0, copied = 0;
    while (i < s.size()) {
        if (i >= static_cast<std::size_t>(start) && s.compare(i, what.size(), what) == 0) {
            // Flushes the unmatched bytes since the last match, then the replacement; bytes before
            // start reach result this way unchanged.
            result.append(s, copied, i - copied);
            result.append(with);
            i += what.size();
            copied = i;
            ++count;
        } else {
            i += CharLen(s, i);
        }
    }
    // Without a match s is left untouched and result is discarded.
    if (count == 0) return 0;
    result.append(s, copied, str::npos);
    s = std::move(result);
    return count;
}

str KataToHira(const str& s, bool convertVu) {
    str r = s;
    for (std::size_t i = 0; i < r.size(); i += CharLen(r, i)) {
        if (CharLen(r, i) != 2) continue;
        unsigned code =
            static_cast<unsigned char>(r[i]) << 8 | static_cast<unsigned char>(r[i + 1]);
        // ァ (0x8340) .. ン (0x8393); 0x837F is no character.
        if (code < 0x8340 || code > 0x8393 || code == 0x837F) continue;
        // Codes above the gap sit one lower in the sequence: 0x8380 gets index 0x3F, right after
        // 0x837E at 0x3E, so the target codes counted from 0x829F have no gap.
        unsigned index = code < 0x837F ? code - 0x8340 : code - 0x8341;
        unsigned hira = 0x829F + index;
        r[i] = static_cast<char>(hira >> 8);
        r[i + 1] = static_cast<char>(hira & 0xFF);
    }
    // ヴ lies outside the converted range, so it changes only here, after the loop.
    if (convertVu) ReplaceAll(r, "ヴ", "う゛", 0);
    return r;
}

bool ReadLine(std::FILE* f, str* out) {
    if (out) out->clear();
    char* buf = nullptr;
    std::size_t cap = 0;
    ssize_t n = getline(&buf, &cap, f);
    if (n < 0) {
        // getline may have allocated buf even when it fails, so buf is freed on both paths.
        std::free(buf);
        return false;
    }
    std::size_t begin = 0, end = static_cast<std::size_t>(n);
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    while (begin < end && isBreak(buf[begin])) ++begin;
    while (end > begin && isBreak(buf[end - 1])) --end;
    if (out) out->assign(buf + begin, end - begin);
    std::free(buf);
    return true;
}

int BoundedFormat(char* buf, std::size_t size, const char* format, ...) {
    if (!buf || size == 0) return 0;
    va_list args;
    va_start(args, format);
    // A null format prints as empty; the return is vsnprintf's full length, which exceeds size - 1
    // when the text was cut.
    int r = std::vsnprintf(buf, size, format ? format : "", args);
    va_end(args);
    buf[size - 1] = '\0';
    return r;
}

char* BoundedCopy(char* buf, const char* src, std::size_t size) {
    if (!buf || size == 0) return buf;
    std::size_t n = 0;
    if (src) {
        while (n + 1 < size && src[n]) ++n;
        std::memcpy(buf, src, n);
    }
    buf[n] = '\0';
    return buf;
}

void AppendHex(str& out, std::uint32_t value, int digits, char sep) {
    char buf[9];
    // Fills digits from the right, taking the low four bits and shifting them off each step: 0xAB
    // with 2 digits writes 'B' at 1 and then 'A' at 0.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) buf[i] = "0123456789ABCDEF"[value & 15];
    buf[digits] = sep;
    out.append(buf, static_cast<std::size_t>(digits) + 1);
}

AnsiString MemoLineBreaks(const AnsiString& text) {
    const std::string& in = text.Std();
    std::string out;
    out.reserve(in.size() + in.size() / 16);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Tests the input byte before the LF, so an existing CR LF is kept as it is.
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) out.push_back('\r');
        out.push_back(in[i]);
    }
    return AnsiString(std::move(out));
}

str FileNameOf(const str& path) {
    const std::size_t slash = path.rfind('/');
    return slash == str::npos ? path : str(path.substr(slash + 1));
}

str XmlEscaped(const str& text) {
    str out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
