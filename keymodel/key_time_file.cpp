/*
 * Implements the key-time file's name, reader, writer and check. ReadKeyTimeFile loads the lines
 * and hands them to FilterEstimates. That function finds estimates with IsEstimateLine and, for
 * AsUnmeasured, rewrites each one through MeasuredLine with zero count and total. KeyTimeText ends
 * every line with CR LF, and WriteKeyTimeFile replaces the file atomically. CheckKeyTimeFile reads
 * a file whole and classifies it line by line.
 */
#include "keymodel/key_time_file.h"

#include <cerrno>
#include <cinttypes>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "corelib/atomic_file.h"
#include "corelib/input_file.h"
#include "formlib/inifile.h"
#include "keytime/key_time_line.h"

// For example, named "" with dir ".." gives "../save.log", and with dir "" it gives plain
// "save.log".
str KeyTimeFilePath(const str& named, const str& dir) {
    if (!named.empty()) return named;
    if (dir.empty()) return KEY_TIME_FILE;
    return dir + "/" + KEY_TIME_FILE;
}

str KeyTimeFileOfIni(const TMemIniFile& ini) {
    return str(ini.ReadString("Evolay", "Tapclock", ""));
}

// For example, "ae 1 230 estimate\r\n" is trimmed to "ae 1 230 estimate", ends in the mark after a
// space, and is true. Only the last word and the length are checked; the numbers are not parsed
// here.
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
    // The mark must be a separate word: a line whose last word merely ends in the mark is false.
    return before == ' ' || before == '\t';
}

// Counts the estimates in both modes. With AsUnmeasured, "ae 1 230 estimate" becomes "ae 0 0",
// keeping only the two key bytes.
size_t FilterEstimates(strs& lines, TEstimates estimates) {
    size_t n = 0;
    for (str& line : lines) {
        if (!IsEstimateLine(line)) continue;
        ++n;
        if (estimates == TEstimates::AsUnmeasured)
            line = MeasuredLine(static_cast<unsigned char>(line[0]),
                                static_cast<unsigned char>(line[1]), 0, 0);
    }
    return n;
}

TKeyTimeRead ReadKeyTimeFile(const str& path, strs& lines, TEstimates estimates) {
    TKeyTimeRead r;
    lines.clear();
    r.status = lines.load(path);
    // errno is taken right after load, before FilterEstimates can change it.
    r.error = r.status != 0 ? errno : 0;
    r.estimates = FilterEstimates(lines, estimates);
    return r;
}

bool ReadKeyTimeInput(const str& path, strs& lines, TEstimates estimates, std::FILE* err) {
    const TKeyTimeRead r = ReadKeyTimeFile(path, lines, estimates);
    if (r.status == 0) return true;
    ReportCannotOpen(err, path, r.error);
    return false;
}

str MeasuredLine(unsigned char first, unsigned char second, uint64_t count, uint64_t total) {
    // PRIu64 prints uint64_t portably in both numbers.
    return strfmt("%c%c %" PRIu64 " %" PRIu64, first, second, count, total);
}

str EstimateLine(unsigned char first, unsigned char second, uint32_t ms) {
    return strfmt("%c%c 1 %u %s", first, second, ms, ESTIMATE_MARK);
}

// The last line ends in CR LF too; no lines give an empty string.
str KeyTimeText(const strs& lines) {
    str out;
    for (const str& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void WriteKeyTimeFile(const str& path, std::string_view bytes) { WriteFileAtomic(path, bytes); }

TKeyTimeFileCheck CheckKeyTimeFile(const str& path) {
    TKeyTimeFileCheck c;
    std::error_code ec;
    // Missing is the default kind, so a file that does not exist returns c unchanged. When exists
    // itself fails, the checks below go on.
    if (!std::filesystem::exists(path.c_str(), ec) && !ec) return c;  // Missing
    if (std::filesystem::is_directory(path.c_str(), ec)) {
        c.kind = TKeyTimeFileCheck::TKind::Unreadable;
        c.error = EISDIR;
        return c;
    }
    // Cleared so that an errno left from earlier calls is not reported. EIO stands in when the
    // stream failed without setting errno.
    errno = 0;
    std::ifstream in(path.c_str(), std::ios::binary);
    if (in) c.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        c.kind = TKeyTimeFileCheck::TKind::Unreadable;
        c.error = errno != 0 ? errno : EIO;
        c.bytes.clear();
        return c;
    }
    c.kind = TKeyTimeFileCheck::TKind::KeyTimes;
    int number = 0;
    // Lines are numbered from 1. Blank lines are allowed, and the first line that is neither blank
    // nor a pair line decides Other.
    for (const str& line : SplitLines(c.bytes)) {
        ++number;
        TPairLine64 pair;
        if (line.find_first_not_of(" \t\r") == str::npos || ScanPairLine64(line, pair)) continue;
        c.kind = TKeyTimeFileCheck::TKind::Other;
        c.badLine = number;
        break;
    }
    return c;
}
