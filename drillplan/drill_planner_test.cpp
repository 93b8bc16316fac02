#include "drillplan/drill_planner.h"

#include <gtest/gtest.h>

#include <cstring>

#include "corelib/channels.h"
#include "formlib/memo.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"

namespace {

// The evaluation text of a tiny workspace: one kana pair and nothing else, so
// that a layout's score is the start time of the first kana's key and the
// time of the pair of keys the two kana sit on.
CTextSample OnePairText() {
    CTextSample samples;
    samples.Clear();
    strs lines;
    lines.push_back("\xB1\xB2\t1000");  // two free kana
    samples.AddLines(lines, 100, 1);
    return samples;
}

bool RightIndexToMiddle(char a, char b) {
    return std::strchr("fgdhbm", a) && std::strchr("ctw", b);
}

// Every pair of the 33 keys measured with many samples, except the pairs in
// `missing`. Pairs from a home key (the start times come from them) take
// 250 ms, so that every key starts alike; pairs from the right index finger to
// the right middle finger are fast (186..216 ms, "fc" the fastest measured at 182 ms),
// the other pairs onto "c" nearly as fast (195..205 ms: a search that moves one
// kana at a time finds "c" for the second kana), the rest slow (225..275 ms).
TPairSamples Table(const std::string& missing, uint64_t count) {
    const str& keys = CPairModel::Keys();
    TPairSamples table;
    for (char a : keys) {
        for (char b : keys) {
            const std::string pair{a, b};
            if (missing.find(pair) != std::string::npos && missing.find(pair) % 2 == 0) continue;
            const unsigned spread =
                (static_cast<unsigned char>(a) * 31u + static_cast<unsigned char>(b) * 17u) % 31;
            double ms = 225 + 50 * spread / 30.0;
            if (std::strchr("aoeuhtns", a))
                ms = 250;
            else if (RightIndexToMiddle(a, b))
                ms = pair == "fc" ? 182 : 186 + spread;
            else if (b == 'c')
                ms = 195 + spread / 3.0;
            TSecond& s =
                table[PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b))];
            s.count = count;
            s.total = static_cast<uint64_t>(ms * count);
        }
    }
    return table;
}

TPlanOptions Quick(uint64_t seed) {
    TPlanOptions o;
    o.seed = seed;
    o.draws = 12;
    return o;
}

}  // namespace

// "gc" is the one pair not measured and the only one that could beat the
// fastest measured pair "fc" for the text's kana pair: measuring it decides
// the layout, and no other pair does.
TEST(DrillPlanner, FirstDrillIsThePairThatDecides) {
    const CTextSample samples = OnePairText();
    const TPairSamples table = Table("gc", 1000);
    for (uint64_t seed : {1, 2, 3}) {
        const TDrillPlan plan = PlanDrills(samples, table, 1, Quick(seed));
        ASSERT_EQ(plan.drills.size(), 1u) << PlanStatus(plan);
        EXPECT_EQ(plan.drills[0], "gc") << "seed " << seed << ": " << PlanStatus(plan);
        EXPECT_FALSE(plan.enough);
        EXPECT_EQ(plan.settingDrills, 0u);
    }
}

// From an empty table the first drills pin down the model: every key as the
// first and as the second key of a pair.
TEST(DrillPlanner, EmptyTableFirstCoversEveryKey) {
    const CTextSample samples = OnePairText();
    const TDrillPlan plan = PlanDrills(samples, TPairSamples(), 60, Quick(1));
    ASSERT_EQ(plan.drills.size(), 60u);
    EXPECT_GE(plan.settingDrills, 33u);
    EXPECT_FALSE(plan.enough);
    std::string firsts, seconds;
    for (size_t i = 0; i < plan.settingDrills; ++i) {
        firsts += plan.drills[i][0];
        seconds += plan.drills[i][1];
    }
    for (char k : CPairModel::Keys()) {
        EXPECT_NE(firsts.find(k), std::string::npos) << k;
        EXPECT_NE(seconds.find(k), std::string::npos) << k;
    }
}

TEST(DrillPlanner, SameSeedSamePlan) {
    const CTextSample samples = OnePairText();
    const TPairSamples table = Table("gcfgct.p", 3);
    const TDrillPlan a = PlanDrills(samples, table, 8, Quick(7));
    const TDrillPlan b = PlanDrills(samples, table, 8, Quick(7));
    EXPECT_EQ(a.drills, b.drills);
    EXPECT_EQ(a.drills.size(), 8u);
}

// Drills already queued count as taken: the plan continues after them as the
// longer plan that planned them would have, through the drills that cover
// the model's effects and on into the contests; and the plan prints nothing
// on the memo channel (the drill plans off its window thread).
TEST(DrillPlanner, APlanContinuesAfterTheQueuedDrillsAndPrintsNothing) {
    const CTextSample samples = OnePairText();
    const TPairSamples table = Table("gcfgct.p", 3);
    for (const TPairSamples& measured : {TPairSamples(), table}) {
        const TDrillPlan whole = PlanDrills(samples, measured, 45, Quick(5));
        ASSERT_EQ(whole.drills.size(), 45u);
        for (size_t k : {5u, 40u}) {
            TPlanOptions options = Quick(5);
            options.queued.assign(whole.drills.begin(), whole.drills.begin() + k);
            TMemoryMemo memo;
            const TMemoBinding binding(&memo);
            const TDrillPlan rest = PlanDrills(samples, measured, 45 - k, options);
            EXPECT_EQ(rest.drills,
                      std::vector<std::string>(whole.drills.begin() + k, whole.drills.end()))
                << k;
            EXPECT_EQ(memo.GetText(), AnsiString()) << memo.GetText().c_str();
        }
    }
}

// A full drill (every pair measured) needs nothing more.
TEST(DrillPlanner, FullTableIsEnough) {
    const CTextSample samples = OnePairText();
    const TDrillPlan plan = PlanDrills(samples, Table("", 3), 10, Quick(1));
    EXPECT_TRUE(plan.enough);
    EXPECT_TRUE(plan.drills.empty());
    EXPECT_NE(PlanStatus(plan).find("enough"), std::string::npos);
}
