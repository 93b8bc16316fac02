/*
 * Tests the step rule on a map-backed table whose pairs are written as two characters. A table of
 * cases compares PriceKeyString with hand-worked totals for each branch of the rule: start times,
 * absent pairs, look-backs across skipped bytes, the larger of the two roll excesses, and 32-bit
 * wrap. A streamed pricer is checked against the one-shot price across Resets, and StartTime's
 * averaging with and without skipSelf.
 */
#include "keytime/step_rule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A plain table: pairs written as two characters, '0' standing for "no
// previous key" (the start time).
struct TTable {
    std::map<uint32_t, uint32_t> times;
    TTable(std::initializer_list<std::pair<const char*, uint32_t>> pairs) {
        for (const auto& [p, t] : pairs) {
            // A leading '0' stands for first byte 0, so "0x" holds x's start time; a real '0' key
            // cannot be written as the first of a pair here.
            const unsigned char first = p[0] == '0' ? 0 : static_cast<unsigned char>(p[0]);
            times[PairKey(first, static_cast<unsigned char>(p[1]))] = t;
        }
    }
    bool Find(uint32_t key, uint32_t& t) const {
        const auto it = times.find(key);
        if (it == times.end()) return false;
        t = it->second;
        return true;
    }
    // Pair keys of two bytes stay below 0x10000, so NO_BACK look-backs are never stored and read
    // 0, as the rule requires.
    uint32_t TimeOr0(uint32_t key) const {
        const auto it = times.find(key);
        return it == times.end() ? 0 : it->second;
    }
};

struct PriceCase {
    const char* name;
    TTable table;
    std::string keys;
    uint32_t expected;
};

TEST(StepRule, PricesKeyStrings) {
    // Traces: "xqy" with x->y 500 gives x 90, q nothing, then y 10 plus 400, because the look-back
    // two positions back reaches x across q, and 500 exceeds 10 + 90 = 100. In "abcd" at d the
    // chained times are 20 (two back) and 30 (three back); a->d 100 exceeds 30 by 70, giving 40 +
    // 70 = 110. "xx" wraps: 1 + 0xFFFFFFFF is 0.
    const PriceCase cases[] = {
        // x 90, y 100, z 120 + 80 because x->z (300) exceeds x->y->z (220).
        {"worked example", {{"0x", 90}, {"xy", 100}, {"yz", 120}, {"xz", 300}}, "xyz", 390},
        {"empty string", {{"0x", 90}}, "", 0},
        {"one key is its start time", {{"0x", 90}, {"xy", 100}}, "x", 90},
        {"no roll correction on the second key",
         {{"0x", 90}, {"xy", 100}, {"0y", 5000}},
         "xy",
         190},
        // q has no pair from x: it adds nothing and y is priced from its start.
        {"no three-back look-up on the third key",
         {{"0x", 90}, {"xy", 100}, {"yz", 120}, {"0z", 5000}},
         "xyz",
         310},
        {"unknown byte restarts from the start time",
         {{"0x", 90}, {"0y", 80}, {"xy", 100}},
         "xqy",
         170},
        // At y (position 2) the look-back reaches x across the skipped q: the
        // history is 10 and 90, x->y = 500 exceeds their 100 by 400.
        {"look-back counts skipped byte positions",
         {{"0x", 90}, {"0y", 10}, {"xy", 500}},
         "xqy",
         500},
        {"look-back of three from the fourth byte",
         {{"0a", 10}, {"ab", 10}, {"bc", 10}, {"cd", 10}, {"ad", 100}},
         "abcd",
         110},
        {"excesses are not added up",
         {{"0a", 10}, {"ab", 10}, {"bc", 10}, {"cd", 10}, {"bd", 50}, {"ad", 100}},
         "abcd",
         110},
        {"two-back excess wins when larger",
         {{"0a", 10}, {"ab", 10}, {"bc", 10}, {"cd", 10}, {"bd", 200}, {"ad", 100}},
         "abcd",
         220},
        {"a start time of 0 is a known pair", {{"0x", 0}, {"xy", 100}}, "xy", 100},
        {"an absent start time skips the key", {{"xy", 100}, {"0y", 7}}, "xy", 7},
        {"sums wrap at 32 bits", {{"0x", 1}, {"xx", 0xFFFFFFFF}}, "xx", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PriceKeyString(c.table, c.keys), c.expected) << c.name;
    }
}

TEST(StepRule, StreamedPricingMatchesAndResets) {
    const TTable table{{"0x", 90}, {"xy", 100}, {"yz", 120}, {"xz", 300}, {"0y", 3}};
    TStepPricer<TTable> pricer(table);
    // The middle string "yzq" costs 3 + 120 = 123; q has no pair from z and adds nothing.
    for (const std::string s : {"xyz", "yzq", "xyz"}) {
        pricer.Reset();
        for (char c : s) pricer.Step(static_cast<unsigned char>(c));
        EXPECT_EQ(pricer.Total(), PriceKeyString(table, s)) << s;
    }
    // Only the last "xyz" counts, so the 123 of "yzq" did not carry over the Reset.
    EXPECT_EQ(pricer.Total(), 390u);
}

TEST(StepRule, StartTimeAveragesNonZeroHomePairs) {
    const TTable table{{"ao", 150}, {"aa", 60}, {"oa", 100}, {"hd", 90}, {"nd", 31}};
    const TStartTimeRule skip{"aoeu", true};
    const TStartTimeRule keep{"aoeu", false};
    EXPECT_EQ(StartTime(table, 'o', skip), 150u);  // only a->o measured
    // With skipSelf, only o->a (100) is taken from the home keys; e->a and u->a are absent and
    // read 0, so they do not count.
    EXPECT_EQ(StartTime(table, 'a', skip), 100u);  // a->a left out
    EXPECT_EQ(StartTime(table, 'a', keep), 80u);   // (60 + 100) / 2
    // 'd' is not in leftKeys, so the right home keys apply; 121 / 2 is truncated to 60.
    EXPECT_EQ(StartTime(table, 'd', skip), 60u);   // right hand: (90 + 31) / 2
    EXPECT_EQ(StartTime(table, 'z', skip), 0u);    // nothing measured
}

}  // namespace
