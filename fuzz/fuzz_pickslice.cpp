// pickslice: lines read from any input, then picked up to a size. Every
// written line is one of the input's lines; the written total (line plus two
// bytes each) reaches the size and stops with the line that reached it.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "corelib/random.h"
#include "fuzz/fuzz_support.h"
#include "pickslice/pickslice.h"
#include "testsupport/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint32_t seed = input.U32();
    const std::uint64_t want = input.U32() % 20000;
    const str sizeText(input.Until('\x1f'));
    std::string text(input.Rest());

    (void)ParseSliceSize(sizeText.c_str());

    strs list;
    if (!text.empty()) {
        testsupport::TStreamInput in(text);
        ReadAllLines(in.File(), list);
    }
    for (const str& line : list) {
        if (line.empty()) continue;
        FUZZ_CHECK(line.front() != '\r' && line.front() != '\n');
        FUZZ_CHECK(line.back() != '\r' && line.back() != '\n');
    }
    std::map<str, int> known;
    for (const str& line : list) ++known[line];

    CMtRand rng;
    rng.Seed(seed);
    testsupport::TStreamCapture out;
    const std::uint64_t written = PickSlice(list, want, rng, out.File());
    const std::string printed = out.Text();

    if (list.empty()) {
        FUZZ_CHECK(written == 0 && printed.empty());
        return 0;
    }
    std::uint64_t total = 0, lines = 0, before = 0;
    for (size_t pos = 0; pos < printed.size(); ++lines) {
        const size_t end = printed.find('\n', pos);
        FUZZ_CHECK(end != std::string::npos);
        const str line(printed.substr(pos, end - pos));
        // A line may itself hold an LF-free text only; match it among the input.
        FUZZ_CHECK(known.count(line) == 1);
        before = total;
        total += line.size() + 2;
        pos = end + 1;
    }
    FUZZ_CHECK(lines == written);
    if (want > 0)
        FUZZ_CHECK(total >= want && before < want);
    else
        FUZZ_CHECK(written == 0);
    return 0;
}
