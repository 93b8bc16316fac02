// strokecost: a key-time file and key strings to price. The program
// (RunStrokecostWith on the file's lines, the key strings on its input) must
// print exactly one price per non-empty input line, each equal to pricing
// that line alone. With the costly checks (fuzz::Thorough) the whole program
// (RunStrokecost, the file named on its command line) prints the same.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "strokecost/strokecost.h"
#include "testsupport/streams.h"

namespace {

// Runs the program on the key strings; timeFile is the path of the key-time
// file for the whole program, or empty to give it the lines of the file.
std::string RunProgram(const strs& timeLines, const str& timeFile, std::string_view keys) {
    // The program's table, a megabyte, made once: each run loads it anew.
    static CStrokecost* const table = new CStrokecost();
    testsupport::TStreamInput in(keys);
    testsupport::TStreamCapture out, err;
    const char* argv[] = {"strokecost", timeFile.empty() ? "time.log" : timeFile.c_str(), nullptr};
    const int rc = timeFile.empty() ? RunStrokecostWith(timeLines, *table, 2, argv, in.File(),
                                                        out.File(), err.File())
                                    : RunStrokecost(2, argv, in.File(), out.File(), err.File());
    FUZZ_CHECK(rc == 0);
    FUZZ_CHECK(err.Text().empty());
    return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view timeText = input.Until('\x1f');
    const std::string_view keys = input.Rest();

    // One table for the whole run (a megabyte): Load replaces all of it.
    static CStrokecost* const cost = new CStrokecost();
    const strs timeLines = fuzz::LoadLines(timeText);
    cost->Load(timeLines);

    std::string expected;
    size_t pos = 0;
    while (pos < keys.size()) {
        size_t end = keys.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = keys.size();
        if (end > pos) expected += strfmt("%u\n", cost->Cost(keys.substr(pos, end - pos)));
        pos = end + 1;
    }
    FUZZ_CHECK(RunProgram(timeLines, str(), keys) == expected);

    if (fuzz::Thorough()) {
        const str timeFile = fuzz::WriteTemp("time.log", timeText);
        FUZZ_CHECK(RunProgram(timeLines, timeFile, keys) == expected);
    }
    return 0;
}
