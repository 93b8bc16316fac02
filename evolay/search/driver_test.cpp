/*
 * Tests of the search driver: the Triangular rank draw, each phase of the state machine driven one
 * Step at a time (start, random init, improve, duplicate check, children, end), the snapshots
 * written when a phase changes, the end file of a finished run, and the fiber's Start and Resume.
 * The tests share the global rng, the captured progress messages (TMemoCapture) and the scratch
 * workspace's working directory, where snapshots appear under "snap/". StepUntil drives steps
 * until a condition holds, within a step limit.
 */
#include "evolay/search/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "evolay/search/operators.h"
#include "evolay/search/rng.h"
#include "evolay/search/search_test_support.h"
#include "evolay/search/snapshot_folder.h"
#include "formlib/clock.h"

namespace {

constexpr unsigned kKeys = KEY_MAX;

// Compares only the first kKeys bytes of pos2part, so score, alive, settled and the other fields
// play no part.
bool SameKeys(const Gene& a, const Gene& b) {
    return std::memcmp(a.pos2part, b.pos2part, kKeys) == 0;
}

TEST(Triangular, StaysInRangeAndFavoursLowRanks) {
    rng.Seed(2024);
    // With n = 1 the only rank is 0, whatever rng draws.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Triangular(1), 0u);
    // 16384 * 20 draws is 20 * 128^2, so rank k is expected 20 * (255 - 2k) times; rank 0 gives
    // 5100 (tolerance about 358), rank 127 gives 20 (tolerance about 23).
    constexpr int kDraws = 16384 * 20;
    std::vector<int> count(128);
    for (int i = 0; i < kDraws; ++i) {
        uint32_t k = Triangular(128);
        ASSERT_LT(k, 128u);
        ++count[k];
    }
    // Expected k: 20 * (255 - 2k); allow five standard deviations.
    for (int k : {0, 32, 64, 100, 127}) {
        double expected = 20.0 * (255 - 2 * k);
        EXPECT_NEAR(count[k], expected, 5 * std::sqrt(expected) + 1) << "rank " << k;
    }
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = NewDriver();
        // Every test starts from a fresh driver on seed 1; the memo is cleared so that messages
        // printed by Init are not counted.
        m->Init(1);
        memo.Clear();
    }
    // Runs the random initialisation of the first generation.
    void MakePopulation() {
        // The limit of 300 steps covers the start step and one step per layout of the population.
        ASSERT_TRUE(StepUntil(
            *m, [&] { return m->mState == ST_IMPROVE; }, 300));
    }
    TScratchWorkspace ws;
    TMemoCapture memo;
    std::unique_ptr<CMain> m;
};

// Sets one field of each kind that Init resets, so the test fails if any of them survives; only
// mComment may keep its value.
TEST_F(DriverTest, InitResetsTheRunButKeepsTheComment) {
    m->mComment = "note";
    m->mYear = 9;
    m->mState = ST_CHILDREN;
    m->mData[7] = 3;
    m->mStatus = "x";
    m->mMark[4] = 1;
    m->mGene[3].alive = 1;
    m->Init(42);
    EXPECT_EQ(m->mComment, "note");
    EXPECT_EQ(m->mSeed, 42u);
    EXPECT_EQ(m->mYear, 0u);
    EXPECT_EQ(m->mState, ST_START);
    EXPECT_EQ(m->mData[7], 0u);
    EXPECT_EQ(m->mStatus, "");
    EXPECT_EQ(m->mMark[4], MARK_NONE);
    EXPECT_EQ(m->mGene[3].alive, 0);
    EXPECT_EQ(m->mBest.alive, 0);
    // The first draw after Init must match a generator freshly seeded with 42, which shows that
    // rng was reseeded.
    EXPECT_EQ(rng.Next(), CMtRand(42).Next());
}

TEST_F(DriverTest, FirstGenerationIsMadeRankedAndSnapshotted) {
    // The start step only switches to ST_INIT and reports it.
    m->Step();
    EXPECT_EQ(m->mState, ST_INIT);
    EXPECT_EQ(memo.Text(), "T St1Init\n");
    MakePopulation();
    EXPECT_EQ(m->mYear, 0u);
    EXPECT_EQ(m->mStatus, "255 を初期化");
    for (const Gene& g : m->mGene) {
        EXPECT_EQ(g.alive, 1);
        EXPECT_EQ(g.birth, 0u);
        EXPECT_NE(g.score, 0u);
    }
    for (unsigned r = 1; r < GENE_MAX; ++r) EXPECT_LE(m->mRank[r - 1].score, m->mRank[r].score);
    // The first ranking fills mBest without a record message.
    EXPECT_TRUE(SameKeys(m->mBest, m->mGene[m->mRank[0].index]));
    EXPECT_EQ(m->mBest.score, m->mRank[0].score);
    // (The first score of the process also reports the stroke table build.)
    const std::string text = memo.Text();
    EXPECT_EQ(text.rfind("T St1Init\n", 0), 0u) << text;
    // The last 32 bytes are the two final lines: "T Year 0 --------\n" (18 bytes) and "T St2InitIn
    // 0\n" (14 bytes).
    EXPECT_EQ(text.substr(text.size() - 32), "T Year 0 --------\nT St2InitIn 0\n") << text;
    EXPECT_EQ(text.find("記録更新"), std::string::npos);
    EXPECT_EQ(m->Cursor(), 0u);
    EXPECT_EQ(m->Pivot(), NO_PIVOT);
    EXPECT_EQ(m->BestPartner(), NO_PARTNER);
    // The first trial of the improve phase must beat the score of layout 0.
    EXPECT_EQ(m->Cutoff(), m->mGene[0].score);
    EXPECT_TRUE(
        std::filesystem::exists(std::string("snap/").append(SnapshotFileName(m->mSeed, 0, 2))));
}

TEST_F(DriverTest, RecordMessageOnlyForAStrictlyBetterTop) {
    MakePopulation();
    memo.Clear();
    uint64_t old = m->mBest.score;
    // Only the score changes, not the keys, so layout 7 tops the next ranking.
    m->mGene[7].score = 1;  // pretend layout 7 became the best
    m->RankAll();
    EXPECT_EQ(memo.Text(), "記録更新!! [7]\n" + std::to_string(old) + " -> 1\n");
    EXPECT_EQ(m->mBest.score, 1u);
    EXPECT_TRUE(SameKeys(m->mBest, m->mGene[7]));
    memo.Clear();
    // A second ranking with the same top is not strictly better, so it prints nothing.
    m->RankAll();
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(std::memcmp(m->mRank, m->mDispRank, sizeof m->mRank), 0);
}

TEST_F(DriverTest, ImproveLeavesALocalOptimumWithEveryKeySettled) {
    MakePopulation();
    uint64_t start = m->mGene[0].score;
    // Cursor 1 means layout 0 has left the improve phase.
    ASSERT_TRUE(StepUntil(*m, [&] { return m->Cursor() == 1; }));
    const Gene& g = m->mGene[0];
    EXPECT_LE(g.score, start);
    for (unsigned k = 0; k < kKeys; ++k) EXPECT_EQ(g.settled[k], 1) << k;
    // Brute force over every pair of keys: no single swap may lower the score, so the layout is a
    // local optimum under swaps.
    for (unsigned a = 0; a < kKeys; ++a)
        for (unsigned b = a + 1; b < kKeys; ++b) {
            Gene t = g;
            Swap(t, a, b, false);
            EXPECT_GE(t.Score(NO_CUTOFF), g.score) << a << "," << b;
        }
    EXPECT_EQ(m->Pivot(), NO_PIVOT);  // the next layout starts with a new pivot
}

TEST_F(DriverTest, ImproveSkipsDeadAndFullySettledLayoutsInOneStep) {
    MakePopulation();
    m->mGene[0].alive = 0;
    // A dead layout costs one step and moves the cursor on.
    m->Step();
    EXPECT_EQ(m->Cursor(), 1u);
    // Every key settled leaves nothing to improve, so this layout is also passed over in one step.
    std::memset(m->mGene[1].settled, 1, kKeys);
    m->Step();
    EXPECT_EQ(m->Cursor(), 2u);
    EXPECT_EQ(m->mMark[5], MARK_NONE);  // the next layout starts with no marks
}

TEST_F(DriverTest, EndOfImprovePhaseGoesToDuplicateCheckWithSnapshot) {
    MakePopulation();
    // A cursor at GENE_MAX ends the improve phase on the next step.
    m->SetCursor(GENE_MAX);
    m->Step();
    EXPECT_EQ(m->mState, ST_DUPCHECK);
    EXPECT_EQ(m->Cursor(), 0u);
    EXPECT_TRUE(
        std::filesystem::exists(std::string("snap/").append(SnapshotFileName(m->mSeed, 0, 3))));
}

TEST_F(DriverTest, DuplicateIsMutatedUntilItDiffersAndDeadLayoutsAreIgnored) {
    MakePopulation();
    m->SetCursor(GENE_MAX);
    m->Step();
    ASSERT_EQ(m->mState, ST_DUPCHECK);
    // Layouts 5 and 2 are both alive and equal, so layout 5 must be mutated.
    std::memcpy(m->mGene[5].pos2part, m->mGene[2].pos2part, kKeys);
    // Keeps the inverse map in line with the copied pos2part.
    m->mGene[5].RebuildPart2Pos();
    m->mGene[3].alive = 0;  // dead, equal to layout 1: not tested
    std::memcpy(m->mGene[3].pos2part, m->mGene[1].pos2part, kKeys);
    m->mGene[0].alive = 0;  // layout 4 equals only this dead one: kept
    std::memcpy(m->mGene[4].pos2part, m->mGene[0].pos2part, kKeys);
    m->mGene[4].RebuildPart2Pos();
    memo.Clear();
    // Each duplicate-check step handles one layout and advances the cursor by exactly one,
    // mutations included.
    for (uint32_t c : {3u, 4u, 5u}) {
        m->SetCursor(c);
        m->Step();
        EXPECT_EQ(m->Cursor(), c + 1);
    }
    EXPECT_EQ(m->mStatus, "5 を重複チェック");
    EXPECT_TRUE(SameKeys(m->mGene[3], m->mGene[1]));
    EXPECT_TRUE(SameKeys(m->mGene[4], m->mGene[0]));
    for (unsigned i = 1; i < 5; ++i) EXPECT_FALSE(SameKeys(m->mGene[5], m->mGene[i])) << i;
    EXPECT_NE(m->mGene[5].score, 0u);  // scored again right away
    EXPECT_EQ(memo.Text().rfind("T [5] 突然変異 ", 0), 0u) << memo.Text();
}

TEST_F(DriverTest, ChildPhaseRefillsTheWorseHalfFromDistinctParentsOfTheBetterHalf) {
    MakePopulation();
    m->SetCursor(GENE_MAX);
    // Two phase ends in a row: improve to duplicate check, then duplicate check to children, which
    // starts generation 1.
    m->Step();  // -> duplicate check
    m->SetCursor(GENE_MAX);
    m->Step();  // -> children
    ASSERT_EQ(m->mState, ST_CHILDREN);
    EXPECT_EQ(m->mYear, 1u);
    std::set<uint32_t> parents;
    for (unsigned r = 0; r < GENE_MAX; ++r) {
        // Only the better half by rank survives into the child phase, and exactly that half may
        // become parents.
        EXPECT_EQ(m->mGene[m->mRank[r].index].alive, r < PARENT_MAX ? 1 : 0) << r;
        if (r < PARENT_MAX) parents.insert(m->mRank[r].index);
    }
    memo.Clear();
    int children = 0;
    while (m->mState == ST_CHILDREN) {
        uint32_t r = m->Cursor();
        m->Step();
        // Steps on the surviving ranks and the final step that leaves the phase make no child.
        if (r < PARENT_MAX || r >= GENE_MAX) continue;
        int rr, s, a, b;
        // The status gives the rank, the population index refilled and the two parent indices.
        ASSERT_EQ(std::sscanf(m->mStatus.c_str(), "%d [%d] に子作り (%d, %d)", &rr, &s, &a, &b), 4)
            << m->mStatus;
        EXPECT_EQ(rr, int(r));
        EXPECT_EQ(uint32_t(s), m->mRank[r].index);
        EXPECT_TRUE(parents.count(a) && parents.count(b)) << a << " " << b;
        EXPECT_NE(a, b);
        EXPECT_EQ(m->mGene[s].birth, 1u);
        EXPECT_NE(m->mGene[s].score, 0u);
        ++children;
    }
    // One child for each of the 256 - 128 ranks of the worse half.
    EXPECT_EQ(children, 128);
    EXPECT_EQ(m->mState, ST_IMPROVE);
    for (const Gene& g : m->mGene) EXPECT_EQ(g.alive, 1);
    EXPECT_TRUE(
        std::filesystem::exists(std::string("snap/").append(SnapshotFileName(m->mSeed, 1, 2))));
    EXPECT_NE(memo.Text().find("T Year 1 --------\n"), std::string::npos);
}

TEST_F(DriverTest, ChildPhaseWithoutAliveParentsMakesRandomLayouts) {
    m->mState = ST_CHILDREN;
    // All layouts are dead after Init and every rank has score 0, so no alive parent exists and
    // the phase makes random layouts instead.
    for (uint32_t i = 0; i < GENE_MAX; ++i) m->mRank[i] = {i, 0};
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState != ST_CHILDREN; }, 300));
    EXPECT_EQ(m->mState, ST_IMPROVE);
    for (const Gene& g : m->mGene) EXPECT_EQ(g.alive, 1);
}

TEST_F(DriverTest, InitCursorBeyondThePopulationEndsThePhase) {
    m->Step();
    // Init steps beyond the population end the phase rather than touch a layout.
    m->SetCursor(999);  // only a loaded file can hold this
    m->Step();
    EXPECT_EQ(m->mState, ST_IMPROVE);
}

TEST_F(DriverTest, UnknownStateDoesNothing) {
    MakePopulation();
    m->mState = 7;
    uint32_t data[256];
    std::memcpy(data, m->mData, sizeof data);
    Gene g0 = m->mGene[0];
    // A copy of rng predicts its next draw; matching it afterwards shows that the unknown state
    // drew nothing.
    uint32_t next = CMtRand(rng).Next();
    m->Step();
    EXPECT_EQ(m->mState, 7u);
    EXPECT_EQ(std::memcmp(data, m->mData, sizeof data), 0);
    EXPECT_TRUE(SameKeys(g0, m->mGene[0]));
    EXPECT_EQ(rng.Next(), next);
}

TEST(DriverEnd, StaleBestEndsTheRunWritesTheEndFileAndStartsANewSeed) {
    // StopYear 0 makes a best layout from generation 0 too old once mYear reaches 1.
    TScratchWorkspace ws({"StopYear=0"});
    TMemoCapture memo;
    auto m = NewDriver();
    m->Init(1);
    m->mComment = "keep me";
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState == ST_IMPROVE; }, 300));
    m->mYear = 1;  // best born in generation 0, StopYear 0: too old
    m->SetCursor(GENE_MAX);
    m->Step();
    EXPECT_EQ(m->mState, ST_END);
    memo.Clear();
    m->Step();
    // The end file name pads the seed to six digits: seed 1 gives zEnd000001.vy1.
    EXPECT_EQ(memo.Text(), "1世代で終了、zEnd000001.vy1に保存\n");
    EXPECT_TRUE(std::filesystem::exists("zEnd000001.vy1"));
    EXPECT_EQ(m->mState, ST_START);
    // The new run gets a fresh seed below 100000, keeps the comment and starts with no best
    // layout.
    EXPECT_LT(m->mSeed, 100000u);
    EXPECT_EQ(m->mComment, "keep me");
    EXPECT_EQ(m->mBest.alive, 0);
}

TEST(DriverEnd, StopYearZeroContinuesPastTheFirstImprovePhase) {
    TScratchWorkspace ws({"StopYear=0"});
    TMemoCapture memo;
    auto m = NewDriver();
    m->Init(3);
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState == ST_IMPROVE; }, 300));
    m->SetCursor(GENE_MAX);
    m->Step();
    // Birth 0 plus StopYear 0 reaches year 0, so the best layout is still fresh enough.
    EXPECT_EQ(m->mState, ST_DUPCHECK);  // birth 0 + 0 >= year 0
}

TEST(DriverEnd, EndFileThatCannotBeWrittenIsReportedAndTheSearchGoesOn) {
    TScratchWorkspace ws({"StopYear=0"});
    TMemoCapture memo;
    auto m = NewDriver();
    m->Init(5);
    // A folder of the same name makes writing the end file fail.
    std::filesystem::create_directory("zEnd000005.vy1");  // a folder blocks the file
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState == ST_IMPROVE; }, 300));
    m->mYear = 1;
    m->SetCursor(GENE_MAX);
    m->Step();
    memo.Clear();
    m->Step();
    // The failure is reported with the file name, and the driver still starts a new run.
    EXPECT_EQ(memo.Text().rfind("1世代で終了、保存できません: ", 0), 0u) << memo.Text();
    EXPECT_NE(memo.Text().find("zEnd000005.vy1"), std::string::npos);
    EXPECT_EQ(m->mState, ST_START);
}

}  // namespace

namespace {

// A clock that moves on by one millisecond every time it is read.
class TTickingClock : public TClock {
public:
    // Every read advances the time by 1 ms and a sleep adds its length, so time always passes
    // between reads.
    uint32_t NowMs() override { return ++mNow; }
    void SleepMs(uint32_t ms) override { mNow += ms; }

private:
    uint32_t mNow = 0;
};

TEST(DriverFiber, StartInitialisesAndEachResumeRunsStepsOnTheWorker) {
    TScratchWorkspace ws;
    TMemoCapture memo;
    TTickingClock clock;
    TScopedClock scoped(clock);
    auto m = NewDriver();
    m->Start(4);
    EXPECT_EQ(m->mSeed, 4u);
    EXPECT_EQ(m->mState, ST_START);
    // With slice 0 and a clock that moves on every read, each Resume runs one step before
    // yielding.
    m->mSlice = 0;  // one step per slice with this clock
    m->Resume();
    EXPECT_EQ(m->mState, ST_INIT);
    m->Resume();
    EXPECT_EQ(m->Cursor(), 1u);
    EXPECT_EQ(m->mGene[0].alive, 1);
    // Start on a new seed restarts from ST_START with a cleared population, even while the worker
    // is suspended mid-run.
    m->Start(5);  // a new run; the suspended worker is dropped
    EXPECT_EQ(m->mState, ST_START);
    EXPECT_EQ(m->mGene[0].alive, 0);
    m->Resume();
    EXPECT_EQ(m->mState, ST_INIT);
}

}  // namespace
