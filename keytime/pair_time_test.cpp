#include "keytime/pair_time.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"

namespace {

uint32_t At(const TPairTime& t, char a, char b) {
    const auto it = t.find(PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b)));
    return it == t.end() ? 0xDEADBEEF : it->second;
}
uint32_t Start(const TPairTime& t, char k) {
    const auto it = t.find(PairKey(0, static_cast<unsigned char>(k)));
    return it == t.end() ? 0xDEADBEEF : it->second;
}

TEST(PairTime, EmptyFileFillsEveryKeyPairWith1000AndZeroStarts) {
    TPairTime t;
    LoadPairTime(t, strs{});
    EXPECT_EQ(t.size(), size_t(KEY_MAX * KEY_MAX + KEY_MAX));
    for (char a : dvorak.all) {
        EXPECT_EQ(Start(t, a), 0u);
        for (char b : dvorak.all) ASSERT_EQ(At(t, a, b), FILL_START);
    }
}

TEST(PairTime, MeansAreTruncatedAndTheLastLineWins) {
    TPairTime t;
    LoadPairTime(t, strs{"ab 3 10", "ko 4 1003", "pq 2 100", "pq 2 300", "a 3 300"});
    EXPECT_EQ(At(t, 'a', 'b'), 3u);
    EXPECT_EQ(At(t, 'k', 'o'), 250u);
    EXPECT_EQ(At(t, 'p', 'q'), 150u);
    // A one-byte word is taken under second byte 0.
    EXPECT_EQ(t.at(PairKey('a', 0)), 100u);
}

TEST(PairTime, OneMeasuredPairGivesStartTimesAndFillsTheWalk) {
    TPairTime t;
    LoadPairTime(t, strs{"ao 2 300"});
    EXPECT_EQ(Start(t, 'o'), 150u);  // from home key a only
    EXPECT_EQ(Start(t, 'a'), 0u);    // a is skipped as its own home key
    bool seen = false;
    for (char a : dvorak.all) {
        for (char b : dvorak.all) {
            if (a == 'a' && b == 'o') {
                seen = true;
                continue;
            }
            ASSERT_EQ(At(t, a, b), seen ? 150u : FILL_START) << a << b;
        }
    }
}

TEST(PairTime, TheFillInWalksRowByRowAmongPairsOfOtherKeys) {
    // Every 7th key pair measured, with its own time, and pairs of bytes that
    // are no keys between them in the table; each other pair takes the time
    // of the last measured one before it in the walk.
    strs lines{"\x01\x02 1 5", "~~ 1 6", "\xf0! 1 7", "a\xff 1 8"};
    std::map<std::pair<char, char>, uint32_t> measured;
    unsigned n = 0;
    for (char a : dvorak.all)
        for (char b : dvorak.all)
            if (n++ % 7 == 3) {
                measured[{a, b}] = 10 + n;
                lines.push_back(strfmt("%c%c 1 %u", a, b, 10 + n));
            }
    TPairTime t;
    LoadPairTime(t, lines);
    uint32_t fill = FILL_START;
    for (char a : dvorak.all)
        for (char b : dvorak.all) {
            const auto m = measured.find({a, b});
            if (m != measured.end()) fill = m->second;
            ASSERT_EQ(At(t, a, b), fill) << a << b;
        }
    EXPECT_EQ(t.at(PairKey(0x01, 0x02)), 5u);
    EXPECT_EQ(t.at(PairKey(0xf0, '!')), 7u);
    EXPECT_EQ(t.size(), size_t(KEY_MAX * KEY_MAX + KEY_MAX + 4));
}

TEST(PairTime, CountZeroAndBadLinesAreFilledOrSkipped) {
    TPairTime t;
    LoadPairTime(t, strs{"pa 0 0", "ab", "ab x y", "", "ac 5 4294967296000", "ad 1 40"});
    // (p, a) comes before (a, d) in the walk and read 0: it takes 1000.
    EXPECT_EQ(At(t, 'p', 'a'), FILL_START);
    // A total beyond 32 bits skips the line: (a, c) is unmeasured.
    EXPECT_EQ(At(t, 'a', 'c'), FILL_START);
    EXPECT_EQ(At(t, 'a', 'b'), 40u);  // unreadable lines: filled after (a, d)
    EXPECT_EQ(At(t, 'a', 'h'), 40u);  // after (a, d) in the walk
}

TEST(PairTime, ALaterLoadKeepsWhatItsFileLacks) {
    TPairTime t;
    LoadPairTime(t, strs{"ao 1 150"});
    LoadPairTime(t, strs{"uo 1 30"});
    // a->o keeps 150, e->o keeps the 150 filled in by the first load.
    EXPECT_EQ(At(t, 'a', 'o'), 150u);
    EXPECT_EQ(Start(t, 'o'), (150u + 150u + 30u) / 3);

    // A count-0 line sets its pair to 0 again; the fill-in then refills it
    // from the pair before it (1000 from the first load).
    LoadPairTime(t, strs{"ao 0 0"});
    EXPECT_EQ(At(t, 'a', 'o'), FILL_START);
}

TEST(PairTime, MissingFileLoadsAsEmpty) {
    pairTime.clear();
    LoadPairTime(str("/nonexistent/dir/keytime.log"));
    EXPECT_EQ(pairTime.size(), size_t(KEY_MAX * KEY_MAX + KEY_MAX));
    EXPECT_EQ(At(pairTime, 'a', 'o'), FILL_START);
    EXPECT_EQ(Start(pairTime, 'a'), 0u);
}

}  // namespace
