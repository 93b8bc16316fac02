/*
 * Checks CStrokeTable against uncached StrokeTime on every short string, along with its 16-bit
 * truncation and its keeping of the first build's times. It also checks how StrokeTime treats
 * unknown bytes, and the global StrokeTimeCached path with its progress lines. Each table test
 * builds its own CStrokeTable, so builds do not carry from one test to the next. Only the last
 * test touches the global strokeTable and pairTime.
 */
#include "keytime/stroke_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "corelib/channels.h"
#include "formlib/memo.h"
#include "keytime/pair_key.h"

namespace {

// A table with distinct, irregular times so that every entry is telling.
TPairTime VariedTable() {
    strs lines;
    int n = 0;
    for (char a : dvorak.all)
        for (char b : dvorak.all)
            if (++n % 7 != 0) lines.push_back(strfmt("%c%c 1 %d", a, b, 50 + (n * 37) % 400));
    TPairTime t;
    LoadPairTime(t, lines);
    return t;
}

TEST(StrokeTable, EveryShortStringMatchesTheUncachedPrice) {
    const TPairTime t = VariedTable();
    CStrokeTable table;
    std::vector<std::string> progress;
    const auto report = [&](const char* line) { progress.push_back(line); };
    EXPECT_FALSE(table.Built());
    // Even the empty string, which is priced uncached as 0, makes this first Price call build the
    // whole table.
    EXPECT_EQ(table.Price(dvorak, t, "", report), 0u);
    ASSERT_TRUE(table.Built());
    EXPECT_EQ(progress, (std::vector<std::string>{"テーブル初期化 1\n", "テーブル初期化 2\n",
                                                  "テーブル初期化 3\n"}));
    EXPECT_EQ(table.unshift, "',.pyfgcrl/aoeuidhtns-;qjkxbmwvz\\");
    EXPECT_EQ(table.strokeTable.size(), CStrokeTable::ENTRIES);

    const str& u = table.unshift;
    // Walks all 33 + 1,089 + 35,937 short strings, each of which must give the same price from its
    // table entry as uncached.
    for (char a : u) {
        ASSERT_EQ(table.Price(dvorak, t, str(a), report), StrokeTime(t, str(a)));
        for (char b : u) {
            const str ab = str(a) + str(b);
            ASSERT_EQ(table.Price(dvorak, t, ab, report), StrokeTime(t, ab));
            for (char c : u) {
                const str abc = ab + str(c);
                ASSERT_EQ(table.Price(dvorak, t, abc, report), StrokeTime(t, abc)) << abc;
            }
        }
    }
    EXPECT_EQ(progress.size(), 3u);  // built once
    // One key costs its start time.
    EXPECT_EQ(table.Price(dvorak, t, "o", report), t.at(PairKey(0, 'o')));
    // Four keys and more are priced uncached.
    EXPECT_EQ(table.Price(dvorak, t, "aoeu", report), StrokeTime(t, "aoeu"));
    // A short string with a shifted key or a non-key byte is priced uncached.
    EXPECT_EQ(table.Price(dvorak, t, "tP", report), StrokeTime(t, "tP"));
    EXPECT_EQ(table.Price(dvorak, t, "a1", report), StrokeTime(t, "a1"));
}

TEST(StrokeTable, EntriesKeepTheLow16Bits) {
    TPairTime t;
    LoadPairTime(t, strs{"ht 1 70000"});
    CStrokeTable table;
    // Start time of t = 70000 (from h only); 70000 mod 65536 = 4464.
    EXPECT_EQ(StrokeTime(t, "t"), 70000u);
    // nullptr is passed as the progress callback; Build tests it before each report.
    EXPECT_EQ(table.Price(dvorak, t, "t", nullptr), 4464u);
    EXPECT_EQ(table.Price(dvorak, t, "tttt", nullptr), StrokeTime(t, "tttt"));
}

TEST(StrokeTable, KeepsTheTimesOfItsFirstBuild) {
    TPairTime t;
    LoadPairTime(t, strs{"ao 1 100"});
    CStrokeTable table;
    EXPECT_EQ(table.Price(dvorak, t, "o", nullptr), 100u);
    TPairTime reloaded;
    LoadPairTime(reloaded, strs{"ao 1 300"});
    EXPECT_EQ(table.Price(dvorak, reloaded, "o", nullptr), 100u);
    EXPECT_EQ(StrokeTime(reloaded, "o"), 300u);
}

TEST(StrokeTime, UnknownBytesAddNothing) {
    TPairTime t;
    LoadPairTime(t, strs{"ao 1 100", "ht 1 80"});
    // '1' has no pair with a, so o is priced from its start time.
    EXPECT_EQ(StrokeTime(t, "a1o"), StrokeTime(t, "a") + StrokeTime(t, "o"));
    EXPECT_EQ(StrokeTime(t, ""), 0u);
}

}  // namespace

namespace {

TEST(StrokeTimeCached, BuildsTheGlobalTableOnceAndReportsOnTheMemoChannel) {
    TMemoryMemo memo;
    mprintf.SetMemo(&memo);
    pairTime.clear();
    LoadPairTime(pairTime, strs{"ao 1 120", "ht 1 80", "th 1 60"});
    // Relies on the global strokeTable being unbuilt until here, since a built table reports no
    // progress and keeps its earlier times.
    EXPECT_EQ(StrokeTimeCached("o"), 120u);
    EXPECT_EQ(dvorak.StrokeTimeCached("oth"), StrokeTime("oth"));
    EXPECT_EQ(StrokeTimeCached("ooooo"), dvorak.StrokeTime("ooooo"));
    mprintf.SetMemo(nullptr);
    // The memo channel receives the three progress lines with their line feeds turned into CR LF
    // line ends.
    EXPECT_EQ(std::string(memo.GetText().c_str()),
              "テーブル初期化 1\r\nテーブル初期化 2\r\nテーブル初期化 3\r\n");
}

}  // namespace
