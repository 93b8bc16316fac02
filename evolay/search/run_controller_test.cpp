/*
 * Tests CRunController against a real driver in a scratch workspace with two evaluation samples.
 * It covers exact step counts, where RunUntilGeneration ends, that the RunUntil condition runs
 * after every step, stop requests made before a call or from the after-step hook, and signal
 * handlers that act only while installed. It also checks which state values StateKnown accepts.
 */
#include "evolay/search/run_controller.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "evolay/search/search_test_support.h"

namespace {

// Few evaluation entries, so that a whole generation takes little time.
const std::initializer_list<std::string> kFewSamples = {"sample00=sample1.txt 12 1",
                                                        "sample01=sample2.txt 4 1.5"};

// Members are built in declaration order: workspace, memo capture, driver, then the controller
// bound to that driver; SetUp seeds the driver with Init(1).
class RunControllerTest : public ::testing::Test {
protected:
    void SetUp() override { m->Init(1); }
    TScratchWorkspace ws{kFewSamples};
    TMemoCapture memo;
    std::unique_ptr<CMain> m = NewDriver();
    CRunController run{*m};
};

TEST_F(RunControllerTest, RunStepsRunsExactlyThatManyStepsAndCountsThem) {
    EXPECT_EQ(run.RunSteps(0), TRunEnd::Reached);
    EXPECT_EQ(run.Steps(), 0u);
    EXPECT_EQ(m->mState, ST_START);
    EXPECT_EQ(run.RunSteps(1), TRunEnd::Reached);  // St1Init
    EXPECT_EQ(m->mState, ST_INIT);
    EXPECT_EQ(run.RunSteps(10), TRunEnd::Reached);  // ten random layouts
    // Cursor counts the random layouts made so far: St1Init plus ten steps leave it at 10, with 11
    // steps counted.
    EXPECT_EQ(m->Cursor(), 10u);
    EXPECT_EQ(run.Steps(), 11u);
}

TEST_F(RunControllerTest, GenerationEndsRightAfterTheImprovePhaseStarts) {
    // Generation 0: the random population is made and ranked, nothing more.
    EXPECT_EQ(run.RunUntilGeneration(0), TRunEnd::Reached);
    EXPECT_EQ(m->mState, ST_IMPROVE);
    EXPECT_EQ(m->mYear, 0u);
    EXPECT_EQ(m->Cursor(), 0u);
    // The init step plus GENE_MAX more, the last of which began the improve phase of generation 0.
    EXPECT_EQ(run.Steps(), 1u + GENE_MAX);
    EXPECT_EQ(m->YearsBegun(), 1u);
    // Already inside generation 0: the run goes on to the start of the next.
    EXPECT_EQ(run.RunUntilGeneration(0), TRunEnd::Reached);
    EXPECT_EQ(m->mState, ST_IMPROVE);
    // Reaching the next phase start moves mYear to 1 and writes its year banner to the memo.
    EXPECT_EQ(m->mYear, 1u);
    EXPECT_EQ(m->YearsBegun(), 2u);
    EXPECT_NE(memo.Text().find("T Year 1 --------\n"), std::string::npos);
}

TEST_F(RunControllerTest, ConditionIsTestedAfterEveryStep) {
    std::vector<uint32_t> seen;
    EXPECT_EQ(run.RunUntil([&](const CMain& d) {
        seen.push_back(d.Cursor());
        return d.Cursor() == 3;
    }),
              TRunEnd::Reached);
    // Even a condition that holds at the start gets one step.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 2, 3}));
    // A condition true at once still runs exactly one step: the cursor goes from 3 to 4 and the
    // step count from 4 to 5.
    EXPECT_EQ(run.RunUntil([](const CMain&) { return true; }), TRunEnd::Reached);
    EXPECT_EQ(m->Cursor(), 4u);
    EXPECT_EQ(run.Steps(), 5u);
}

TEST_F(RunControllerTest, StopRequestEndsEveryKindOfRunBeforeItsNextStep) {
    run.RequestStop();
    EXPECT_TRUE(run.StopRequested());
    // A pending request stops each kind of call before its first step, so no step is run and the
    // driver stays at ST_START.
    EXPECT_EQ(run.RunSteps(5), TRunEnd::Stopped);
    EXPECT_EQ(run.RunUntilGeneration(3), TRunEnd::Stopped);
    EXPECT_EQ(run.RunUntil([](const CMain&) { return false; }), TRunEnd::Stopped);
    EXPECT_EQ(run.Steps(), 0u);
    EXPECT_EQ(m->mState, ST_START);

    // The request stays until cleared; the after-step hook may make it.
    run.ClearStopRequest();
    int calls = 0;
    run.mAfterStep = [&] {
        // The hook runs after each step, so a stop set after the 7th step ends the call before an
        // 8th.
        if (++calls == 7) run.RequestStop();
    };
    EXPECT_EQ(run.RunUntilGeneration(3), TRunEnd::Stopped);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(run.Steps(), 7u);
    EXPECT_EQ(m->Cursor(), 6u);  // St1Init, then six layouts
}

TEST_F(RunControllerTest, StopSignalsRequestAStopOnlyWhileInstalled) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        run.ClearStopRequest();
        {
            TStopSignals signals(run);
            // raise runs the handler before it returns, so the flag is already set on the next
            // line.
            std::raise(sig);
            EXPECT_TRUE(run.StopRequested());
            EXPECT_EQ(run.RunSteps(1), TRunEnd::Stopped);
        }
        // The previous handler is back.
        struct sigaction now = {};
        sigaction(sig, nullptr, &now);
        // The test expects the default action in place before the object was made, showing the
        // destructor restored it.
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

TEST(DriverState, OnlyTheDriverStatesCanBeContinued) {
    CMain m;
    // Each of the six named states passes; 5, 7 and other numbers, some past 16 bits, fail.
    for (uint32_t s : {ST_START, ST_INIT, ST_IMPROVE, ST_DUPCHECK, ST_CHILDREN, ST_END}) {
        m.mState = s;
        EXPECT_TRUE(m.StateKnown()) << s;
    }
    for (uint32_t s : {5u, 7u, 0xFFFEu, 0x10000u, 0xFFFFFFFFu}) {
        m.mState = s;
        EXPECT_FALSE(m.StateKnown()) << s;
    }
}

}  // namespace
