#include "tapgrid/tapgrid.h"

#include <map>
#include <set>

#include "corelib/atomic_file.h"
#include "corelib/input_file.h"
#include "keytime/key_time_line.h"

namespace {

// Fields of a line split at runs of spaces; leading and trailing spaces give
// no field.
std::vector<std::string_view> SplitAtSpaces(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos == line.size()) break;
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ') ++pos;
        fields.push_back(line.substr(start, pos - start));
    }
    return fields;
}

}  // namespace

str TapgridText(const strs& lines) {
    std::map<str, float> averages;
    std::set<signed char> keys;
    for (const str& line : lines) {
        const auto fields = SplitAtSpaces(line);
        if (fields.size() != 3) continue;
        uint32_t count, total;
        if (!ParseUnsignedBase0(fields[1], count) || !ParseUnsignedBase0(fields[2], total))
            continue;
        if (count == 0) continue;
        averages.try_emplace(str(fields[0]), static_cast<float>(double(total) / double(count)));
        for (char c : fields[0]) keys.insert(static_cast<signed char>(c));
    }

    str out = "k1＼k2\t";
    for (signed char k : keys) out += strfmt("%c\t", k);
    out += "\r\n";
    for (signed char r : keys) {
        out += strfmt("%c\t", r);
        for (signed char k : keys) {
            str pair;
            pair += static_cast<char>(r);
            pair += static_cast<char>(k);
            const auto it = averages.find(pair);
            out += strfmt("%3.0f\t", it == averages.end() ? 0.0 : double(it->second));
        }
        out += "\r\n";
    }
    return out;
}

int RunTapgrid(const str& inPath, const str& outPath, std::FILE* err) {
    // The log is required: a missing one is an error, not an empty table.
    strs lines;
    if (!LoadInput(lines, inPath, err)) return 1;
    try {
        WriteFileAtomic(outPath, TapgridText(lines));
    } catch (const EFCreateError& e) {
        std::fprintf(err, "tapgrid: %s\n", e.what());
        return 1;
    }
    return 0;
}
