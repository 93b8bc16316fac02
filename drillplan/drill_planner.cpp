#include "drillplan/drill_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "keymodel/key_time_file.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"

namespace {

constexpr int K = MODEL_KEYS;
constexpr int PAIRS = K * K;

// The kinds of pair the model has an effect for; the first drills measure
// each a few times.
enum TKind {
    OTHER_HAND,
    SAME_KEY,
    SAME_FINGER,
    ROLL_IN,
    ROLL_OUT,
    ROW_JUMP1,
    ROW_JUMP2,
    SCISSORS,
    KINDS
};
constexpr int KIND_TARGET = 3;

struct TKeyPlace {
    int hand, finger, row;  // finger 0 index .. 3 little
};

TKeyPlace PlaceOf(unsigned char c) {
    const int f = dvorak.fingerOf[c];
    return {dvorak.isLeft[c] ? 0 : 1, f / 2, CKeyboardLayout::GroupRow(dvorak.groupOf[c])};
}

// The kinds of pair a b as bits.
unsigned KindsOf(unsigned char a, unsigned char b) {
    const TKeyPlace pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.hand != pb.hand) return 1u << OTHER_HAND;
    if (a == b) return 1u << SAME_KEY;
    unsigned kinds = 0;
    const int rows = std::abs(pa.row - pb.row);
    if (pa.finger == pb.finger) kinds |= 1u << SAME_FINGER;
    if (pb.finger < pa.finger) kinds |= 1u << ROLL_IN;
    if (pb.finger > pa.finger) kinds |= 1u << ROLL_OUT;
    if (rows == 1) kinds |= 1u << ROW_JUMP1;
    if (rows == 2) kinds |= 1u << ROW_JUMP2;
    if (rows == 2 && std::abs(pa.finger - pb.finger) == 1) kinds |= 1u << SCISSORS;
    return kinds;
}

// What the first drills still lack: measured pairs per key as first and as
// second key, and per kind.
struct TEffectCoverage {
    int first[K] = {}, second[K] = {}, kind[KINDS] = {};
    unsigned kinds[PAIRS];

    TEffectCoverage() {
        const str& keys = CPairModel::Keys();
        for (int p = 0; p < PAIRS; ++p)
            kinds[p] = KindsOf(static_cast<unsigned char>(keys[p / K]),
                               static_cast<unsigned char>(keys[p % K]));
    }
    void Add(int p) {
        ++first[p / K];
        ++second[p % K];
        for (int k = 0; k < KINDS; ++k)
            if (kinds[p] >> k & 1) ++kind[k];
    }
    // How many of the lacks measuring p would fill.
    int Fills(int p) const {
        int n = (first[p / K] == 0) + (second[p % K] == 0);
        for (int k = 0; k < KINDS; ++k)
            if ((kinds[p] >> k & 1) && kind[k] < KIND_TARGET) ++n;
        return n;
    }
    bool Complete() const {
        for (int i = 0; i < K; ++i)
            if (!first[i] || !second[i]) return false;
        for (int k = 0; k < KINDS; ++k)
            if (kind[k] < KIND_TARGET) return false;
        return true;
    }
};

TPairTime TableOf(const strs& lines) {
    TPairTime table;
    LoadPairTime(table, lines);
    return table;
}

// A table of pair times drawn from the model, each pair's deviation from its
// estimate widened by spread on the log scale: the candidates are to show what
// the times might be, a little beyond what they most likely are.
TPairTime DrawTable(const CPairModel& model, uint64_t seed, double spread) {
    const std::vector<double> draw = model.Draw(seed);
    const str& keys = CPairModel::Keys();
    strs lines;
    for (int p = 0; p < PAIRS; ++p) {
        const auto a = static_cast<unsigned char>(keys[p / K]);
        const auto b = static_cast<unsigned char>(keys[p % K]);
        const double mean = model.Estimate(a, b).ms;
        const double ms = mean > 0 ? mean * std::pow(draw[p] / mean, spread) : draw[p];
        lines.push_back(
            MeasuredLine(a, b, 1, static_cast<uint64_t>(std::max(1L, std::lround(ms)))));
    }
    return TableOf(lines);
}

// How often layout g strokes each pair of the model's keys over the
// evaluation texts.
std::vector<double> PairUse(const Gene& g, const CTextSample& samples, const int* keyIndex) {
    std::vector<double> use(PAIRS, 0.0);
    for (const CTextSample::Entry& e : samples) {
        const str keys = g.KeyString(e.first);
        for (size_t i = 1; i < keys.size(); ++i) {
            const int a = keyIndex[static_cast<unsigned char>(keys[i - 1])];
            const int b = keyIndex[static_cast<unsigned char>(keys[i])];
            if (a >= 0 && b >= 0) use[a * K + b] += e.second;
        }
    }
    return use;
}

double NormalDensity(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2 * M_PI); }
double NormalTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }  // P(Z > z)

// The expected amount by which a challenger beats the best, when their score
// difference (challenger - best) has mean m > 0 and standard deviation sd.
double ExpectedGain(double m, double sd) {
    if (sd <= 0) return 0;
    const double z = m / sd;
    return sd * (NormalDensity(z) - z * NormalTail(z));
}

bool SameLayout(const Gene& a, const Gene& b) {
    return std::memcmp(a.pos2part, b.pos2part, sizeof a.pos2part) == 0;
}

}  // namespace

TDrillPlan PlanDrills(const CTextSample& samples, const TPairSamples& measured, unsigned n,
                      const TPlanOptions& options) {
    TDrillPlan plan;
    const TPairTime saved = pairTime;
    const str& keys = CPairModel::Keys();
    int keyIndex[256];
    std::fill(std::begin(keyIndex), std::end(keyIndex), -1);
    for (int i = 0; i < K; ++i) keyIndex[static_cast<unsigned char>(keys[i])] = i;

    CPairModel model;
    model.Fit(measured);
    plan.measuredPairs = model.MeasuredPairs();

    // The candidates: the best layouts on the model's estimates, then the
    // best layout improved on draws from the model's uncertainty.
    std::vector<Gene> candidates;
    const auto addCandidate = [&](const Gene& g) {
        for (const Gene& c : candidates)
            if (SameLayout(c, g)) return;
        candidates.push_back(g);
    };
    UsePairTimes(TableOf(model.PricingLines()));
    const std::vector<Gene> found = SearchCandidates(samples, options.search, options.seed);
    for (size_t i = 0; i < found.size() && i < 2; ++i) addCandidate(found[i]);
    for (unsigned d = 0; d < options.draws; ++d) {
        UsePairTimes(DrawTable(model, options.seed * 7919 + d, options.drawSpread));
        Gene g = found.front();
        ImproveLayout(g, samples, options.drawSearch, options.seed * 7919 + d + 100);
        addCandidate(g);
    }
    UsePairTimes(TableOf(model.PricingLines()));
    for (Gene& c : candidates) {
        c.score = 0;
        c.Score(NO_CUTOFF, samples);
    }
    plan.candidates = candidates.size();

    // The candidates' pair sums under draws of every pair time at once.
    std::vector<std::vector<double>> use;
    for (const Gene& c : candidates) use.push_back(PairUse(c, samples, keyIndex));
    const size_t C = candidates.size();
    std::vector<std::vector<double>> sums(C, std::vector<double>(options.judgeDraws, 0.0));
    for (unsigned k = 0; k < options.judgeDraws; ++k) {
        const std::vector<double> draw = model.Draw(options.seed * 104729 + k + 7);
        for (size_t c = 0; c < C; ++c) {
            double s = 0;
            for (int p = 0; p < PAIRS; ++p) s += use[c][p] * draw[p];
            sums[c][k] = s;
        }
    }
    const auto mean = [&](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / v.size();
    };
    size_t best = 0;
    for (size_t c = 1; c < C; ++c)
        if (mean(sums[c]) < mean(sums[best])) best = c;
    plan.best = candidates[best];
    const double bestScore = static_cast<double>(std::max<uint64_t>(plan.best.score, 1));
    {
        const double m = mean(sums[best]);
        double v = 0;
        for (double x : sums[best]) v += (x - m) * (x - m);
        plan.scoreSdPercent =
            options.judgeDraws > 1 ? 100 * std::sqrt(v / (options.judgeDraws - 1)) / bestScore : 0;
    }
    // Each contest: the challenger's mean margin over the best and its variance.
    struct TContest {
        size_t c;
        double m, var;
    };
    std::vector<TContest> contests;
    double loss = 0;
    for (size_t c = 0; c < C; ++c) {
        if (c == best) continue;
        double m = 0, v = 0;
        for (unsigned k = 0; k < options.judgeDraws; ++k) m += sums[c][k] - sums[best][k];
        m /= std::max(1u, options.judgeDraws);
        for (unsigned k = 0; k < options.judgeDraws; ++k) {
            const double d = sums[c][k] - sums[best][k] - m;
            v += d * d;
        }
        v /= std::max(1u, options.judgeDraws - 1);
        contests.push_back({c, m, v});
        loss = std::max(loss, ExpectedGain(m, std::sqrt(v)));
    }
    plan.expectedLossPercent = 100 * loss / bestScore;

    TEffectCoverage coverage;
    for (int p = 0; p < PAIRS; ++p) {
        const TPairEstimate e = model.Estimate(static_cast<unsigned char>(keys[p / K]),
                                               static_cast<unsigned char>(keys[p % K]));
        if (e.Measured()) coverage.Add(p);
    }
    // A full drill (every pair measured) is as much as drilling is for;
    // further samples come from practice.
    bool everyPair = true;
    for (int p = 0; p < PAIRS && everyPair; ++p)
        everyPair = model
                        .Estimate(static_cast<unsigned char>(keys[p / K]),
                                  static_cast<unsigned char>(keys[p % K]))
                        .Measured();
    plan.enough =
        coverage.Complete() && (everyPair || (plan.expectedLossPercent < 100 * options.enoughLoss &&
                                              plan.scoreSdPercent < 100 * options.enoughSd));
    if (plan.enough && options.stopWhenSettled) {
        UsePairTimes(saved);
        return plan;
    }

    // Per pair: its estimated time, the variance of its time now, and what
    // three more samples would leave.
    const double sampleVar = model.Noise().sampleSd * model.Noise().sampleSd;
    std::vector<double> ms(PAIRS), sd(PAIRS);
    std::vector<bool> taken(PAIRS, false);
    for (int p = 0; p < PAIRS; ++p) {
        const TPairEstimate e = model.Estimate(static_cast<unsigned char>(keys[p / K]),
                                               static_cast<unsigned char>(keys[p % K]));
        ms[p] = e.ms;
        sd[p] = e.sdLog;
        taken[p] = e.Measured();
    }
    const auto narrowed = [&](int p) { return 1 / std::sqrt(1 / (sd[p] * sd[p]) + 3 / sampleVar); };

    std::mt19937_64 rng(options.seed);
    std::vector<double> jitter(PAIRS);
    for (double& j : jitter) j = std::uniform_real_distribution<double>(0, 1e-9)(rng);
    const std::vector<double>& bestUse = use[best];
    // A drill of p, planned here or queued before the plan: its time's
    // variance becomes what three more samples leave, and so do the contests'
    // variances.
    const auto narrow = [&](int p) {
        taken[p] = true;
        const double cut = sd[p] * sd[p] - std::pow(narrowed(p), 2);
        for (TContest& t : contests)
            t.var = std::max(0.0, t.var - std::pow((use[t.c][p] - bestUse[p]) * ms[p], 2) * cut);
        sd[p] = narrowed(p);
    };
    const auto learn = [&](int p) {
        plan.drills.push_back(std::string{keys[p / K], keys[p % K]});
        narrow(p);
    };
    for (const std::string& d : options.queued) {
        if (d.size() != 2) continue;
        const int a = keyIndex[static_cast<unsigned char>(d[0])];
        const int b = keyIndex[static_cast<unsigned char>(d[1])];
        if (a < 0 || b < 0) continue;
        coverage.Add(a * K + b);
        narrow(a * K + b);
    }

    // First the drills that pin down the model's effects.
    while (plan.drills.size() < n && !coverage.Complete()) {
        int pick = -1;
        double pickValue = -1;
        for (int p = 0; p < PAIRS; ++p) {
            if (taken[p]) continue;
            const int fills = coverage.Fills(p);
            if (!fills) continue;
            const double value = fills + bestUse[p] / (1 + bestUse[p]) * 0.5 + jitter[p];
            if (value > pickValue) pickValue = value, pick = p;
        }
        if (pick < 0) break;
        coverage.Add(pick);
        learn(pick);
    }
    plan.settingDrills = plan.drills.size();

    // Then the drills that decide between the candidates: the variance each
    // would take off the close contests, weighted by how much a contest's
    // expected loss moves with its variance. Without a contest, the drills
    // that narrow the best layout's own score.
    while (plan.drills.size() < n) {
        int pick = -1;
        double pickValue = -1;
        for (int p = 0; p < PAIRS; ++p) {
            const double var = sd[p] * sd[p];
            const double cut = var - std::pow(narrowed(p), 2);
            double value = 0;
            for (const TContest& t : contests) {
                const double s = std::sqrt(std::max(t.var, 1e-9));
                const double w = NormalDensity(t.m / s) / s;
                value += w * std::pow((use[t.c][p] - bestUse[p]) * ms[p], 2) * cut;
            }
            if (contests.empty()) value = std::pow(bestUse[p] * ms[p], 2) * cut;
            value = value * (1 + jitter[p]) + jitter[p];
            if (value > pickValue) pickValue = value, pick = p;
        }
        learn(pick);
    }
    UsePairTimes(saved);
    return plan;
}

std::string PlanStatus(const TDrillPlan& plan) {
    char line[300];
    if (plan.enough) {
        std::snprintf(line, sizeof line,
                      "enough: more drilling would not change the layout (%zu pairs measured, its "
                      "score known to +-%.1f %%)",
                      plan.measuredPairs, plan.scoreSdPercent);
    } else {
        std::snprintf(line, sizeof line,
                      "%zu pairs measured; the best layout's score is known to +-%.1f %%; more "
                      "drilling may still find a layout %.2f %% better",
                      plan.measuredPairs, plan.scoreSdPercent, plan.expectedLossPercent);
    }
    return line;
}
