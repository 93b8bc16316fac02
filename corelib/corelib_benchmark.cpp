// Throughput of the hot text paths: strfmt on either side of its stack
// buffer, and strs::load of a large file with short and with long lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "corelib/channels.h"
#include "corelib/str.h"
#include "corelib/strs.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// GENE%08X yields a 12-character result, the short case; n changes each round so the call cannot
// be hoisted.
void BM_StrfmtShort(benchmark::State& state) {
    unsigned n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(strfmt("GENE%08X", ++n));
}
BENCHMARK(BM_StrfmtShort);

// The 200-character argument makes each result 202 characters long, the long case.
void BM_StrfmtLong(benchmark::State& state) {
    std::string text(200, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(strfmt("%s %d", text.c_str(), 7));
}
BENCHMARK(BM_StrfmtLong);

void BM_ChannelLines(benchmark::State& state) {
    Cnullprintf sink;
    // Cnullprintf discards each line, so this times only formatting and line assembly.
    for (auto _ : state) sink("%s Year %d --------\n", "12:34:56", 42);
}
BENCHMARK(BM_ChannelLines);

void BM_StrsLoad(benchmark::State& state) {
    const std::size_t lineLength = static_cast<std::size_t>(state.range(0));
    testsupport::TScratchDir dir;
    const std::string path = dir / "lines.txt";
    std::string line(lineLength, 'k');
    line += "\r\n";
    std::string text;
    while (text.size() < (8u << 20)) text += line;
    const std::size_t total = text.size();
    testsupport::WriteFile(path, text);
    strs list;
    for (auto _ : state) {
        if (list.load(path) != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(list.data());
    }
    // Bytes processed is the file size times the iteration count, giving throughput comparable
    // between 20- and 10000-character lines.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_StrsLoad)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
