/*
 * Builds a tab-separated matrix of average pair times from the lines of a key-time file, and runs
 * the tapgrid program. TapgridText keeps the first mean for each pair text and collects every byte
 * of those texts as a key, then prints one row per key against all keys. RunTapgrid reads the
 * input, builds the text and writes it atomically.
 */
#include "tapgrid/tapgrid.h"

#include <map>
#include <set>

#include "corelib/atomic_file.h"
#include "corelib/input_file.h"
#include "corelib/strutil.h"
#include "keymodel/key_time_file.h"
#include "keytime/key_time_line.h"

str TapgridText(const strs& lines) {
    std::map<str, float> averages;
    std::set<signed char> keys;
    for (const str& line : lines) {
        // A space that is the second byte of a Shift-JIS character belongs to
        // that character; the shared split only separates at character starts.
        strs fields;
        SplitStr(fields, line, " ", true);
        if (fields.size() != 3) continue;
        uint32_t count, total;
        if (!ParseUnsignedBase0(fields[1], count) || !ParseUnsignedBase0(fields[2], total))
            continue;
        if (count == 0) continue;
        // The mean is computed in double and stored as float, so "cc 2 4294967295" gives
        // 2147483647.5, which float rounds to 2147483648. try_emplace keeps the first line's mean
        // for a repeated pair.
        averages.try_emplace(fields[0], static_cast<float>(double(total) / double(count)));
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
            // A pair with no entry prints 0. %3.0f pads to three columns, so 90 prints as " 90".
            out += strfmt("%3.0f\t", it == averages.end() ? 0.0 : double(it->second));
        }
        out += "\r\n";
    }
    return out;
}

const char* const TAPGRID_HELP =
    "Usage: tapgrid\n"
    "\n"
    "Reads the key-time file ../save.log (one folder up: run it in a subfolder of\n"
    "the folder that holds save.log) and writes zOut.txt in the current folder: a\n"
    "tab-separated matrix of the average time in ms of every measured key pair,\n"
    "one row per first key and one column per second key (0: not measured).\n"
    "Takes no arguments. Exit code 0; 1 when ../save.log cannot be read or\n"
    "zOut.txt cannot be written.\n";

int RunTapgrid(const str& inPath, const str& outPath, std::FILE* err) {
    // The log is required: a missing one is an error, not an empty table.
    strs lines;
    if (!ReadKeyTimeInput(inPath, lines, TEstimates::Keep, err)) return 1;
    try {
        WriteFileAtomic(outPath, TapgridText(lines));
    } catch (const EFCreateError& e) {
        // The exception's text gets a "tapgrid:" prefix; the test below expects it to contain the
        // output path.
        std::fprintf(err, "tapgrid: %s\n", e.what());
        return 1;
    }
    return 0;
}
