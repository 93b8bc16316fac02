/*
 * Checks the generator against fixed seeds' first state words and draws. It also checks that a
 * saved state block continues the same stream in another generator, and that a damaged index in
 * the block behaves as a full regeneration. The last test covers how many draws Uniform consumes
 * and its range.
 */
#include "corelib/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(CMtRandTest, ReferenceValues) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t words[3];
        std::uint32_t draws[3];
    };
    // Each case pairs a seed with its first three state words, read before any draw, and with its
    // first three outputs.
    const Case cases[] = {
        {4357, {0x000011EF, 0x6D945A49, 0x2FF5DB0F}, {2867219139u, 1585203162u, 3113124129u}},
        {1, {0x00000001, 0x1C59C359, 0x2E13E723}, {3556162021u, 4012392791u, 221657543u}},
    };
    for (const Case& c : cases) {
        CMtRand g;
        g.Seed(c.seed);
        EXPECT_EQ(g.Index(), 624);  // the first draw regenerates the words
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.Word(i), c.words[i]) << c.seed << " word " << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.Next(), c.draws[i]) << c.seed << " draw " << i;
        EXPECT_EQ(g.Index(), 3);
        EXPECT_EQ(g.Max(), 0xFFFFFFFFu);
    }
}

TEST(CMtRandTest, SavedStateContinuesTheStream) {
    CMtRand a(99), b(99);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Next(), b.Next());  // crosses a regeneration

    EXPECT_EQ(a.SaveState(nullptr), 2500u);
    std::vector<unsigned char> block(2500);
    EXPECT_EQ(a.SaveState(block.data()), 2500u);
    // Index first, little-endian: 1000 draws = 624 + 376.
    EXPECT_EQ(block[0], 376 & 0xFF);
    EXPECT_EQ(block[1], 376 >> 8);
    // c starts from a different seed, so the matching draws can only come from the loaded block.
    CMtRand c(12345);
    EXPECT_EQ(c.LoadState(block.data()), 2500u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Next(), c.Next()) << i;

    CMtRand d(5), e(5);
    EXPECT_EQ(d.LoadState(nullptr), 2500u);  // changes nothing
    EXPECT_EQ(d.Next(), e.Next());
}

TEST(CMtRandTest, DamagedIndexRegeneratesInsteadOfReadingPastTheWords) {
    CMtRand a(7);
    std::vector<unsigned char> block(2500);
    a.SaveState(block.data());
    // Covers a negative value, the first value past 624 and the largest positive value. Since the
    // block came from a just-seeded a(7), the words equal a fresh seed-7 generator's, and an index
    // forced to 624 makes b draw exactly as that generator does.
    for (std::uint32_t bad : {0xFFFFFFFFu, 625u, 0x7FFFFFFFu}) {
        block[0] = bad & 0xFF;
        block[1] = (bad >> 8) & 0xFF;
        block[2] = (bad >> 16) & 0xFF;
        block[3] = bad >> 24;
        CMtRand b;
        b.LoadState(block.data());
        EXPECT_EQ(b.Index(), 624) << bad;
        CMtRand fresh(7);
        EXPECT_EQ(b.Next(), fresh.Next()) << bad;
    }
}

TEST(UniformTest, RangeAndDraws) {
    CMtRand g(4357), ref(4357);
    EXPECT_EQ(Uniform(g, 0), 0u);  // draws nothing
    EXPECT_EQ(Uniform(g, 1), 0u);  // draws one
    ref.Next();
    EXPECT_EQ(g.Next(), ref.Next());
    // Uniform(g, 10) draws once more, so it must equal the reference's next draw taken mod 10.
    EXPECT_EQ(Uniform(g, 10), ref.Next() % 10);
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Uniform(g, 7), 7u);
}

}  // namespace
