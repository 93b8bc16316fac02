#include "freqfile/freqfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "corelib/input_file.h"
#include "corelib/program_dir.h"
#include "corelib/text_encoding.h"
#include "sub/sub.h"

namespace {

// The white space of the C locale, as the formatted scan skips it.
bool IsScanSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool ParseFreqLine(const str& line, FreqEntry& entry) {
    const char* p = line.c_str();
    const char* end = p + line.size();
    while (p < end && IsScanSpace(static_cast<unsigned char>(*p))) ++p;
    const char* word = p;
    while (p < end && *p != '\0' && !IsScanSpace(static_cast<unsigned char>(*p))) ++p;
    std::size_t wordLen = static_cast<std::size_t>(p - word);
    if (wordLen == 0 || wordLen > FREQ_GRAM_MAX) return false;
    if (p == end || *p == '\0') return false;  // no count after the word

    // The count: optional white space and sign, at least one decimal digit.
    // strtoll reads the same form; its range is wider than the 32 bits kept.
    const char* q = p;
    while (q < end && IsScanSpace(static_cast<unsigned char>(*q))) ++q;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    if (q == end || *q < '0' || *q > '9') return false;
    long long value = std::strtoll(p, nullptr, 10);
    entry.gram.assign(word, wordLen);
    entry.count = static_cast<std::uint32_t>(value);
    return true;
}

bool ReadFreqFile(const str& path, FreqList& list, std::FILE* err) {
    list.clear();
    strs lines;
    if (lines.load(path) != 0) {
        if (err) ReportCannotOpen(err, path, errno);
        return false;
    }
    // UTF-8 or EUC-JP read as Shift-JIS is noise that looks like kana: refused.
    const str foreign = ForeignEncodingOfLines(path, lines);
    if (!foreign.empty()) {
        if (err) std::fputs((ProgramName() + ": " + foreign).c_str(), err);
        return false;
    }
    ReadFreqLines(std::move(lines), list);
    return true;
}

void ReadFreqLines(strs lines, FreqList& list) {
    list.clear();
    StripComments(lines);
    list.reserve(lines.size());
    FreqEntry entry;
    for (const str& line : lines) {
        if (ParseFreqLine(line, entry)) list.push_back(entry);
    }
}

bool FreqBefore(const FreqEntry& a, const FreqEntry& b) {
    if (a.count != b.count) return a.count > b.count;
    // std::string compares through char_traits<char>::compare, which is
    // memcmp: unsigned bytes, a prefix first.
    return a.gram.compare(b.gram) < 0;
}

void SortFreq(FreqList& list) { std::sort(list.begin(), list.end(), FreqBefore); }

strs FreqLines(const FreqList& list, std::size_t limit) {
    strs lines;
    std::size_t n = std::min(limit, list.size());
    lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const FreqEntry& e = list[i];
        str line;
        line.reserve(e.gram.size() + 12);
        line += e.gram;
        line += '\t';
        line += std::to_string(static_cast<std::int32_t>(e.count));
        lines.push_back(std::move(line));
    }
    return lines;
}

void WriteFreqFile(const str& path, FreqList& list, std::size_t limit) {
    SortFreq(list);
    FreqLines(list, limit).save(path);
}
