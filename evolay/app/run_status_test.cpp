#include "evolay/app/run_status.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The status fields from the driver's state and the track bar, and the
// running time counted only while the search runs.
TEST(RunStatus, FieldsFollowTheRunAndTheTrackBar) {
    auto driver = std::make_unique<CWindowDriver>();
    TRunControl run(*driver, [] {});
    TRunStatusMeter meter;

    TRunStatus s = meter.Sample(*driver, run, 1000);
    EXPECT_TRUE(s.neverStarted);
    EXPECT_FALSE(s.running);
    EXPECT_EQ(s.powerPercent, 0);
    EXPECT_FALSE(s.bestAlive);

    driver->mYear = 12;
    driver->mState = ST_CHILDREN;
    driver->mData[0] = 300;  // beyond the population: shown as all of it
    driver->mSeed = 4711;
    driver->mBest.alive = true;
    driver->mBest.score = 98765;
    driver->mBest.birth = 9;
    run.SetPosition(5);
    s = meter.Sample(*driver, run, 3000);
    EXPECT_TRUE(s.running);
    EXPECT_FALSE(s.neverStarted);
    EXPECT_EQ(s.powerPercent, 50);
    EXPECT_EQ(s.year, 12u);
    EXPECT_EQ(s.state, ST_CHILDREN);
    EXPECT_TRUE(s.hasProgress);
    EXPECT_EQ(s.progress, GENE_MAX);
    EXPECT_EQ(s.bestScore, 98765u);
    EXPECT_EQ(s.bestAge, 3u);
    EXPECT_EQ(s.seed, 4711u);
    EXPECT_EQ(s.runSeconds, 0) << "paused until this sample";

    s = meter.Sample(*driver, run, 5500);
    EXPECT_DOUBLE_EQ(s.runSeconds, 2.5);
    run.SetPosition(0);
    s = meter.Sample(*driver, run, 6000);
    EXPECT_DOUBLE_EQ(s.runSeconds, 3.0) << "the time up to the pause counts";
    EXPECT_EQ(s.stepsPerSecond, 0);
    s = meter.Sample(*driver, run, 60000);
    EXPECT_DOUBLE_EQ(s.runSeconds, 3.0) << "paused time does not";

    driver->mState = ST_END;
    driver->mYear = 5;  // a loaded run older than its best: age 0, not a wrap
    EXPECT_FALSE(meter.Sample(*driver, run, 61000).hasProgress);
    EXPECT_EQ(meter.Sample(*driver, run, 61000).bestAge, 0u);
}

TEST(RunStatus, TheMemoFilterHidesOnlyThePerLayoutLines) {
    EXPECT_TRUE(IsLayoutProgressLine("12:00:01 St2InitIn 17"));
    EXPECT_TRUE(IsLayoutProgressLine("12:00:01 [3] 突然変異 5"));
    for (const char* kept : {"記録更新!! [7]", "123 -> 99", "12:00:01 Year 4 --------",
                             "12:00:01 St1Init", "40世代で終了、zEnd000001.vy1に保存", ""})
        EXPECT_FALSE(IsLayoutProgressLine(kept)) << kept;
}

// One point per generation with its latest best; nothing before a best
// exists; a generation going back (a new run) starts again.
TEST(ScoreHistory, OnePointPerGenerationAndANewRunStartsAgain) {
    TScoreHistory h;
    auto note = [&](uint32_t year, bool alive, uint64_t score) {
        TRunStatus s;
        s.year = year;
        s.bestAlive = alive;
        s.bestScore = score;
        s.runSeconds = year * 10.0;
        h.Note(s);
    };
    note(0, false, 0);
    EXPECT_TRUE(h.Points().empty());
    note(1, true, 900);
    note(1, true, 900);
    note(1, true, 850);
    note(2, true, 850);
    note(4, true, 700);
    ASSERT_EQ(h.Points().size(), 3u);
    EXPECT_EQ(h.Points()[0].score, 850u);
    EXPECT_EQ(h.Points()[1].year, 2u);
    EXPECT_EQ(h.Points()[2].score, 700u);
    EXPECT_EQ(h.Points()[2].runSeconds, 40.0);
    note(0, true, 990);
    ASSERT_EQ(h.Points().size(), 1u);
    EXPECT_EQ(h.Points()[0].score, 990u);
}

}  // namespace
