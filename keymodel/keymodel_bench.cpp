// The fit of a full table (every pair of the 33 keys measured) and of a fifth
// of it, the sizes a search and the drill's planner fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "keymodel/pair_model.h"
#include "keytime/pair_key.h"

namespace {

TPairSamples Table(double share) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u;
    TPairSamples s;
    const str& keys = CPairModel::Keys();
    for (char a : keys)
        for (char b : keys)
            if (u(rng) < share)
                s[PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b))] =
                    TSecond{3, static_cast<uint64_t>(3 * (150 + 100 * u(rng)))};
    return s;
}

void BM_FitFullTable(benchmark::State& state) {
    const TPairSamples s = Table(state.range(0) / 100.0);
    for (auto _ : state) {
        CPairModel m;
        m.Fit(s);
        benchmark::DoNotOptimize(m.Estimate('a', 'o'));
    }
}
BENCHMARK(BM_FitFullTable)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_CrossValidate(benchmark::State& state) {
    CPairModel m;
    m.Fit(Table(1.0));
    for (auto _ : state) benchmark::DoNotOptimize(m.CrossValidate());
}
BENCHMARK(BM_CrossValidate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
