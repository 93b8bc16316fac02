#include "keymodel/key_time_file.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>

#include "corelib/atomic_file.h"

str KeyTimeFilePath(const str& named, const str& dir) {
    if (!named.empty()) return named;
    if (dir.empty()) return KEY_TIME_FILE;
    return dir + "/" + KEY_TIME_FILE;
}

bool IsEstimateLine(std::string_view line) {
    // The mark is the last word of the line, before any line-end bytes.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t'))
        line.remove_suffix(1);
    const std::string_view mark = ESTIMATE_MARK;
    // A pair line is at least "ab 1 1 estimate": two key bytes, two numbers.
    if (line.size() < 2 + 4 + 1 + mark.size()) return false;
    if (line.substr(line.size() - mark.size()) != mark) return false;
    const char before = line[line.size() - mark.size() - 1];
    return before == ' ' || before == '\t';
}

size_t FilterEstimates(strs& lines, TEstimates estimates) {
    const size_t n = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [](const str& l) { return IsEstimateLine(l); }));
    if (estimates == TEstimates::Drop && n != 0)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const str& l) { return IsEstimateLine(l); }),
                    lines.end());
    return n;
}

TKeyTimeRead ReadKeyTimeFile(const str& path, strs& lines, TEstimates estimates) {
    TKeyTimeRead r;
    lines.clear();
    r.status = lines.load(path);
    r.error = r.status != 0 ? errno : 0;
    r.estimates = FilterEstimates(lines, estimates);
    return r;
}

str MeasuredLine(unsigned char first, unsigned char second, uint64_t count, uint64_t total) {
    return strfmt("%c%c %" PRIu64 " %" PRIu64, first, second, count, total);
}

str EstimateLine(unsigned char first, unsigned char second, uint32_t ms) {
    return strfmt("%c%c 1 %u %s", first, second, ms, ESTIMATE_MARK);
}

str KeyTimeText(const strs& lines) {
    str out;
    for (const str& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void WriteKeyTimeFile(const str& path, std::string_view bytes) { WriteFileAtomic(path, bytes); }
