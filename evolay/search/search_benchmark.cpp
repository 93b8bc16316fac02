// Speed of the search engine on the demo workspace (demo/: about 400
// evaluation entries from six frequency files) or, without it, on the small
// test fixture: a full score, a trial swap scored with the cut-off, one
// improve step of the driver, one whole generation, and one generation of
// the batch mode from its start (scripts/bench-search.sh prints its time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "corelib/channels.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "evolay/search/driver.h"
#include "evolay/search/operators.h"
#include "evolay/search/rng.h"
#include "evolay/search/run_controller.h"
#include "evolay/search/search_fixture.h"
#include "formlib/memo.h"

namespace {

// The workspace, settings and a driver whose population is made and whose
// first improve phase has just begun; saved as "start.vy1" to go back to.
struct TBench {
    TNullMemo memo;
    std::unique_ptr<TScratchWorkspace> ws;
    std::unique_ptr<CMain> m;

    TBench() {
        mprintf.SetMemo(&memo);
        std::string demo = DemoDir();
        ws = demo.empty()
                 ? std::make_unique<TScratchWorkspace>()
                 : std::make_unique<TScratchWorkspace>(demo, std::initializer_list<std::string>{});
        m = std::make_unique<CMain>();
        m->SetSnapshotFolder("snap");
        m->Init(1);
        CRunController(*m).RunUntilGeneration(0);
        m->Save("start.vy1");
        std::fprintf(stderr, "fixture: %s, %zu evaluation entries\n",
                     demo.empty() ? "test fixture" : "demo/", textSample.size());
    }
};

TBench& Bench() {
    static TBench bench;
    return bench;
}

// A random layout improved until no single swap lowers its score: the usual
// layout of a later improve phase, on which most trial swaps stop early.
Gene LocalOptimum() {
    CMain& m = *Bench().m;
    m.Load("start.vy1");
    CRunController(m).RunUntil([](const CMain& d) { return d.Cursor() != 0; });
    return m.mGene[0];
}

void BM_FullScore(benchmark::State& state) {
    Bench();
    rng.Seed(5);
    Gene g;
    RandomInit(g, 0);
    for (auto _ : state) {
        g.score = 0;
        benchmark::DoNotOptimize(g.Score(NO_CUTOFF));
    }
    state.counters["entries"] = static_cast<double>(textSample.size());
}
BENCHMARK(BM_FullScore);

void BM_TrialSwapWithCutoff(benchmark::State& state) {
    Bench();
    const Gene best = LocalOptimum();
    const uint64_t cutoff = best.score;
    unsigned a = 0, b = 1;
    int64_t early = 0;
    for (auto _ : state) {
        Gene t = best;
        Swap(t, a, b, false);
        uint64_t s = t.Score(cutoff);
        early += s > cutoff;
        benchmark::DoNotOptimize(s);
        if (++b == KEY_MAX) b = ++a + 1;
        if (a >= KEY_MAX - 1) a = 0, b = 1;
    }
    state.counters["stopped_early"] =
        benchmark::Counter(static_cast<double>(early), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrialSwapWithCutoff);

void BM_ImproveStep(benchmark::State& state) {
    CMain& m = *Bench().m;
    m.Load("start.vy1");
    for (auto _ : state) {
        m.Step();
        if (m.mState != ST_IMPROVE) {
            state.PauseTiming();
            m.Load("start.vy1");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ImproveStep);

void BM_Generation(benchmark::State& state) {
    CMain& m = *Bench().m;
    CRunController run(m);
    for (auto _ : state) {
        state.PauseTiming();
        m.Load("start.vy1");
        state.ResumeTiming();
        // From the start of one improve phase to the start of the next.
        run.RunUntilGeneration(0);
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(run.Steps()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Generation)->Unit(benchmark::kSecond)->Iterations(1);

// One generation of the batch mode on a fresh copy of the same workspace,
// as `Evolay --batch --seed 1 --generations 1` runs it: Init, the random
// population, the improve, duplicate and child phases, up to the start of
// the next improve phase. Registered last: each Init reloads the settings.
void BM_BatchGeneration(benchmark::State& state) {
    Bench();  // binds the memo channel
    const std::string demo = DemoDir();
    TScratchWorkspace ws(demo.empty() ? SearchTestDataDir() : demo, {});
    uint64_t steps = 0;
    for (auto _ : state) {
        auto m = std::make_unique<CMain>();
        m->SetSnapshotFolder((ws / "snap").c_str());
        m->Init(1);
        CRunController run(*m);
        run.RunUntilGeneration(1);
        steps += run.Steps();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BatchGeneration)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
