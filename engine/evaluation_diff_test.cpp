// The engine's fast scoring and trial-swap pricing against the plain
// reference scorer, on the demo workspace and on random fixtures (pair
// tables with absent pairs and prices beyond 16 bits, texts with bytes that
// are no part code, long texts, zero and huge counts, varied finger
// settings): random layouts must get the same score, penalty and finger
// loads, with and without a cut-off, and random swaps the same decision.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "corelib/strs.h"
#include "engine/reference_scorer.h"
#include "engine/settings.h"
#include "engine/swap_pricer.h"
#include "engine/text_sample.h"
#include "keytime/pair_key.h"
#include "keytime/stroke_time.h"
#include "layout/gene.h"
#include "layout/test_layout.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// Starts pricing afresh, as a new process would, after pairTime changed.
void PairTimesChanged() {
    NotePairTimeChanged();
    strokeTable = CStrokeTable();
}

CTextSample SamplesFromText(const std::string& text, float weight) {
    const testsupport::TScratchDir dir("evaluation_diff_test");
    const std::string path = dir.Write("samples.txt", text);
    CTextSample s;
    s.Clear();
    s.Add(path, ~uint32_t(0), weight);
    return s;
}

// A random layout: the fixed parts on their keys, the free parts shuffled.
Gene RandomLayout(std::mt19937& rng, const std::vector<unsigned>& freeKeys) {
    Gene g = HomeLayout();
    for (size_t i = freeKeys.size() - 1; i > 0; --i) {
        const size_t j = std::uniform_int_distribution<size_t>(0, i)(rng);
        std::swap(g.pos2part[freeKeys[i]], g.pos2part[freeKeys[j]]);
    }
    g.RebuildPart2Pos();
    return g;
}

std::vector<unsigned> FreeKeys() {
    const Gene home = HomeLayout();
    std::vector<unsigned> keys;
    for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
        if (!home.settled[k]) keys.push_back(k);
    return keys;
}

void ExpectSameScore(const Gene& layout, uint64_t cutoff, const CTextSample& samples) {
    Gene fast = layout, plain = layout;
    const uint64_t s = fast.Score(cutoff, samples);
    ASSERT_EQ(s, reference::Score(plain, cutoff, samples)) << "cut-off " << cutoff;
    ASSERT_EQ(fast.score, plain.score);
    ASSERT_EQ(fast.penalty, plain.penalty);
    ASSERT_EQ(0, std::memcmp(fast.finger, plain.finger, sizeof fast.finger));
}

void ExpectSameCache(const Gene& fast, const Gene& plain) {
    ASSERT_EQ(fast.score, plain.score);
    ASSERT_EQ(fast.penalty, plain.penalty);
    ASSERT_EQ(0, std::memcmp(fast.finger, plain.finger, sizeof fast.finger));
}

// Scores layouts and trial swaps of them both ways. Now and then a trial is
// taken as the new base, as the improve step does after a better swap, so
// that the pricer carries its base's prices over by difference.
void Compare(const CTextSample& samples, int layouts, int swapsPerLayout, uint32_t seed) {
    std::mt19937 rng(seed);
    const std::vector<unsigned> freeKeys = FreeKeys();
    CSwapPricer pricer;
    int decided[2] = {0, 0};
    for (int n = 0; n < layouts; ++n) {
        const Gene layout = RandomLayout(rng, freeKeys);
        Gene base = layout;
        uint64_t full = reference::Score(base, NO_CUTOFF, samples);
        ExpectSameScore(layout, NO_CUTOFF, samples);
        ExpectSameScore(layout, std::uniform_int_distribution<uint64_t>(0, full)(rng), samples);
        if (::testing::Test::HasFatalFailure()) return;

        for (int i = 0; i < swapsPerLayout; ++i) {
            Gene trial = base;
            trial.score = 0;
            // Mostly two free keys; now and then any two keys, two swaps (up
            // to four moved parts), or the base itself.
            const int kind = std::uniform_int_distribution<int>(0, 11)(rng);
            std::uniform_int_distribution<size_t> pickFree(0, freeKeys.size() - 1);
            if (kind < 8 || kind >= 10) {
                for (int swaps = kind < 8 ? 1 : 2; swaps > 0; --swaps)
                    SwapKeys(trial, freeKeys[pickFree(rng)], freeKeys[pickFree(rng)]);
            } else if (kind == 8) {
                std::uniform_int_distribution<unsigned> pick(0, KEY_MAX - 1);
                SwapKeys(trial, pick(rng), pick(rng));
            }
            Gene scored = trial;
            const uint64_t trialFull = reference::Score(scored, NO_CUTOFF, samples);
            const uint64_t trialRaw = trialFull - scored.penalty;
            // The improve step's cut-off, and the edges of the decision.
            const uint64_t cutoffs[] = {
                full, trialFull, trialFull + 1, trialRaw, trialRaw - 1, trialRaw + 1, 0, NO_CUTOFF};
            for (uint64_t c : cutoffs) {
                const bool expected = reference::ScoreBelow(trial, c, samples);
                Gene decidedTrial = trial;
                ASSERT_EQ(pricer.ScoreBelow(base, decidedTrial, c, samples), expected)
                    << "layout " << n << " swap " << i << " cut-off " << c;
                // A trial below the cut-off comes back scored in full, another
                // one untouched.
                ExpectSameCache(decidedTrial, expected ? scored : trial);
                if (::testing::Test::HasFatalFailure()) return;
                ++decided[expected];
            }
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                base = trial;
                ASSERT_EQ(pricer.Score(base, samples), trialFull)
                    << "layout " << n << " swap " << i;
                ExpectSameCache(base, scored);
                full = trialFull;
            }
        }
    }
    // Both decisions must have been exercised.
    EXPECT_GT(decided[0], 0);
    EXPECT_GT(decided[1], 0);
}

// The demo workspace with its line limits, and with every line (most
// entries then are kana pairs and single kana).
TEST(EvaluationDiff, DemoWorkspace) {
    const std::string dir = testsupport::SourcePath("demo/");
    ReadIni(dir + "Evolay.ini");
    strs lines;
    ASSERT_EQ(lines.load(str(dir) + iniData.tapclockFile), 0);
    pairTime.clear();
    LoadPairTime(pairTime, lines);
    PairTimesChanged();
    for (bool allLines : {false, true}) {
        SCOPED_TRACE(allLines ? "every line" : "line limits");
        CTextSample samples;
        samples.Clear();
        for (uint32_t i = 0; i < iniData.sampleCount; ++i)
            samples.Add(str(dir) + iniData.sample[i].file,
                        allLines ? ~uint32_t(0) : iniData.sample[i].maxLines,
                        iniData.sample[i].weight);
        ASSERT_GT(samples.size(), allLines ? 3000u : 100u);
        Compare(samples, allLines ? 40 : 400, allLines ? 8 : 4, 1);
        if (HasFatalFailure()) return;
    }
}

struct TFixture {
    const char* name;
    uint32_t seed;
    uint32_t maxTime;   // pair times 0..maxTime
    uint32_t maxCount;  // counts 0..maxCount
    int absentPercent;  // share of key pairs left out of the table
    // The kana the longer texts are made of (all when empty): a few kana make
    // texts that hold a part twice and both parts of a swap.
    const char* kana = "";
    int layouts = 150;
};

// A random pair table over all key pairs (start times included), with some
// pairs absent; random texts of part codes, shift and blank codes, and
// bytes that are no part code; random finger settings.
CTextSample MakeFixture(const TFixture& fx) {
    std::mt19937 rng(fx.seed);
    std::uniform_int_distribution<uint32_t> time(0, fx.maxTime);
    std::uniform_int_distribution<int> percent(0, 99);
    pairTime.clear();
    for (unsigned char b : dvorak.all) {
        if (percent(rng) >= fx.absentPercent) pairTime[PairKey(0, b)] = time(rng);
        for (unsigned char a : dvorak.all)
            if (percent(rng) >= fx.absentPercent) pairTime[PairKey(a, b)] = time(rng);
    }
    PairTimesChanged();

    int32_t sum = 0;
    for (int f = 0; f < 8; ++f)
        sum += iniData.finger[f] = std::uniform_int_distribution<int32_t>(0, 300)(rng);
    iniData.fingerSum = sum;
    iniData.finger4Penalty = std::uniform_int_distribution<int32_t>(0, 5)(rng);
    iniData.fingerPenaltyDenominator = std::uniform_int_distribution<int32_t>(1, 1000000)(rng);
    iniData.fingerPenaltyExponent = std::uniform_int_distribution<int32_t>(1, 3)(rng);

    const std::string other = "$*_aqz19";
    const std::string kana = fx.kana;
    auto randomKana = [&] {
        if (kana.empty()) return char(std::uniform_int_distribution<int>(0xA1, 0xDF)(rng));
        return kana[std::uniform_int_distribution<size_t>(0, kana.size() - 1)(rng)];
    };
    std::uniform_int_distribution<uint32_t> count(0, fx.maxCount);
    std::string text;
    for (int c = 0xA1; c <= 0xDF; ++c)
        text += std::string(1, char(c)) + "\t" + std::to_string(count(rng)) + "\n";
    text += "q\t" + std::to_string(count(rng)) + "\n";  // a one-byte text that is no part
    for (int i = 0; i < 250; ++i) {
        const int length = std::uniform_int_distribution<int>(1, i % 10 == 0 ? 14 : 5)(rng);
        std::string t;
        for (int j = 0; j < length; ++j) {
            if (percent(rng) < 85)
                t += randomKana();
            else
                t += other[std::uniform_int_distribution<size_t>(0, other.size() - 1)(rng)];
        }
        text += t + " " + std::to_string(count(rng)) + "\n";
    }
    return SamplesFromText(text, 1.0f);
}

TEST(EvaluationDiff, RandomFixtures) {
    const TFixture fixtures[] = {
        {"ordinary times", 11, 400, 100000, 0},
        {"absent pairs, prices beyond 16 bits", 12, 90000, 100000, 15},
        {"many absent pairs", 13, 2000, 5000, 60},
        {"sums beyond 64 bits", 14, 4000000000u, 4000000000u, 5},
        {"every pair, three strokes beyond 16 bits", 15, 40000, 100000, 0},
        // Six free kana and one fixed one.
        {"every pair, texts of a few kana", 16, 400, 100000, 0, "\xB1\xB2\xB3\xB4\xB5\xB6\xA1", 60},
        {"absent pairs, texts of a few kana", 17, 400, 100000, 20, "\xB1\xB2\xB3\xB4\xB5\xB6\xA1",
         60},
    };
    for (const TFixture& fx : fixtures) {
        SCOPED_TRACE(fx.name);
        const CTextSample samples = MakeFixture(fx);
        Compare(samples, fx.layouts, 6, fx.seed);
        if (HasFatalFailure()) return;
    }
}

// The pricer keeps the base's prices between calls; they must follow a
// change of the pair times and of the list.
TEST(EvaluationDiff, PricerFollowsChangedTablesAndTexts) {
    CTextSample samples = MakeFixture({"first", 21, 400, 1000, 0});
    std::mt19937 rng(5);
    const std::vector<unsigned> freeKeys = FreeKeys();
    Gene base = RandomLayout(rng, freeKeys);
    Gene trial = base;
    SwapKeys(trial, freeKeys[0], freeKeys[1]);
    CSwapPricer pricer;
    auto check = [&](const CTextSample& s) {
        Gene b = base, t = trial;
        const uint64_t full = reference::Score(b, NO_CUTOFF, s);
        const uint64_t trialFull = reference::Score(t, NO_CUTOFF, s);
        for (uint64_t c : {full, trialFull, trialFull + 1})
            EXPECT_EQ(pricer.ScoreBelow(base, trial, c, s), reference::ScoreBelow(trial, c, s));
    };
    check(samples);
    for (auto& [key, value] : pairTime) value = value * 3 + 7;  // same pairs, new times
    PairTimesChanged();
    check(samples);
    samples = MakeFixture({"second", 22, 400, 1000, 0});
    check(samples);
}

}  // namespace
