// Speed of the layout evaluation, the engine beside the plain reference
// scorer, on the demo workspace's key times and settings. Texts: the demo's
// sample files with its line limits (argument 0), with all their lines
// (argument 1), and synthetic texts of 20,000 entries (single kana and 2- to
// 4-grams with falling counts). Measured: a full score, a trial swap decided
// against the base layout's score as cut-off (as the improve step does:
// copy, swap, decide). scripts/bench-search.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "corelib/strs.h"
#include "engine/reference_scorer.h"
#include "engine/settings.h"
#include "engine/swap_pricer.h"
#include "formlib/memo.h"
#include "layout/gene.h"
#include "layout/test_layout.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/workspace.h"

namespace {

const std::string kDemo = testsupport::SourcePath("demo/");

// The demo's settings and key times, loaded once before anything is priced.
void Setup() {
    static TNullMemo memo;
    static bool done = false;
    if (done) return;
    done = true;
    mprintf.SetMemo(&memo);
    ReadIni(kDemo + "Evolay.ini");
    strs lines;
    lines.load(str(kDemo) + iniData.tapclockFile);
    LoadPairTime(pairTime, lines);
}

// Writes `entries` sample lines to a temporary file and loads them.
CTextSample MakeSamples(int entries) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> kana(0xA1, 0xDF);
    std::uniform_int_distribution<int> length(2, 4);
    std::string text;
    for (int c = 0xA1; c <= 0xDF; ++c)
        text += std::string(1, char(c)) + " " + std::to_string(100000 + c) + "\n";
    for (int i = 63; i < entries; ++i) {
        const int n = length(rng);
        for (int j = 0; j < n; ++j) text += char(kana(rng));
        text += " " + std::to_string(1 + 5000000 / (i + 10)) + "\n";
    }
    const testsupport::TScratchDir dir("engine_bench");
    const std::string path = dir.Write("samples.txt", text);
    CTextSample s;
    s.Clear();
    s.Add(path, uint32_t(entries), 1.0f);
    return s;
}

// The demo workspace's samples (its line limits, or all lines).
CTextSample DemoSamples(bool allLines) {
    CTextSample s;
    s.Clear();
    for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
        const SampleSpec& entry = iniData.sample[i];
        s.Add(str(kDemo) + entry.file, allLines ? ~uint32_t(0) : entry.maxLines, entry.weight);
    }
    return s;
}

const CTextSample& Samples(int64_t arg) {
    Setup();
    static CTextSample cache[3];
    static bool made[3] = {};
    const int i = arg < 2 ? int(arg) : 2;
    if (!made[i]) {
        cache[i] = arg < 2 ? DemoSamples(arg == 1) : MakeSamples(int(arg));
        made[i] = true;
    }
    return cache[i];
}

// A random layout (fixed parts on their keys), the same for every run.
Gene BaseLayout() {
    Gene g = HomeLayout();
    std::mt19937 rng(99);
    std::vector<unsigned> freeKeys;
    for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
        if (!g.settled[k]) freeKeys.push_back(k);
    for (size_t i = freeKeys.size() - 1; i > 0; --i)
        std::swap(g.pos2part[freeKeys[i]],
                  g.pos2part[freeKeys[std::uniform_int_distribution<size_t>(0, i)(rng)]]);
    g.RebuildPart2Pos();
    return g;
}

void Report(benchmark::State& state, const CTextSample& samples) {
    state.counters["entries"] = static_cast<double>(samples.size());
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_FullScore_Engine(benchmark::State& state) {
    const CTextSample& samples = Samples(state.range(0));
    Gene g = BaseLayout();
    for (auto _ : state) {
        g.score = 0;
        benchmark::DoNotOptimize(g.Score(NO_CUTOFF, samples));
    }
    Report(state, samples);
}

void BM_FullScore_Oracle(benchmark::State& state) {
    const CTextSample& samples = Samples(state.range(0));
    Gene g = BaseLayout();
    for (auto _ : state) {
        g.score = 0;
        benchmark::DoNotOptimize(reference::Score(g, NO_CUTOFF, samples));
    }
    Report(state, samples);
}

// Trial swaps against the base's score: one iteration tries every pair of
// free keys once, so that every run prices the same mix of swaps (an
// instruction count of a short run under callgrind is then comparable).
template <class Decide>
void TrialSwaps(benchmark::State& state, Decide decide) {
    const CTextSample& samples = Samples(state.range(0));
    Gene base = BaseLayout();
    const uint64_t cutoff = base.Score(NO_CUTOFF, samples);
    std::vector<unsigned> freeKeys;
    for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
        if (!base.settled[k]) freeKeys.push_back(k);
    int64_t below = 0, trials = 0;
    for (auto _ : state) {
        for (size_t a = 0; a < freeKeys.size(); ++a) {
            for (size_t b = a + 1; b < freeKeys.size(); ++b) {
                Gene trial = base;
                SwapKeys(trial, freeKeys[a], freeKeys[b]);
                below += decide(base, trial, cutoff, samples);
                ++trials;
            }
        }
    }
    state.counters["entries"] = static_cast<double>(samples.size());
    state.SetItemsProcessed(trials);
    state.counters["below"] =
        benchmark::Counter(static_cast<double>(below) / static_cast<double>(trials));
}

void BM_TrialSwap_Engine(benchmark::State& state) {
    CSwapPricer pricer;
    TrialSwaps(state, [&](const Gene& base, Gene& trial, uint64_t cutoff, const CTextSample& s) {
        return pricer.ScoreBelow(base, trial, cutoff, s);
    });
}

void BM_TrialSwap_Oracle(benchmark::State& state) {
    TrialSwaps(state, [](const Gene&, Gene& trial, uint64_t cutoff, const CTextSample& s) {
        return reference::ScoreBelow(trial, cutoff, s);
    });
}

BENCHMARK(BM_FullScore_Engine)->Arg(0)->Arg(1)->Arg(20000);
BENCHMARK(BM_FullScore_Oracle)->Arg(0)->Arg(1)->Arg(20000);
BENCHMARK(BM_TrialSwap_Engine)->Arg(0)->Arg(1)->Arg(20000);
BENCHMARK(BM_TrialSwap_Oracle)->Arg(0)->Arg(1)->Arg(20000);

}  // namespace

BENCHMARK_MAIN();
