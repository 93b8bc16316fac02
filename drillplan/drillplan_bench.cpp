// The key-time benchmark: simulated typists (testsupport/typist_sim.h) drill
// random pairs as the drill does from an empty table; for each number of
// drills it prints the error of the estimates on the pairs not measured and
// how much worse, under the typist's true times, the layout searched on
// those estimates scores than the layout searched with every pair known.
// Every way of estimating gets the same drills, the same search starts and
// the same search length. Run by scripts/bench-keymodel.sh.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "drillplan/candidate_search.h"
#include "engine/settings.h"
#include "formlib/memo.h"
#include "keymodel/pair_model.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"
#include "testsupport/typist_sim.h"

namespace {

using typist_sim::KEY_CHARS;
using typist_sim::KEYS;
using typist_sim::PAIRS;

struct TOptions {
    std::string workspace = "demo";
    bool everyLine = false;
    int typists = 4;
    int seeds = 2;
    std::vector<int> drills = {0, 100, 225, 450, 1089};
    TCandidateSearch search;
};

void Usage(FILE* out) {
    std::fprintf(
        out,
        "Usage: drillplan_bench [--workspace DIR] [--every-line] [--typists N] [--seeds N]\n"
        "                      [--drills N,N,...] [--starts N] [--kicks N]\n"
        "Simulated typists drill random pairs; prints the error of the estimates on the\n"
        "pairs not measured and how much worse the searched layout scores under the true\n"
        "times than the layout searched with every pair known.\n");
}

bool ParseArgs(int argc, char** argv, TOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--every-line") {
            o.everyLine = true;
        } else if (a == "--workspace" && hasValue) {
            o.workspace = argv[++i];
        } else if (a == "--typists" && hasValue) {
            o.typists = std::atoi(argv[++i]);
        } else if (a == "--seeds" && hasValue) {
            o.seeds = std::atoi(argv[++i]);
        } else if (a == "--starts" && hasValue) {
            o.search.starts = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--kicks" && hasValue) {
            o.search.kicks = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--drills" && hasValue) {
            o.drills.clear();
            for (const char* p = argv[++i]; *p;) {
                char* end;
                o.drills.push_back(static_cast<int>(std::strtol(p, &end, 10)));
                p = *end == ',' ? end + 1 : end;
                if (end == p && *p) return false;
            }
        } else {
            return false;
        }
    }
    return o.typists > 0 && o.seeds > 0 && o.search.starts > 0;
}

strs ToStrs(const std::vector<std::string>& lines) {
    strs out;
    for (const std::string& l : lines) out.push_back(str(l.c_str()));
    return out;
}

// The pair time of pair index p in a loaded table.
uint32_t TimeOf(const TPairTime& table, int p) {
    const auto it = table.find(PairKey(static_cast<unsigned char>(KEY_CHARS[p / KEYS]),
                                       static_cast<unsigned char>(KEY_CHARS[p % KEYS])));
    return it == table.end() ? 0 : it->second;
}

void UseTable(const TPairTime& table) {
    pairTime = table;
    NotePairTimeChanged();
}

// The score of layout under the pair times in use.
uint64_t ScoreUnder(Gene layout, const CTextSample& samples) {
    layout.score = 0;
    return layout.Score(NO_CUTOFF, samples);
}

// A way to turn the drilled lines into a complete pair-time table.
struct TMethod {
    const char* name;
    std::function<TPairTime(const strs& lines)> table;
};

struct TSums {
    double error = 0, slower = 0, worst = 0;
    int runs = 0, errorRuns = 0;
};

}  // namespace

int main(int argc, char** argv) {
    TOptions o;
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        Usage(stdout);
        return 0;
    }
    if (!ParseArgs(argc, argv, o)) {
        Usage(stderr);
        return 1;
    }
    // The engine's progress lines are of no interest here.
    TNullMemo quiet;
    const TMemoBinding binding(&quiet);
    ReadIni(str((o.workspace + "/Evolay.ini").c_str()));
    CTextSample samples;
    samples.Clear();
    for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
        const SampleSpec& s = iniData.sample[i];
        const std::string file = o.workspace + "/" + s.file.c_str();
        if (samples.Add(str(file.c_str()), o.everyLine ? UINT32_MAX : s.maxLines, s.weight) != 0) {
            std::fprintf(stderr, "drillplan_bench: cannot open %s\n", file.c_str());
            return 1;
        }
    }
    if (samples.empty()) {
        std::fprintf(stderr, "drillplan_bench: no evaluation texts in %s/Evolay.ini\n",
                     o.workspace.c_str());
        return 1;
    }

    std::vector<TMethod> methods = {
        {"fill-in",
         [](const strs& lines) {
             TPairTime t;
             LoadPairTime(t, lines);
             return t;
         }},
        {"model",
         [](const strs& lines) {
             CPairModel model;
             model.Fit(ReadPairSamples(lines));
             TPairTime t;
             LoadPairTime(t, model.PricingLines());
             return t;
         }},
    };

    std::printf("workspace %s, %s, %zu evaluation entries\n", o.workspace.c_str(),
                o.everyLine ? "every line" : "the ini's line limits", samples.size());
    std::printf(
        "search: %u random starts, each climbed by improving swaps, then %u shakes of %u "
        "swaps, best of the starts\n",
        o.search.starts, o.search.kicks, o.search.kickSwaps);
    std::printf(
        "%d typists x %d drill seeds; a drill is 3 samples of one random pair, "
        "each pair once\n",
        o.typists, o.seeds);
    std::printf(
        "worse = score under the true times of the layout searched on the estimates / "
        "that of the layout searched on the true times - 1\n");
    std::printf("error = mean |estimate / true time - 1| over the pairs not measured\n");
    std::printf(
        "0 drills: no key times at all, every pair the same (how much the pair times can "
        "matter to the score at all)\n\n");

    // sums[drill count][method]
    std::vector<std::vector<TSums>> sums(o.drills.size(), std::vector<TSums>(methods.size()));
    for (int t = 0; t < o.typists; ++t) {
        const typist_sim::CTypist typist(static_cast<uint32_t>(t));
        std::printf("typist %d: %s\n", t, typist.Describe().c_str());
        TPairTime truth;
        LoadPairTime(truth, ToStrs(typist_sim::TrueLines(typist)));
        for (int s = 0; s < o.seeds; ++s) {
            const uint64_t searchSeed = 1 + s;
            UseTable(truth);
            const Gene best = SearchCandidates(samples, o.search, searchSeed).front();
            const double bestTrue = static_cast<double>(ScoreUnder(best, samples));
            if (s == 0) {
                Gene scored = best;
                scored.score = 0;
                scored.Score(NO_CUTOFF, samples);
                std::printf(
                    "  best layout on the true times: score %llu, finger penalty %.1f %% of it; "
                    "a random layout scores %.1f %% more\n",
                    static_cast<unsigned long long>(scored.score),
                    100.0 * scored.penalty / scored.score,
                    100 * (ScoreUnder(RandomLayout(77), samples) / bestTrue - 1));
            }
            const std::vector<int> order = typist_sim::RandomDrillOrder(100 * t + s);
            for (size_t d = 0; d < o.drills.size(); ++d) {
                const int n = std::min(o.drills[d], PAIRS);
                const std::vector<int> drilled(order.begin(), order.begin() + n);
                const strs lines = ToStrs(typist_sim::DrillLines(typist, drilled, 100 * t + s));
                std::vector<bool> measured(PAIRS, false);
                for (int p : drilled) measured[p] = true;
                for (size_t m = 0; m < methods.size(); ++m) {
                    const TPairTime table = methods[m].table(lines);
                    double error = 0;
                    int unmeasured = 0;
                    for (int p = 0; p < PAIRS; ++p) {
                        if (measured[p]) continue;
                        error += std::fabs(TimeOf(table, p) / typist.TrueTime(p) - 1);
                        ++unmeasured;
                    }
                    UseTable(table);
                    const Gene found = SearchCandidates(samples, o.search, searchSeed).front();
                    UseTable(truth);
                    const double worse = ScoreUnder(found, samples) / bestTrue - 1;
                    TSums& sum = sums[d][m];
                    if (unmeasured) {
                        sum.error += error / unmeasured;
                        ++sum.errorRuns;
                    }
                    sum.slower += worse;
                    sum.worst = std::max(sum.worst, worse);
                    ++sum.runs;
                    std::printf("  seed %d, %4d drills, %-8s error %5.1f %%, worse %6.2f %%\n", s,
                                n, methods[m].name, unmeasured ? 100 * error / unmeasured : 0.0,
                                100 * worse);
                    std::fflush(stdout);
                }
            }
        }
    }

    std::printf("\nmean over %d typists x %d seeds (worst in brackets)\n", o.typists, o.seeds);
    std::printf("drills");
    for (const TMethod& m : methods) std::printf(" | %-8s error   worse (worst)   ", m.name);
    std::printf("\n");
    for (size_t d = 0; d < o.drills.size(); ++d) {
        std::printf("%6d", std::min(o.drills[d], PAIRS));
        for (const TSums& sum : sums[d]) {
            if (sum.errorRuns)
                std::printf(" | %13.1f %%", 100 * sum.error / sum.errorRuns);
            else
                std::printf(" | %15s", "-");
            std::printf(" %6.2f %% (%6.2f %%)", 100 * sum.slower / sum.runs, 100 * sum.worst);
        }
        std::printf("\n");
    }
    return 0;
}
