/*
 * Checks Gene's evaluation against its definitions: the key strings and stroke costs of texts,
 * Score with its cache, cut-off and finger loads, and the finger penalty under ordinary and edge
 * settings. Before each test the fixture resets iniData and gives every finger the same target.
 * The pair times are loaded only once per process. Raw rebuilds the raw time and finger loads from
 * KeyString and StrokeTime, so every Score result is compared with a sum worked out independently
 * of the engine's pricing tables. The one test that sets the global textSample clears it again at
 * its end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "corelib/strs.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "layout/gene.h"
#include "layout/test_layout.h"
#include "testsupport/scratch_dir.h"

namespace {

class Evaluation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stroke table is built once per process from the first pair times.
        static bool loaded = false;
        if (!loaded) LoadTestPairTimes();
        loaded = true;
    }
    void SetUp() override {
        // A fresh TIniData before each test keeps penalty settings changed by one test out of the
        // next; eight targets of 128 add up to the fingerSum of 1024.
        iniData = TIniData();
        for (int f = 0; f < 8; ++f) iniData.finger[f] = 128;
        iniData.fingerSum = 1024;
    }

    // A sample list read from lines "text count".
    static CTextSample Samples(const std::string& name, const std::string& text) {
        // One scratch directory is shared by every call, so each test writes its list under its
        // own file name.
        static const testsupport::TScratchDir dir("evaluation_test");
        const std::string path = dir.Write(name, text);
        CTextSample s;
        s.Clear();
        // The line limit of 100000 is above the length of any list here, so every line is read.
        s.Add(path, 100000, 1.0f);
        return s;
    }

    // Raw time and finger loads computed from the definitions.
    static uint64_t Raw(const Gene& g, const CTextSample& s, uint32_t loads[8]) {
        uint64_t raw = 0;
        for (int f = 0; f < 8; ++f) loads[f] = 0;
        // The loads follow the same rule as Score: only one-byte texts add to them. For example,
        // "\xA7" with count 200 types "t'", which adds 200 to finger 3 and 200 to finger 6.
        for (const auto& [text, count] : s) {
            const str keys = g.KeyString(text);
            raw += uint64_t(dvorak.StrokeTime(keys)) * count;
            if (text.size() == 1)
                for (unsigned char c : keys) loads[dvorak.fingerOf[c]] += count;
        }
        return raw;
    }
};

TEST_F(Evaluation, KeyStringTypesShiftedPartsWithPrefixAndTwin) {
    const Gene g = HomeLayout();
    struct Case {
        const char* text;
        const char* keys;
    } cases[] = {
        {"$", "e"},      // ★ on e
        {"*", "t"},      // ☆ on t
        {"\xA1", "v"},   // 。 on v
        {"\xA7", "t'"},  // ぁ on the left shifted double quote
        {"\xAA", "el"},  // ぇ on the right shifted L
        {"\xA7\xA1$", "t've"},
        {"a\x01\xA1 \xE0", "v"},  // bytes that are no part code are skipped
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(g.KeyString(c.text), c.keys) << c.text;
}

TEST_F(Evaluation, StrokeCostPricesTheKeyStringAndCountsFingers) {
    const Gene g = HomeLayout();
    std::string longText;
    // The 300 bytes cycle through the 63 kana codes. Since 2 × 300 is more than the 256-byte stack
    // buffer, CostOf takes its heap path.
    for (int i = 0; i < 300; ++i) longText += char(0xA1 + i % 63);
    const std::string texts[] = {"\xB1",  "\xA7", "\xB1\xB2", "\xB1\xB2\xB3", "\xA7\xAA\xB1\xDD",
                                 longText};
    for (const std::string& t : texts) {
        uint32_t counters[8] = {};
        const str keys = g.KeyString(t);
        EXPECT_EQ(g.StrokeCost(t, counters), dvorak.StrokeTime(keys)) << t;
        // Every key of the key string is counted on exactly one finger, so the counters must add
        // up to its length.
        uint32_t strokes = 0;
        for (uint32_t c : counters) strokes += c;
        EXPECT_EQ(strokes, keys.size()) << t;
    }
    uint32_t counters[8] = {};
    g.StrokeCost("\xA7", counters);  // t then ' : right middle and left little
    const uint32_t expected[8] = {0, 0, 0, 1, 0, 0, 1, 0};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(counters[f], expected[f]) << f;

    uint32_t untouched[8] = {};
    // None of these bytes is a part code, so the key string is empty, costs 0 and leaves the
    // counters alone.
    EXPECT_EQ(g.StrokeCost("ab\x01", untouched), 0u);
    for (uint32_t c : untouched) EXPECT_EQ(c, 0u);
}

TEST_F(Evaluation, DeadLayoutScoresWorstAndKeepsItsCache) {
    Gene g = HomeLayout();
    // Score returns NO_CUTOFF for a dead layout before it looks at the cache or the samples, so
    // the stored 77 stays.
    g.alive = 0;
    g.score = 77;
    EXPECT_EQ(g.Score(0, Samples("dead.txt", "\xB1 5\n")), NO_CUTOFF);
    EXPECT_EQ(g.score, 77u);
}

TEST_F(Evaluation, FullScoreIsRawTimePlusFingerPenaltyAndIsCached) {
    // A denominator of 1000 keeps the penalty above zero, which the ASSERT_GT below checks, so the
    // penalty path is really tested.
    iniData.fingerPenaltyDenominator = 1000;
    const CTextSample s = Samples("full.txt",
                                  "\xB1 500\n\xB2 300\n\xA7 200\n$ 50\n"
                                  "\xB1\xB2 120\n\xB1\xB2\xB3\xB4 40\n\xA1\xA4 999\n");
    Gene g = HomeLayout();
    uint32_t loads[8];
    const uint64_t raw = Raw(g, s, loads);
    uint64_t penalty = 0;
    // Score ends with this same FingerPenalty call on its own raw time and loads, so the expected
    // value is built the same way.
    const uint64_t expected = Gene::FingerPenalty(raw, loads, penalty);
    ASSERT_GT(penalty, 0u);
    EXPECT_EQ(g.Score(NO_CUTOFF, s), expected);
    EXPECT_EQ(g.score, expected);
    EXPECT_EQ(g.penalty, penalty);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(g.finger[f], loads[f]) << f;

    // Cached: another sample list is not read.
    EXPECT_EQ(g.Score(0, Samples("other.txt", "\xB5 1\n")), expected);

    // A change of the layout is summed again.
    SwapKeys(g, g.part2pos[16], g.part2pos[40]);
    const uint64_t changedRaw = Raw(g, s, loads);
    EXPECT_EQ(g.Score(NO_CUTOFF, s), Gene::FingerPenalty(changedRaw, loads, penalty));
    EXPECT_NE(changedRaw, raw);

    // A cut-off equal to the raw time does not stop the sum.
    Gene h = HomeLayout();
    // Score stops only when raw is greater than the cut-off, so a cut-off equal to raw still lets
    // the whole sum finish.
    EXPECT_EQ(h.Score(raw, s), expected);
}

TEST_F(Evaluation, CutOffStopsWithThePartialRawTime) {
    const CTextSample s = Samples("cut.txt", "\xB1 500\n\xB2 300\n\xB3 100\n");
    Gene g = HomeLayout();
    // With a cut-off of first − 1, the raw time after the first entry is first, which is over the
    // cut-off, so the sum stops there.
    const uint64_t first = uint64_t(dvorak.StrokeTime(g.KeyString("\xB1"))) * 500;
    const uint64_t second = uint64_t(dvorak.StrokeTime(g.KeyString("\xB2"))) * 300;
    // The 9 shows that a stopped sum writes penalty 0 rather than leaving the old value.
    g.penalty = 9;
    EXPECT_EQ(g.Score(first - 1, s), first);
    EXPECT_EQ(g.penalty, 0u);
    for (uint32_t f : g.finger) EXPECT_EQ(f, 0u);
    // The partial value stays cached until the layout changes.
    EXPECT_EQ(g.Score(NO_CUTOFF, s), first);

    Gene h = HomeLayout();
    // After the first entry raw equals first, which does not pass the cut-off, so the loads of
    // \xB1 are added. The second entry then pushes raw past the cut-off, and Score returns first +
    // second without adding that entry's loads.
    EXPECT_EQ(h.Score(first, s), first + second);  // loads of the first sample kept
    uint32_t loads = 0;
    for (uint32_t f : h.finger) loads += f;
    EXPECT_EQ(loads, 500u * h.KeyString("\xB1").size());
}

TEST_F(Evaluation, WithoutOneByteSamplesThereIsNoPenalty) {
    // There are no one-byte texts, so every load stays 0 and FingerMisses gives 0. "\x01\x02"
    // holds no part code and adds nothing despite its count of 1000.
    const CTextSample s = Samples("multi.txt", "\xB1\xB2 10\n\xB3\xB4\xB5 3\n\x01\x02 1000\n");
    Gene g = HomeLayout();
    uint32_t loads[8];
    const uint64_t raw = Raw(g, s, loads);
    EXPECT_GT(raw, 0u);
    EXPECT_EQ(g.Score(NO_CUTOFF, s), raw);
    EXPECT_EQ(g.penalty, 0u);
    for (uint32_t f : g.finger) EXPECT_EQ(f, 0u);
}

TEST_F(Evaluation, ParsingScoresNothingScoringAfterwardsKeepsAStoredScore) {
    textSample = Samples("parse.txt", "\xB1 5\n\xB2\xB3 2\n");
    Gene g = HomeLayout();
    // The expected value is taken from a fresh layout, because g itself is written below with
    // score 0.
    const uint64_t expected = HomeLayout().Score(NO_CUTOFF, textSample);
    strs body;
    g.Write(body);  // score = 0
    Gene parsed;
    EXPECT_TRUE(parsed.Parse(body));
    EXPECT_EQ(parsed.score, 0u);
    // Score(cutoff) prices the global textSample.
    EXPECT_EQ(parsed.Score(NO_CUTOFF), expected);
    EXPECT_EQ(parsed.score, expected);

    g.score = 17;
    body.clear();
    g.Write(body);
    EXPECT_TRUE(parsed.Parse(body));
    // A stored nonzero score is returned without pricing.
    EXPECT_EQ(parsed.Score(NO_CUTOFF), 17u);
    EXPECT_EQ(parsed.score, 17u);

    g.score = 0;
    g.alive = 0;
    body.clear();
    g.Write(body);
    EXPECT_TRUE(parsed.Parse(body));
    EXPECT_EQ(parsed.Score(NO_CUTOFF), NO_CUTOFF);
    EXPECT_EQ(parsed.score, 0u);  // a dead layout is not scored
    // Clears the global list so that later tests do not see it.
    textSample.Clear();
}

TEST_F(Evaluation, FingerPenaltyWorkedExample) {
    iniData.fingerPenaltyExponent = 2;
    iniData.finger4Penalty = 3;
    iniData.fingerPenaltyDenominator = 1000000;
    const uint32_t loads[8] = {100, 100, 100, 100, 100, 100, 300, 100};
    uint64_t penalty = 0;
    // Since the penalty is misses × 5000000 / 1000000, a penalty of 504275 means FingerMisses
    // returned exactly 100855.
    EXPECT_EQ(Gene::FingerPenalty(5000000, loads, penalty), 5504275u);
    EXPECT_EQ(penalty, 504275u);
}

TEST_F(Evaluation, FingerPenaltyEdgeSettings) {
    const uint32_t even[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    const uint32_t none[8] = {};
    const uint32_t skewed[8] = {100, 100, 100, 100, 100, 100, 300, 100};
    const uint32_t lightLittle[8] = {100, 100, 100, 100, 100, 100, 0, 100};
    struct Case {
        const char* name;
        int32_t exponent, little, denominator;
        const uint32_t* loads;
        uint64_t penalty;
    } cases[] = {
        {"loads match the targets", 2, 3, 1, even, 0},
        {"no loads", 1, 0, 1, none, 0},
        {"exponent 1", 1, 1, 1000, skewed, 7 * 26 + 179},
        {"overloaded little finger, factor 0", 1, 0, 1000, skewed, 1000 * (7 * 26) / 1000},
        {"negative little factor counts as 0", 1, -5, 1000, skewed, 1000 * (7 * 26) / 1000},
        // Left little finger underloaded (d = 128, kept); the right one is then
        // overloaded and factor 0 removes its part.
        {"underloaded little finger is not multiplied", 1, 0, 1000, lightLittle, 6 * 18 + 128},
        {"denominator 0 counts as 1", 1, 0, 0, skewed, 1000 * (7 * 26)},
        {"negative denominator counts as 1", 1, 0, -4, skewed, 1000 * (7 * 26)},
        {"exponent 0 counts as 1", 0, 0, 1000, skewed, 1000 * (7 * 26) / 1000},
    };
    for (const Case& c : cases) {
        iniData.fingerPenaltyExponent = c.exponent;
        iniData.finger4Penalty = c.little;
        iniData.fingerPenaltyDenominator = c.denominator;
        uint64_t penalty = 1;
        EXPECT_EQ(Gene::FingerPenalty(1000, c.loads, penalty), 1000 + c.penalty) << c.name;
        EXPECT_EQ(penalty, c.penalty) << c.name;
    }
}

TEST_F(Evaluation, FingerPenaltyBeyondSixtyFourBitsStaysDefined) {
    iniData.fingerPenaltyExponent = 1000;  // d^E far beyond 2^64 saturates
    const uint32_t skewed[8] = {100, 100, 100, 100, 100, 100, 300, 100};
    uint64_t penalty = 0;
    const uint64_t score = Gene::FingerPenalty(3, skewed, penalty);
    // Seven saturated terms wrap to 2^64 - 7; times 3 wraps to 2^64 - 21.
    EXPECT_EQ(penalty, ~uint64_t(0) - 20);
    EXPECT_EQ(score, 3 + penalty);
}

TEST_F(Evaluation, FingerPenaltyWithAllTargetsZeroIsZero) {
    // With every target at zero the penalty is 0, even though the loads are skewed.
    for (int f = 0; f < 8; ++f) iniData.finger[f] = 0;
    iniData.fingerSum = 0;
    const uint32_t skewed[8] = {100, 100, 100, 100, 100, 100, 300, 100};
    uint64_t penalty = 5;
    EXPECT_EQ(Gene::FingerPenalty(1000, skewed, penalty), 1000u);
    EXPECT_EQ(penalty, 0u);
}

}  // namespace
