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
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "drillplan/candidate_search.h"
#include "drillplan/drill_planner.h"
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

// The benchmark's settings from the command line. Each entry of drills is a drill count, capped at
// PAIRS where it is used; search carries the starts and kicks every column's search uses.
struct TOptions {
    std::string workspace = "demo";
    bool everyLine = false;
    bool planned = true;
    int typists = 4;
    int seeds = 2;
    std::vector<int> drills = {0, 100, 225, 450, 1089};
    TCandidateSearch search;
};

void Usage(FILE* out) {
    std::fprintf(
        out,
        "Usage: drillplan_bench [--workspace DIR] [--every-line] [--typists N] [--seeds N]\n"
        "                      [--drills N,N,...] [--starts N] [--kicks N] [--no-plan]\n"
        "Simulated typists drill random pairs; prints the error of the estimates on the\n"
        "pairs not measured and how much worse the searched layout scores under the true\n"
        "times than the layout searched with every pair known.\n");
}

// An option that takes a value consumes the next argument; such an option as the last argument, or
// any unknown argument, fails. atoi gives 0 for a non-number, which the final check catches for
// typists, seeds and starts but not for kicks.
bool ParseArgs(int argc, char** argv, TOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--every-line") {
            o.everyLine = true;
        } else if (a == "--no-plan") {
            o.planned = false;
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
            // Reads comma-separated counts: "100,450" gives 100 and 450, and an empty entry
            // between commas gives 0.
            for (const char* p = argv[++i]; *p;) {
                char* end;
                o.drills.push_back(static_cast<int>(std::strtol(p, &end, 10)));
                p = *end == ',' ? end + 1 : end;
                // When strtol read nothing and no comma follows, p would not move; the loop would
                // never end, so the list is rejected instead.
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
    // Pair index p is first key times KEYS plus second key, so p / KEYS and p % KEYS recover the
    // two keys. A pair missing from the table gives 0, which counts as a 100 % error below.
    const auto it = table.find(PairKey(static_cast<unsigned char>(KEY_CHARS[p / KEYS]),
                                       static_cast<unsigned char>(KEY_CHARS[p % KEYS])));
    return it == table.end() ? 0 : it->second;
}

// The pair index of two key characters.
int PairIndex(const std::string& pair) {
    // The inverse of the decoding in TimeOf: keys at positions 2 and 5 give 2 * KEYS + 5.
    const auto at = [](char c) { return static_cast<int>(std::strchr(KEY_CHARS, c) - KEY_CHARS); };
    return at(pair[0]) * KEYS + at(pair[1]);
}

// The score of layout under the pair times in use.
uint64_t ScoreUnder(Gene layout, const CTextSample& samples) {
    // The layout is taken by value, so clearing its score and scoring again under whichever pair
    // times UsePairTimes last set leaves the caller's layout unchanged.
    layout.score = 0;
    return layout.Score(NO_CUTOFF, samples);
}

// A way to turn the drilled lines into a complete pair-time table.
struct TMethod {
    const char* name;
    std::function<TPairTime(const strs& lines)> table;
};

// Totals for one drill count and one column. error is summed only over runs with unmeasured pairs,
// counted in errorRuns, since a full drill has none; slower sums the worse ratios over runs, and
// worst keeps the largest.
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
    // The binding holds until main returns, so nothing from the engine reaches the output.
    const TMemoBinding binding(&quiet);
    // ReadIni fills iniData, whose sample list the loop below reads.
    ReadIni(str((o.workspace + "/Evolay.ini").c_str()));
    CTextSample samples;
    samples.Clear();
    for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
        const SampleSpec& s = iniData.sample[i];
        const std::string file = o.workspace + "/" + s.file.c_str();
        // With --every-line each text is read whole instead of up to the ini's maxLines; a nonzero
        // return is a text that cannot be opened and ends the run.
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

    // The drilled lines alone make the table, with no estimate for the pairs not drilled beyond
    // what LoadPairTime gives them.
    const TMethod fillIn{"fill-in", [](const strs& lines) {
                             TPairTime t;
                             LoadPairTime(t, lines);
                             return t;
                         }};
    // Fits the pair model to the drilled samples and loads the model's pricing lines, so the table
    // holds the model's estimate for every pair.
    const TMethod model{"model", [](const strs& lines) {
                            CPairModel m;
                            m.Fit(ReadPairSamples(lines));
                            TPairTime t;
                            LoadPairTime(t, m.PricingLines());
                            return t;
                        }};
    // The columns: which drills, priced how.
    struct TColumn {
        const char* name;
        bool planned;
        TMethod method;
    };
    // Both random columns use the same random drills and differ only in the method; --no-plan
    // leaves out the planned column.
    std::vector<TColumn> columns = {{"random fill-in", false, fillIn},
                                    {"random model", false, model}};
    if (o.planned) columns.push_back({"planned model", true, model});

    std::printf("workspace %s, %s, %zu evaluation entries\n", o.workspace.c_str(),
                o.everyLine ? "every line" : "the ini's line limits", samples.size());
    std::printf(
        "search: %u random starts, each climbed by improving swaps, then %u shakes of %u "
        "swaps, best of the starts; the same starts in every column\n",
        o.search.starts, o.search.kicks, o.search.kickSwaps);
    // The listed steps are those in STEPS below at which the planned column plans again.
    std::printf(
        "%d typists x %d drill seeds; a drill is 3 samples of one pair; random: each pair once "
        "in random order, as the drill from an empty table; planned: drillplan's plan, made "
        "again after %s drills\n",
        o.typists, o.seeds, "25, 50, 100, 160, 225, 330");
    std::printf(
        "worse = score under the true times of the layout searched on the estimates / "
        "that of the layout searched on the true times - 1\n");
    std::printf("error = mean |estimate / true time - 1| over the pairs not measured\n");
    std::printf(
        "0 drills: no key times at all, every pair the same (how much the pair times can "
        "matter to the score at all)\n\n");

    // sums[drill count][column]
    std::vector<std::vector<TSums>> sums(o.drills.size(), std::vector<TSums>(columns.size()));
    // CPU time spent inside PlanDrills and the number of calls, for the average printed at the
    // end.
    double planSeconds = 0;
    int plans = 0;
    for (int t = 0; t < o.typists; ++t) {
        // The typist is built from its index, so each run of the benchmark measures the same
        // typists.
        const typist_sim::CTypist typist(static_cast<uint32_t>(t));
        std::printf("typist %d: %s\n", t, typist.Describe().c_str());
        TPairTime truth;
        LoadPairTime(truth, ToStrs(typist_sim::TrueLines(typist)));
        for (int s = 0; s < o.seeds; ++s) {
            const uint64_t searchSeed = 1 + s;
            // The true times must be in use before searching the reference layout; later
            // iterations also restore them after each column's search.
            UsePairTimes(truth);
            // The first of the returned candidates is taken as the best layout, the reference
            // every column's result is compared with.
            const Gene best = SearchCandidates(samples, o.search, searchSeed).front();
            const double bestTrue = static_cast<double>(ScoreUnder(best, samples));
            // Printed once per typist: the true times do not depend on the seed.
            if (s == 0) {
                // A copy scored in full so that its penalty can be shown as a share of its score.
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
            // Each typist and seed pair gets its own drill samples: typist 1, seed 1 gives 101.
            const uint32_t drillSeed = static_cast<uint32_t>(100 * t + s);
            const std::vector<int> randomOrder = typist_sim::RandomDrillOrder(drillSeed);
            std::vector<int> plannedOrder;  // grows as the plan is made again
            int settledAt = -1;             // drills after which the plan said "enough"
            // plannedOrder carries over from one drill count to the next, so increasing counts
            // only plan the drills beyond the last count.
            for (size_t d = 0; d < o.drills.size(); ++d) {
                const int n = std::min(o.drills[d], PAIRS);
                for (size_t c = 0; c < columns.size(); ++c) {
                    const TColumn& column = columns[c];
                    std::vector<int> drilled;
                    if (!column.planned) {
                        // Random columns take the first n pairs of one fixed order, so a larger
                        // count extends the drills of a smaller one.
                        drilled.assign(randomOrder.begin(), randomOrder.begin() + n);
                    } else {
                        // Its cells then keep zero runs and print as "-" in the summary.
                        if (n >= PAIRS) continue;  // a full drill needs no plan
                        static const int STEPS[] = {25, 50, 100, 160, 225, 330, 450};
                        // The planned order is grown in stages up to n, re-planning with the
                        // samples of everything planned so far.
                        while (static_cast<int>(plannedOrder.size()) < n) {
                            // The next target is the first step above the drills planned so far,
                            // capped at n; with 0 planned and n = 100 the targets are 25, 50 and
                            // then 100. Past the last step the target is n itself.
                            int next = n;
                            for (int step : STEPS)
                                if (step > static_cast<int>(plannedOrder.size())) {
                                    next = std::min(step, n);
                                    break;
                                }
                            // The samples come from the same drill seed as the scoring below, so
                            // the planner sees the samples the estimates are later built from.
                            const strs lines =
                                ToStrs(typist_sim::DrillLines(typist, plannedOrder, drillSeed));
                            TPlanOptions how;
                            // The planner's seed changes with the search seed and with how far the
                            // plan has grown.
                            how.seed = searchSeed * 1000 + plannedOrder.size();
                            how.stopWhenSettled = false;
                            const std::clock_t start = std::clock();
                            const TDrillPlan plan =
                                PlanDrills(samples, ReadPairSamples(lines),
                                           static_cast<unsigned>(next - plannedOrder.size()), how);
                            planSeconds += double(std::clock() - start) / CLOCKS_PER_SEC;
                            ++plans;
                            // settledAt keeps the first planned-drill count at which a plan
                            // reported enough.
                            if (plan.enough && settledAt < 0)
                                settledAt = static_cast<int>(plannedOrder.size());
                            for (const std::string& pair : plan.drills)
                                plannedOrder.push_back(PairIndex(pair));
                        }
                        // The cap covers a planned order already longer than n, as when a smaller
                        // count follows a larger one.
                        drilled.assign(
                            plannedOrder.begin(),
                            plannedOrder.begin() + std::min<size_t>(n, plannedOrder.size()));
                    }
                    const strs lines = ToStrs(typist_sim::DrillLines(typist, drilled, drillSeed));
                    std::vector<bool> measured(PAIRS, false);
                    // Marks the drilled pairs so that the error counts only the pairs the method
                    // had to estimate.
                    for (int p : drilled) measured[p] = true;
                    const TPairTime table = column.method.table(lines);
                    double error = 0;
                    int unmeasured = 0;
                    for (int p = 0; p < PAIRS; ++p) {
                        if (measured[p]) continue;
                        error += std::fabs(TimeOf(table, p) / typist.TrueTime(p) - 1);
                        ++unmeasured;
                    }
                    // The search runs on the estimates, then the true times are restored so that
                    // worse compares the found layout with the reference under the same true
                    // times; a ratio of 1.02 prints as 2 %.
                    UsePairTimes(table);
                    const Gene found = SearchCandidates(samples, o.search, searchSeed).front();
                    UsePairTimes(truth);
                    const double worse = ScoreUnder(found, samples) / bestTrue - 1;
                    TSums& sum = sums[d][c];
                    // A run with every pair drilled has no error to add and leaves errorRuns
                    // unchanged.
                    if (unmeasured) {
                        sum.error += error / unmeasured;
                        ++sum.errorRuns;
                    }
                    sum.slower += worse;
                    sum.worst = std::max(sum.worst, worse);
                    ++sum.runs;
                    std::printf("  seed %d, %4d drills, %-14s error %5.1f %%, worse %6.2f %%", s, n,
                                column.name, unmeasured ? 100 * error / unmeasured : 0.0,
                                100 * worse);
                    if (column.planned && settledAt >= 0)
                        std::printf(" (the plan said \"enough\" after %d drills)", settledAt);
                    std::printf("\n");
                    std::fflush(stdout);
                }
            }
        }
    }

    std::printf("\nmean over %d typists x %d seeds (worst in brackets)\n", o.typists, o.seeds);
    std::printf("drills");
    for (const TColumn& c : columns) std::printf(" | %-14s error  worse (worst)    ", c.name);
    std::printf("\n");
    for (size_t d = 0; d < o.drills.size(); ++d) {
        // The row label is the capped count actually drilled.
        std::printf("%6d", std::min(o.drills[d], PAIRS));
        for (const TSums& sum : sums[d]) {
            // A cell with no error runs, or no runs at all, prints "-" instead of dividing by
            // zero.
            if (sum.errorRuns)
                std::printf(" | %20.1f %%", 100 * sum.error / sum.errorRuns);
            else
                std::printf(" | %22s", "-");
            if (sum.runs)
                std::printf(" %6.2f %% (%6.2f %%)", 100 * sum.slower / sum.runs, 100 * sum.worst);
            else
                std::printf(" %19s", "-");
        }
        std::printf("\n");
    }
    // Plans are only made by the planned column, so with --no-plan this line is left out.
    if (plans)
        std::printf("\nplanning: %d plans, %.2f CPU s each on average\n", plans,
                    planSeconds / plans);
    return 0;
}
