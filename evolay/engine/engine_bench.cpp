// Speed of the layout score: a full score, and a trial swap scored with the
// current score as cut-off, as the search's improve step does. Texts: the
// demo workspace's sample files with the demo's line limits (argument 0) and
// with all their lines (argument 1), and synthetic texts of 20,000 and
// 100,000 entries (single kana and 2- to 4-grams with falling counts).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "evolay/engine/evaluation.h"
#include "evolay/engine/settings.h"
#include "evolay/engine/test_layout.h"

namespace {

// Writes `entries` sample lines to a temporary file and loads them.
CTextSample MakeSamples(int entries) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> kana(0xA1, 0xDF);
  std::uniform_int_distribution<int> length(2, 4);
  std::string text;
  for (int c = 0xA1; c <= 0xDF; ++c) text += std::string(1, char(c)) + " " + std::to_string(100000 + c) + "\n";
  for (int i = 63; i < entries; ++i) {
    const int n = length(rng);
    for (int j = 0; j < n; ++j) text += char(kana(rng));
    text += " " + std::to_string(1 + 5000000 / (i + 10)) + "\n";
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("engine_bench_" + std::to_string(entries) + ".txt")).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  CTextSample s;
  s.Clear();
  s.Add(path, uint32_t(entries), 1.0f);
  std::filesystem::remove(path);
  return s;
}

// The demo workspace's samples, with its settings (finger targets, penalty).
CTextSample DemoSamples(bool allLines) {
  const std::string dir = std::string(WB_SOURCE_DIR) + "/demo/";
  ReadIni(dir + "Evolay.ini");
  CTextSample s;
  s.Clear();
  for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
    const SampleSpec& spec = iniData.sample[i];
    s.Add(str(dir) + spec.file, allLines ? ~uint32_t(0) : spec.maxLines, spec.weight);
  }
  return s;
}

CTextSample Samples(int64_t arg) {
  return arg < 2 ? DemoSamples(arg == 1) : MakeSamples(int(arg));
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  LoadTestPairTimes();
  for (int f = 0; f < 8; ++f) iniData.finger[f] = 128;
  iniData.fingerSum = 1024;
  iniData.fingerPenaltyExponent = 2;
  iniData.fingerPenaltyDenominator = 1000000;
}

void BM_ScoreFull(benchmark::State& state) {
  Setup();
  const CTextSample samples = Samples(state.range(0));
  Gene g = HomeLayout();
  for (auto _ : state) {
    g.score = 0;
    benchmark::DoNotOptimize(g.Score(NO_CUTOFF, samples));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(samples.size()));
}
BENCHMARK(BM_ScoreFull)->Arg(0)->Arg(1)->Arg(20000)->Arg(100000);

// A swap of two free keys scored against the unswapped score as cut-off; most
// trials stop early.
void BM_ScoreTrialSwap(benchmark::State& state) {
  Setup();
  const CTextSample samples = Samples(state.range(0));
  Gene base = HomeLayout();
  const uint64_t cutoff = base.Score(NO_CUTOFF, samples);
  std::mt19937 rng(7);
  std::vector<unsigned> freeKeys;
  for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
    if (!base.settled[k]) freeKeys.push_back(k);
  std::uniform_int_distribution<size_t> pick(0, freeKeys.size() - 1);
  for (auto _ : state) {
    Gene trial = base;
    SwapKeys(trial, freeKeys[pick(rng)], freeKeys[pick(rng)]);
    benchmark::DoNotOptimize(trial.Score(cutoff, samples));
  }
}
BENCHMARK(BM_ScoreTrialSwap)->Arg(0)->Arg(1)->Arg(20000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
