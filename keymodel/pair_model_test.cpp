#include "keymodel/pair_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "keymodel/key_time_file.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"

namespace {

unsigned char Key(int i) { return static_cast<unsigned char>(CPairModel::Keys()[i]); }

// A typist of known effects: per-key speeds, slower same-finger pairs, faster
// other-hand pairs, slower two-row jumps, and a small personal factor per pair.
struct TSyntheticTypist {
    std::vector<double> logTime;  // [a * 33 + b]
    explicit TSyntheticTypist(uint32_t seed, double pairSd = 0.03) {
        std::mt19937 rng(seed);
        std::normal_distribution<double> n;
        std::vector<double> first(MODEL_KEYS), second(MODEL_KEYS);
        for (double& v : first) v = 0.1 * n(rng);
        for (double& v : second) v = 0.15 * n(rng);
        logTime.resize(MODEL_KEYS * MODEL_KEYS);
        for (int a = 0; a < MODEL_KEYS; ++a)
            for (int b = 0; b < MODEL_KEYS; ++b) {
                const unsigned char x = Key(a), y = Key(b);
                const int rowX = CKeyboardLayout::GroupRow(dvorak.groupOf[x]);
                const int rowY = CKeyboardLayout::GroupRow(dvorak.groupOf[y]);
                double t = std::log(180.0) + first[a] + second[b] + pairSd * n(rng);
                if (dvorak.isLeft[x] != dvorak.isLeft[y]) {
                    t -= 0.2;
                } else if (a != b && dvorak.fingerOf[x] == dvorak.fingerOf[y]) {
                    t += 0.5;
                }
                if (dvorak.isLeft[x] == dvorak.isLeft[y] && std::abs(rowX - rowY) == 2) t += 0.2;
                logTime[a * MODEL_KEYS + b] = t;
            }
    }
    double Ms(int a, int b) const { return std::exp(logTime[a * MODEL_KEYS + b]); }
};

// Measures every pair with probability share, count samples each at the true
// mean (no sample noise: the test is about the effects).
TPairSamples Measure(const TSyntheticTypist& t, double share, uint64_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u;
    TPairSamples s;
    for (int a = 0; a < MODEL_KEYS; ++a)
        for (int b = 0; b < MODEL_KEYS; ++b)
            if (u(rng) < share)
                s[PairKey(Key(a), Key(b))] =
                    TSecond{count, static_cast<uint64_t>(std::lround(t.Ms(a, b) * count))};
    return s;
}

TEST(PairModel, FitRecoversTheEffectsOfASyntheticTable) {
    const TSyntheticTypist typist(7);
    const TPairSamples samples = Measure(typist, 0.4, 30, 11);
    CPairModel model;
    model.Fit(samples);
    ASSERT_EQ(model.MeasuredPairs(), samples.size());

    // The unmeasured pairs are predicted from the effects alone.
    double sq = 0, prior = 0;
    int n = 0;
    CPairModel empty;
    for (int a = 0; a < MODEL_KEYS; ++a)
        for (int b = 0; b < MODEL_KEYS; ++b) {
            if (samples.count(PairKey(Key(a), Key(b)))) continue;
            const double e =
                std::log(model.Estimate(Key(a), Key(b)).ms) - typist.logTime[a * MODEL_KEYS + b];
            const double p =
                std::log(empty.Estimate(Key(a), Key(b)).ms) - typist.logTime[a * MODEL_KEYS + b];
            sq += e * e;
            prior += p * p;
            ++n;
        }
    const double rms = std::sqrt(sq / n);
    EXPECT_LT(rms, 0.07) << "rms log error on " << n << " unmeasured pairs";
    EXPECT_LT(rms, 0.5 * std::sqrt(prior / n)) << "the fit must beat the prior alone";

    // The kinds the typist has: a same-finger pair (second stroke of the same
    // finger on another key) about exp(0.5) slower than the model of the same
    // keys with the effect removed shows, and the other hand faster.
    double sameFinger = 0, otherHand = 0;
    for (const TModelEffect& e : model.Effects()) {
        if (e.name == "same finger") sameFinger = e.value;
        if (e.name == "other hand") otherHand = e.value;
    }
    EXPECT_GT(sameFinger, 0.25);
    EXPECT_LT(otherHand, -0.05);

    // Cross-validation sees the held-out pairs' error of the same size.
    const TCrossValidation cv = model.CrossValidate();
    EXPECT_EQ(cv.pairs, samples.size());
    EXPECT_GT(cv.rmsLog, 0.0);
    EXPECT_LT(cv.rmsLog, 0.1);
}

TEST(PairModel, ShrinkageFollowsTheSampleCounts) {
    const TSyntheticTypist typist(3);
    TPairSamples samples = Measure(typist, 0.3, 3, 5);
    // One pair measured far slower than the typist's model says: with one
    // sample it barely moves, with many it becomes the measured mean.
    const unsigned char a = 'a', b = 'h';
    const double model0 = [&] {
        TPairSamples without = samples;
        without.erase(PairKey(a, b));
        CPairModel m;
        m.Fit(without);
        return m.Estimate(a, b).ms;
    }();
    const double measured = 2 * model0;
    double lastShare = -1, lastSd = 1e9;
    for (uint64_t count : {1, 3, 10, 100, 10000}) {
        samples[PairKey(a, b)] = TSecond{count, static_cast<uint64_t>(measured * count)};
        CPairModel m;
        m.Fit(samples);
        const TPairEstimate e = m.Estimate(a, b);
        EXPECT_EQ(e.count, count);
        EXPECT_NEAR(e.measuredMs, measured, 1.0);
        const double share = std::log(e.ms / model0) / std::log(measured / model0);
        EXPECT_GT(share, lastShare) << count << " samples";
        EXPECT_LT(e.sdLog, lastSd) << count << " samples";
        lastShare = share;
        lastSd = e.sdLog;
        if (count == 1) {
            EXPECT_LT(share, 0.5);
        }
        if (count == 10000) {
            EXPECT_GT(share, 0.95);
        }
    }
}

TEST(PairModel, WithoutMeasuredPairsEveryPairHasThePriorsEstimate) {
    CPairModel m;
    m.Fit(TPairSamples());
    EXPECT_EQ(m.MeasuredPairs(), 0u);
    EXPECT_EQ(m.CrossValidate().pairs, 0u);
    const TPairEstimate same = m.Estimate('u', 'i');   // left index, same finger
    const TPairEstimate roll = m.Estimate('u', 'e');   // left index after middle
    const TPairEstimate other = m.Estimate('u', 'h');  // other hand
    EXPECT_GT(same.ms, roll.ms);
    EXPECT_GT(roll.ms, other.ms);
    for (const TPairEstimate& e : {same, roll, other}) {
        EXPECT_GT(e.ms, 100);
        EXPECT_LT(e.ms, 400);
        EXPECT_GT(e.sdLog, 0.1);
        EXPECT_FALSE(e.Measured());
    }
    // Keys outside the model: no estimate.
    EXPECT_EQ(m.Estimate('A', 'a').ms, 0);
}

TEST(PairModel, FillLinesKeepTheSamplesAndMarkTheEstimates) {
    TPairSamples samples;
    samples[PairKey('a', 'o')] = TSecond{3, 600};
    samples[PairKey('A', 'o')] = TSecond{2, 500};  // outside the model: kept as is
    samples[PairKey('e', 'u')] = TSecond{0, 0};    // never measured: estimated
    CPairModel m;
    m.Fit(samples);
    const strs lines = m.FillLines();
    ASSERT_EQ(lines.size(), size_t(MODEL_KEYS * MODEL_KEYS + 1));
    size_t estimates = 0;
    for (const str& l : lines) estimates += IsEstimateLine(l);
    EXPECT_EQ(estimates, size_t(MODEL_KEYS * MODEL_KEYS - 1));
    // What reads the file for samples finds the measured pairs only.
    const TPairSamples back = ReadPairSamples(lines);
    ASSERT_EQ(back.size(), lines.size());
    size_t measured = 0;
    for (const auto& [key, rec] : back) measured += rec.count > 0;
    EXPECT_EQ(measured, 2u);
    EXPECT_EQ(back.at(PairKey('a', 'o')).total, 600u);
    EXPECT_EQ(back.at(PairKey('A', 'o')).count, 2u);
    // Pricing lines carry every model pair once, the shrunk estimate of the
    // measured one among them.
    const strs pricing = m.PricingLines();
    EXPECT_EQ(pricing.size(), size_t(MODEL_KEYS * MODEL_KEYS + 1));
}

TEST(PairModel, DrawsSpreadAsTheUncertaintySays) {
    const TSyntheticTypist typist(9);
    CPairModel m;
    m.Fit(Measure(typist, 0.2, 3, 2));
    EXPECT_EQ(m.Draw(1), m.Draw(1));
    EXPECT_NE(m.Draw(1), m.Draw(2));
    // Over many draws a pair's log time spreads by its sdLog, measured or not.
    const int draws = 400;
    std::vector<std::vector<double>> drawn;
    for (int d = 0; d < draws; ++d) drawn.push_back(m.Draw(d));
    for (int a : {0, 5, 17}) {
        for (int b : {0, 9, 30}) {
            double sum = 0, sq = 0;
            for (int d = 0; d < draws; ++d) {
                const double v = std::log(drawn[d][a * MODEL_KEYS + b]);
                sum += v;
                sq += v * v;
            }
            const double mean = sum / draws;
            const double sd = std::sqrt(sq / draws - mean * mean);
            const TPairEstimate e = m.Estimate(Key(a), Key(b));
            EXPECT_NEAR(sd, e.sdLog, 0.25 * e.sdLog) << a << " " << b;
            EXPECT_NEAR(mean, std::log(e.ms), 0.5 * e.sdLog) << a << " " << b;
        }
    }
}

}  // namespace
