#include "tapjoin/tapjoin.h"

#include <cstring>

#include "corelib/atomic_file.h"
#include "corelib/input_file.h"
#include "corelib/terminal.h"
#include "keytime/key_time_line.h"

TJoinTable ReadJoinTable(const strs& lines) {
    TJoinTable table;
    for (const str& line : lines) {
        TPairLine32 f;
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

str JoinText(const TJoinTable& table) {
    str out;
    for (const auto& [pair, data] : table) {
        out += pair;
        out += strfmt(" %d %d\r\n", data.count, data.total);
    }
    return out;
}

int RunTapjoin(int argc, const char* const* argv, std::FILE* err) {
    if (argc < 4) {
        std::fputs(TerminalText("tapjoin (file1) (file2) (outfile)\n").c_str(), err);
        return 1;
    }
    // An input that cannot be read counts as empty; it is named on err.
    strs lines1, lines2;
    LoadInput(lines1, argv[1], err);
    LoadInput(lines2, argv[2], err);
    const TJoinTable merged = MergeJoinTables(ReadJoinTable(lines1), ReadJoinTable(lines2));
    try {
        WriteFileAtomic(argv[3], JoinText(merged));
    } catch (const EFCreateError& e) {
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
