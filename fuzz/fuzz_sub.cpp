// The sectioned-text helpers (StripComments, GetSection, SplitKeyValue,
// TrimWhite, upper-casing) on any lines: comments and blank lines are gone,
// a section is the run of lines between its tags, and a key/value split
// gives an upper-cased key without "=".
#include "fuzz/fuzz_support.h"
#include "sub/sub.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

str Upper(const str& s) { return AnsiString(static_cast<const std::string&>(s)).UpperCase().Std(); }

// True when mark begins a character (a second byte of a double-byte
// character is not one).
bool HasMark(const str& s, char mark) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == static_cast<unsigned char>(mark)) return true;
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ++i;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const str name(input.Until('\x1f'));
    strs lines = fuzz::LoadLines(input.Rest());

    for (const str& line : lines) {
        const str t = TrimWhite(line);
        FUZZ_CHECK(t.size() <= line.size() && line.find(t) != str::npos);
        if (!t.empty()) FUZZ_CHECK(!IsWhite(t.front()) && !IsWhite(t.back()));
        const str u = Upper(line);
        FUZZ_CHECK(u.size() == line.size());
        str key = "k", value = "v";
        if (SplitKeyValue(key, value, line)) {
            FUZZ_CHECK(line.find('=') != str::npos);
            FUZZ_CHECK(key == Upper(key));
            FUZZ_CHECK(!HasMark(key, '='));
        } else {
            FUZZ_CHECK(key.empty() && value.empty());
        }
    }

    int start = 0, end = -1;
    strs section;
    GetSection(section, lines, name, &start, &end);
    if (end >= 0) {
        FUZZ_CHECK(start >= 0 && start < end && size_t(end) < lines.size());
        FUZZ_CHECK(section.size() == size_t(end - start - 1));
        for (size_t i = 0; i < section.size(); ++i) FUZZ_CHECK(section[i] == lines[start + 1 + i]);
    } else if (!section.empty()) {
        FUZZ_CHECK(start >= 0 && section.size() == lines.size() - size_t(start) - 1);
    }
    strs self = lines;
    GetSection(self, self, name);
    FUZZ_CHECK(self == section);

    StripComments(lines);
    for (const str& line : lines) {
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(!HasMark(line, '#'));
        FUZZ_CHECK(!IsWhite(line.front()) && !IsWhite(line.back()));
    }
    return 0;
}
