// strokecost: a key-time file and key strings to price. The whole program
// (RunStrokecost with the file on its command line and the key strings on
// its input) must print exactly one price per non-empty input line, each
// equal to pricing that line alone.
#include <cstdio>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "strokecost/strokecost.h"
#include "testsupport/streams.h"

namespace {

std::string RunProgram(const str& timeFile, std::string_view keys, std::string& errText) {
    testsupport::TStreamInput in(keys);
    testsupport::TStreamCapture out, err;
    const char* argv[] = {"strokecost", timeFile.c_str(), nullptr};
    const int rc = RunStrokecost(2, argv, in.File(), out.File(), err.File());
    errText = err.Text();
    FUZZ_CHECK(rc == 0);
    return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view timeText = input.Until('\x1f');
    const std::string_view keys = input.Rest();

    // One table for the whole run (a megabyte): Load replaces all of it.
    static CStrokecost* const cost = new CStrokecost();
    const str timeFile = fuzz::WriteTemp("time.log", timeText);
    cost->Load(fuzz::LoadLines(timeText));

    std::string expected;
    size_t pos = 0;
    while (pos < keys.size()) {
        size_t end = keys.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = keys.size();
        if (end > pos) expected += strfmt("%u\n", cost->Cost(keys.substr(pos, end - pos)));
        pos = end + 1;
    }
    std::string errText;
    const std::string printed = RunProgram(timeFile, keys, errText);
    FUZZ_CHECK(printed == expected);
    return 0;
}
