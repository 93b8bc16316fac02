// The text utilities on any bytes: Shift-JIS stepping, find, split, trim,
// replace, katakana to hiragana, line reading, bounded formatting and copying,
// memo line breaks and the number readers. Besides running clean, each
// result is checked against what its contract says about it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "corelib/strutil.h"
#include "corelib/tostr.h"
#include "fuzz/fuzz_support.h"
#include "testsupport/streams.h"

namespace {

// Shift-JIS lead bytes are 0x81–0x9F and 0xE0–0xFC; every other byte is a one-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The character starts of s (stepping over a lead byte and the byte after it).
std::vector<size_t> CharStarts(const str& s) {
    std::vector<size_t> starts;
    // A lead byte in the last position has no partner and counts as one byte: "\x82\xA0a" gives
    // starts {0, 2}, a lone "\x82" gives {0}.
    for (size_t i = 0; i < s.size(); i += IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1)
        starts.push_back(i);
    return starts;
}

void CheckStepping(const str& s) {
    const char* start = s.c_str();
    const char* prev = nullptr;
    for (const char* p = start; *p; p = SjisNext(p)) {
        if (prev) FUZZ_CHECK(SjisPrev(start, p) == prev);
        FUZZ_CHECK(SjisNext(p) > p && SjisNext(p) <= p + 2);
        prev = p;
    }
    FUZZ_CHECK(SjisLast(start) == (prev ? prev : start));
    // The size_t form of SjisLast sees all of s, while the pointer walk stops at the first NUL, so
    // the two are compared only when s holds no NUL.
    if (std::strlen(start) == s.size())
        FUZZ_CHECK(SjisLast(s) == size_t((prev ? prev : start) - start));
}

void CheckSplit(const str& s, const str& seps, bool merge, bool noNul) {
    strs out;
    // SplitStr must append to out, so this first element has to survive the call.
    out.push_back("before");
    SplitStr(out, s, seps, merge);
    FUZZ_CHECK(!out.empty() && out[0] == "before");
    if (s.empty()) FUZZ_CHECK(out.size() == 1);
    // The byte accounting below is skipped when s or the separators hold a NUL.
    if (!noNul) return;
    size_t sepChars = 0, sepBytes = 0;
    for (size_t i : CharStarts(s)) {
        // Only a character's first byte is matched against seps, so a trail byte equal to a
        // separator splits nothing.
        if (seps.find(s[i]) == str::npos) continue;
        ++sepChars;
        // A separator that is a lead byte takes its trail byte with it, so both bytes are missing
        // from the pieces.
        sepBytes += IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
    }
    size_t pieceBytes = 0;
    for (size_t i = 1; i < out.size(); ++i) {
        pieceBytes += out[i].size();
        for (size_t k : CharStarts(out[i])) FUZZ_CHECK(seps.find(out[i][k]) == str::npos);
        if (merge) FUZZ_CHECK(!out[i].empty());
    }
    // Pieces and separators cover s exactly: "a,,b" split on "," without merging gives "a", "" and
    // "b", which is 2 piece bytes plus 2 separator bytes, 4 in all.
    FUZZ_CHECK(pieceBytes + sepBytes == s.size());
    // Without merging, n separators give n+1 pieces, so "a,,b" has 2 separators and 3 pieces.
    if (!merge && !s.empty()) FUZZ_CHECK(out.size() - 1 == sepChars + 1);
}

void CheckTrim(const str& s, const str& set, int flags) {
    const str t = TrimStr(s, set, flags);
    FUZZ_CHECK(t.size() <= s.size());
    FUZZ_CHECK(s.find(t) != str::npos);
    if (set.empty() || set.find('\0') != str::npos) return;
    if ((flags & kTrimAll) && (flags & kTrimStart) && !t.empty())
        FUZZ_CHECK(set.find(t.front()) == str::npos);
    if ((flags & kTrimAll) && (flags & kTrimEnd) && !t.empty())
        FUZZ_CHECK(set.find(t.back()) == str::npos);
    if (!(flags & kTrimAll)) {
        // Without kTrimAll each chosen end loses at most one byte: " a " with set " " and both
        // ends chosen may shrink by 2 at most.
        size_t most = ((flags & kTrimStart) ? 1 : 0) + ((flags & kTrimEnd) ? 1 : 0);
        FUZZ_CHECK(s.size() - t.size() <= most);
    }
}

void CheckReplace(const str& s, const str& what, const str& with, int start) {
    str r = s;
    const int n = ReplaceAll(r, what, with, start);
    FUZZ_CHECK(n >= 0);
    // Each replacement changes the size by with minus what: "aaa" with "a" replaced by "bb" gives
    // n = 3 and 3 + 6 - 3 = 6; the unsigned wrap cancels out when the string shrinks.
    FUZZ_CHECK(r.size() == s.size() + size_t(n) * with.size() - size_t(n) * what.size());
    if (n == 0 || with == what) FUZZ_CHECK(r == s);
    str same = s;
    ReplaceAll(same, what, what, start);
    FUZZ_CHECK(same == s);
}

void CheckFind(const str& s, const str& what, int start) {
    const int at = SjisFind(s, what, start);
    if (what.empty() || s.empty()) FUZZ_CHECK(at == -1);
    if (at >= 0) {
        FUZZ_CHECK(at >= start);
        FUZZ_CHECK(s.compare(size_t(at), what.size(), what) == 0);
        const auto starts = CharStarts(s);
        // A match must begin at a character start, never on a trail byte.
        FUZZ_CHECK(std::find(starts.begin(), starts.end(), size_t(at)) != starts.end());
    }
    if (!what.empty()) {
        const int c = SjisFindChar(s, what[0]);
        if (c >= 0) FUZZ_CHECK(s[c] == what[0]);
        if (what[0] == '\0') FUZZ_CHECK(c == -1);
    }
}

void CheckReadLine(const str& s) {
    if (s.empty()) return;
    testsupport::TStreamInput in(s);
    str line;
    size_t lines = 0;
    while (ReadLine(in.File(), &line)) {
        ++lines;
        FUZZ_CHECK(line.size() <= s.size());
        if (!line.empty()) {
            FUZZ_CHECK(line.front() != '\r' && line.front() != '\n');
            FUZZ_CHECK(line.back() != '\r' && line.back() != '\n');
        }
        // The count bound catches a reader that keeps returning lines without consuming input.
        FUZZ_CHECK(lines <= s.size());
    }
    // After the last line the reader leaves line empty.
    FUZZ_CHECK(line.empty());
}

void CheckBounded(const str& s, size_t size) {
    // The buffer has at least one byte, so the size-0 calls still get a valid pointer.
    std::unique_ptr<char[]> buf(new char[size ? size : 1]);
    BoundedFormat(buf.get(), size, "%s|%d", s.c_str(), int(size));
    if (size) FUZZ_CHECK(std::memchr(buf.get(), '\0', size) != nullptr);
    BoundedCopy(buf.get(), s.c_str(), size);
    // BoundedCopy keeps at most size-1 bytes plus the NUL, and strlen(s) stops at s's first NUL.
    if (size) FUZZ_CHECK(std::strlen(buf.get()) == std::min(std::strlen(s.c_str()), size - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Bit 0 picks merging, bits 0–2 are the trim flags, and bits 3–7 give the bounded buffer size,
    // 0 to 31.
    const std::uint8_t mode = in.Byte();
    // The byte is read as signed so that negative starts from -128 up are tried too.
    const int start = static_cast<int8_t>(in.Byte());
    const str s(in.Until('\x1f'));
    const str other(in.Until('\x1f'));
    const str with(in.Rest());
    const bool noNul = s.find('\0') == str::npos && other.find('\0') == str::npos;

    CheckStepping(s);
    CheckSplit(s, other, mode & 1, noNul);
    CheckTrim(s, other, mode & 7);
    CheckReplace(s, other, with, start);
    CheckFind(s, other, start);
    CheckReadLine(s);
    CheckBounded(s, mode >> 3);

    for (bool vu : {false, true}) {
        const str h = KataToHira(s, vu);
        if (!vu)
            FUZZ_CHECK(h.size() == s.size());
        else
            FUZZ_CHECK(h.size() >= s.size());
    }

    // The AnsiString is built from c_str, so s is cut at its first NUL; the result must have a CR
    // before every LF.
    const AnsiString memo = MemoLineBreaks(AnsiString(s.c_str()));
    const char* m = memo.c_str();
    for (size_t i = 0; m[i]; ++i)
        if (m[i] == '\n') FUZZ_CHECK(i > 0 && m[i - 1] == '\r');

    int ok = 0, len = 0;
    const std::uint32_t u = FromStr<std::uint32_t>(s, &ok, &len);
    FUZZ_CHECK(len >= 0 && size_t(len) <= s.size());
    // A failed unsigned read must yield 0, and every reader must report a length within s.
    if (!ok) FUZZ_CHECK(u == 0);
    (void)FromStr<std::int64_t>(s, &ok, &len);
    FUZZ_CHECK(len >= 0 && size_t(len) <= s.size());
    (void)FromStr<bool>(s, &ok, &len);
    FUZZ_CHECK(len >= 0 && size_t(len) <= s.size());
    return 0;
}
