/*
 * Merges two key-time files into one table of pair data and writes it out for the tapjoin program.
 * ReadJoinTable turns each file's lines into a map from pair text to count and total.
 * MergeJoinTables or SumJoinTables then combines the two maps, and JoinText prints the result in
 * map order. RunTapjoin parses the arguments, reads both inputs, picks the combine step by the
 * --sum flag, reports clipped sums and writes the output, mapping each failure to exit code 1.
 */
#include "tapjoin/tapjoin.h"

#include <cstdint>
#include <cstring>

#include "corelib/atomic_file.h"
#include "corelib/input_file.h"
#include "corelib/terminal.h"
#include "keymodel/key_time_file.h"
#include "keytime/key_time_line.h"

TJoinTable ReadJoinTable(const strs& lines) {
    TJoinTable table;
    for (const str& line : lines) {
        TPairLine32 f;
        // A line that ScanPairLine32 rejects is dropped. try_emplace below keeps the first line
        // for a pair, so "ab 1 100" then "ab 9 900" gives 1 100.
        if (!ScanPairLine32(line, f)) continue;
        str pair;
        pair += static_cast<char>(f.first);
        pair += static_cast<char>(f.second);
        table.try_emplace(std::move(pair), TTapclock{f.count, f.total});
    }
    return table;
}

TJoinTable MergeJoinTables(const TJoinTable& table1, const TJoinTable& table2) {
    TJoinTable result = table1;
    for (const auto& [pair, data] : table2) {
        const auto [it, added] = result.try_emplace(pair, data);
        // Never a sum of the two: the entry with more samples is kept whole.
        if (!added && it->second.count < data.count) it->second = data;
    }
    return result;
}

TJoinTable SumJoinTables(const TJoinTable& table1, const TJoinTable& table2,
                         std::vector<str>* clipped) {
    TJoinTable result = table1;
    for (const auto& [pair, data] : table2) {
        const auto [it, added] = result.try_emplace(pair, data);
        if (added) continue;
        // In 64 bits the sum of two 32-bit values cannot overflow.
        int64_t count = int64_t(it->second.count) + data.count;
        int64_t total = int64_t(it->second.total) + data.total;
        bool halved = false;
        auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        while (!fits(count) || !fits(total)) {
            // Halving rounds half away from zero, so 5 becomes 3 and -5 becomes -3. Count and
            // total are halved together so their ratio, the mean, stays close. Example: 4 samples
            // and 4294967200 ms halve once to 2 and 2147483600.
            count = count >= 0 ? (count + 1) / 2 : (count - 1) / 2;
            total = total >= 0 ? (total + 1) / 2 : (total - 1) / 2;
            halved = true;
        }
        // With clipped null the halving still happens; it is only not reported.
        if (halved && clipped) clipped->push_back(pair);
        it->second = TTapclock{static_cast<int32_t>(count), static_cast<int32_t>(total)};
    }
    return result;
}

str JoinText(const TJoinTable& table) {
    str out;
    for (const auto& [pair, data] : table) {
        out += pair;
        out += strfmt(" %d %d\r\n", data.count, data.total);
    }
    return out;
}

const char* const TAPJOIN_HELP =
    "Usage: tapjoin file1 file2 outfile\n"
    "       tapjoin --sum file1 file2 outfile\n"
    "\n"
    "Merges two key-time files (lines \"<key><key> <count> <total ms>\", as Tapclock\n"
    "writes save.log) into outfile, which is replaced; the inputs are only read.\n"
    "A pair only one file has is taken over. For a pair both files have:\n"
    "  default  the entry with more samples is kept whole (file1's on equal\n"
    "           counts): for a file and an older copy of it, or two files that\n"
    "           measured the same pairs, the better-measured entry wins.\n"
    "  --sum    counts and totals are added: for joining two measuring sessions\n"
    "           that each measured new samples, so that no sample is lost.\n"
    "An input that cannot be read counts as empty and is named on standard\n"
    "error; when neither can be read, nothing is written. A pair that keymodel\n"
    "fill estimated (\"<key><key> 1 <ms> estimate\") is no sample: it is read as\n"
    "unmeasured (count and total 0), so neither mode counts it. Exit code 0; 1\n"
    "with fewer than three files, when neither input can be read or when outfile\n"
    "cannot be written.\n";

int RunTapjoin(int argc, const char* const* argv, std::FILE* err) {
    // When --sum comes first, dropping it shifts argv so that argv[1] to argv[3] are file1, file2
    // and outfile in both modes.
    const bool sum = argc >= 2 && std::strcmp(argv[1], "--sum") == 0;
    if (sum) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fputs(TerminalText("tapjoin (file1) (file2) (outfile)\n").c_str(), err);
        return 1;
    }
    // An input that cannot be read counts as empty; it is named on err. With
    // neither there is nothing to join: a mistyped name must not pass as an
    // empty result.
    strs lines1, lines2;
    // An estimated pair (keymodel fill) reads as unmeasured: never a sample.
    const bool read1 = ReadKeyTimeInput(argv[1], lines1, TEstimates::AsUnmeasured, err);
    const bool read2 = ReadKeyTimeInput(argv[2], lines2, TEstimates::AsUnmeasured, err);
    if (!read1 && !read2) {
        std::fprintf(err, "tapjoin: neither input could be read; %s was not written\n", argv[3]);
        return 1;
    }
    std::vector<str> clipped;
    // An input that could not be read leaves its lines empty, so its table is empty and the other
    // file's pairs are taken over unchanged.
    const TJoinTable table1 = ReadJoinTable(lines1), table2 = ReadJoinTable(lines2);
    const TJoinTable merged =
        sum ? SumJoinTables(table1, table2, &clipped) : MergeJoinTables(table1, table2);
    // Each clipped pair is reported, but it is still written with its halved values.
    for (const str& pair : clipped)
        std::fprintf(err,
                     "tapjoin: the sum for the pair \"%s\" does not fit 32 bits; count and "
                     "total were halved together (the mean time is kept)\n",
                     pair.c_str());
    try {
        WriteKeyTimeFile(argv[3], JoinText(merged));
    } catch (const EFCreateError& e) {
        // A nonzero error number gives the system's text for it; otherwise the exception's own
        // text is printed.
        const int code = e.ErrorNumber();
        if (code != 0) {
            std::fprintf(err, "cant open %s: %s\n", argv[3], std::strerror(code));
        } else {
            std::fprintf(err, "cant open %s: %s\n", argv[3], e.what());
        }
        return 1;
    }
    return 0;
}
