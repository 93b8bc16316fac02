/*
 * Tests the genetic operators against the shared generator. Each test seeds `rng`, builds layouts
 * with RandomInit, applies Swap, Mutate or Cross, and then checks two things. The first is the
 * layout invariants, through ExpectConsistent. The second is the exact number of numbers drawn:
 * the next `rng` value is compared with an independent CMtRand advanced by the expected count. The
 * draw count matters because saved generator state in layout files depends on operators drawing in
 * a fixed order.
 */
#include "evolay/search/operators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "evolay/search/rng.h"
#include "formlib/memo.h"
#include "testsupport/memo_capture.h"

namespace {

constexpr unsigned kKeys = KEY_MAX;
// Key positions of the 16 fixed parts.
const std::set<unsigned> kFixedKeys = {0,  9,  10, 22, 32, 35, 40, 41,
                                       43, 44, 53, 54, 62, 63, 64, 65};

using testsupport::TMemoCapture;

// Advances a reference generator by n draws.
CMtRand After(uint32_t seed, int n) {
    // The returned generator's next Next() is the (n+1)th number of the seed, so comparing it with
    // rng.Next() proves `rng` was drawn exactly n times since it was seeded with the same value.
    CMtRand g(seed);
    for (int i = 0; i < n; ++i) g.Next();
    return g;
}

// The rules every operator's result must keep: alive, no Validate report, each fixed part on the
// position dvorak.Pos gives for its key, and part2pos inverting pos2part.
void ExpectConsistent(const Gene& g) {
    EXPECT_EQ(g.alive, 1);
    EXPECT_EQ(Validate(g), "");
    for (const FixedPair& fp : fixedPairs)
        EXPECT_EQ(g.pos2part[dvorak.Pos(fp.key)], PartOfCode(fp.code))
            << "fixed part " << int(fp.code);
    // A part on two keys fails this at one of them, because part2pos can hold only one of its
    // positions.
    for (unsigned k = 0; k < kKeys; ++k) EXPECT_EQ(g.part2pos[g.pos2part[k]], k);
}

// Seeding first makes the layout depend on seed alone, and leaves `rng` just past RandomInit's
// draws for tests that count them.
Gene RandomLayout(uint32_t seed, uint32_t year = 0) {
    rng.Seed(seed);
    Gene g;
    RandomInit(g, year);
    return g;
}

TEST(Swap, RefusedSwapsKeepTheLayoutAndItsScore) {
    Gene g = RandomLayout(3);
    g.score = 777;
    g.finger[2] = 5;
    // The lowest key not in kFixedKeys; 0 is fixed, so this yields 1, and the 0u fallback is not
    // reached.
    const unsigned freeKey = [&] {
        for (unsigned k = 0; k < kKeys; ++k)
            if (!kFixedKeys.count(k)) return k;
        return 0u;
    }();
    struct Case {
        unsigned a, b;
    };
    // Same key twice; the key of the shift part (e, 35) with a free key, both
    // ways round; two fixed keys.
    for (Case c : {Case{freeKey, freeKey}, Case{35, freeKey}, Case{freeKey, 35}, Case{40, 54}}) {
        Gene t = g;
        Swap(t, c.a, c.b, false);
        // A bytewise compare of the whole record, so a refused swap must not touch score (777
        // here), settled or finger either.
        EXPECT_EQ(std::memcmp(&t, &g, sizeof g), 0) << c.a << "," << c.b;
    }
}

TEST(Swap, ExchangesPartsAndDropsTheCachedScore) {
    Gene g = RandomLayout(4);
    g.score = 1234;
    g.penalty = 56;
    g.finger[0] = 9;
    g.settled[1] = 1;
    unsigned a = 1, b = 2;  // both free keys
    uint8_t pa = g.pos2part[a], pb = g.pos2part[b];
    Swap(g, a, b, false);
    EXPECT_EQ(g.pos2part[a], pb);
    EXPECT_EQ(g.pos2part[b], pa);
    EXPECT_EQ(g.part2pos[pa], b);
    EXPECT_EQ(g.part2pos[pb], a);
    EXPECT_EQ(g.score, 0u);
    EXPECT_EQ(g.penalty, 56u);  // meaningless while score is 0, kept
    for (uint32_t f : g.finger) EXPECT_EQ(f, 0u);
    // ResetSettled leaves exactly the fixed keys settled, so the settled[1] = 1 set above must be
    // gone, as key 1 is free.
    for (unsigned k = 0; k < kKeys; ++k) EXPECT_EQ(g.settled[k], kFixedKeys.count(k)) << k;
    ExpectConsistent(g);
}

TEST(Swap, ForceMovesAFixedPart) {
    Gene g = RandomLayout(5);
    // Key 35 holds the fixed shift part; force moves it to key 1, and Validate then has something
    // to report.
    Swap(g, 35, 1, true);
    EXPECT_EQ(g.pos2part[1], PART_SHIFT_A);
    EXPECT_NE(Validate(g), "");
}

TEST(Swap, KeyPositionOutOfRangeFailsTheAssertion) {
    Gene g = RandomLayout(6);
    // The assertion fails before any exchange, whichever of the two positions is out of range.
    EXPECT_THROW(Swap(g, 66, 1, false), EAssertionFailed);
    EXPECT_THROW(Swap(g, 1, 200, false), EAssertionFailed);
}

TEST(RandomInit, MakesAConsistentAliveUnscoredLayout) {
    for (uint32_t seed : {0u, 1u, 4357u, 0xFFFFFFFFu}) {
        Gene g = RandomLayout(seed, 12);
        ExpectConsistent(g);
        EXPECT_EQ(g.birth, 12u);
        EXPECT_EQ(g.score, 0u);
        EXPECT_EQ(g.penalty, 0u);
        for (unsigned k = 0; k < kKeys; ++k) EXPECT_EQ(g.settled[k], kFixedKeys.count(k)) << k;
        // The entries of settled past the keys must stay zero.
        for (unsigned k = kKeys; k < sizeof g.settled; ++k) EXPECT_EQ(g.settled[k], 0) << k;
    }
}

TEST(RandomInit, DrawsExactly66NumbersAndRepeatsWithTheSeed) {
    Gene a = RandomLayout(99);
    // The 67th draw of seed 99 matching rng.Next() shows RandomInit used exactly 66 numbers.
    CMtRand expected = After(99, 66);
    EXPECT_EQ(rng.Next(), expected.Next());
    Gene b = RandomLayout(99);
    // The same seed reproduces the whole record byte for byte.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    Gene c = RandomLayout(100);
    // A different seed gives a different key array.
    EXPECT_NE(std::memcmp(a.pos2part, c.pos2part, kKeys), 0);
}

TEST(Mutate, CountsAttemptsAndDrawsInOrder) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Gene g = RandomLayout(1000 + seed, 3);
        // The expected chain length from an independent generator: 2 plus the
        // number of leading draws with a low bit set.
        rng.Seed(seed);
        CMtRand ref(seed);
        // draws starts at 1 for the loop's last draw, whose low two bits are zero. For example,
        // first draws 5, 2, 8 give 5&3 and 2&3 nonzero and 8&3 zero, so n = 4, draws = 3, then 3 +
        // 1 + 4 = 8 in all.
        int n = 2, draws = 1;
        while (ref.Next() & 3) ++n, ++draws;
        draws += 1 + n;  // the start key and one key per swap
        Gene before = g;
        EXPECT_EQ(Mutate(g), n);
        CMtRand expected = After(seed, draws);
        EXPECT_EQ(rng.Next(), expected.Next()) << "seed " << seed;
        ExpectConsistent(g);
        // Mutate changes neither birth nor alive.
        EXPECT_EQ(g.birth, 3u);
        // Swaps can be refused at fixed keys or undo each other, so the layout may not change;
        // only a changed layout is checked for being unscored.
        if (std::memcmp(g.pos2part, before.pos2part, kKeys) != 0) {
            EXPECT_EQ(g.score, 0u);
        }
    }
}

TEST(Cross, ChildIsConsistentDiffersFromBothParentsAndDrawsOncePerFreeKey) {
    TMemoCapture memo;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Parents from seeds 2s and 2s+1, then `rng` is reseeded so the crossover's own draws
        // start from a known point.
        Gene a = RandomLayout(seed * 2);
        Gene b = RandomLayout(seed * 2 + 1);
        rng.Seed(seed);
        Gene child;
        Cross(child, 9, a, b);
        ExpectConsistent(child);
        EXPECT_EQ(child.birth, 9u);
        EXPECT_EQ(child.score, 0u);
        EXPECT_NE(std::memcmp(child.pos2part, a.pos2part, kKeys), 0);
        EXPECT_NE(std::memcmp(child.pos2part, b.pos2part, kKeys), 0);
        // One start key and one donor draw per free key, unless a mutation was
        // needed (reported on the memo).
        if (memo.Text().empty()) {
            // 50 is KEY_MAX - FIXED_MAX, the number of iterations of Cross's placing loop, each
            // drawing once; the 1 is the start key.
            CMtRand expected = After(seed, 1 + 50);
            EXPECT_EQ(rng.Next(), expected.Next()) << "seed " << seed;
        }
    }
}

TEST(Cross, WithItselfMutatesUntilTheChildDiffers) {
    TMemoCapture memo;
    Gene a = RandomLayout(77);
    rng.Seed(5);
    Gene child;
    // With both parents the same, each donor draw gives that parent's part, so the child first
    // equals the parent and at least one mutation must run.
    Cross(child, 1, a, a);
    ExpectConsistent(child);
    EXPECT_NE(std::memcmp(child.pos2part, a.pos2part, kKeys), 0);
    const std::string text = memo.Text();
    // The memo must begin with the mutation report.
    EXPECT_EQ(text.rfind("子 突然変異 ", 0), 0u) << text;
}

TEST(Cross, ParentMayBeTheChildRecordItself) {
    TMemoCapture memo;
    Gene a = RandomLayout(8);
    Gene b = RandomLayout(9);
    Gene original = a;
    rng.Seed(10);
    // Here the child and parentA are one record, so Cross must read A from its copy; original
    // keeps the old layout for comparison.
    Cross(a, 2, a, b);
    ExpectConsistent(a);
    EXPECT_NE(std::memcmp(a.pos2part, original.pos2part, kKeys), 0);
    EXPECT_NE(std::memcmp(a.pos2part, b.pos2part, kKeys), 0);
}

}  // namespace
