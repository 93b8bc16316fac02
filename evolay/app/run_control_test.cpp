/*
 * Tests TRunControl against a fake clock. Each driver step and each redraw moves the clock by a
 * known amount, so slice lengths, busy times and waits come out as exact numbers. The fixture's
 * redraw callback counts its calls and advances the clock by redrawMs, and every reported position
 * is recorded.
 */
#include "evolay/app/run_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "formlib/clock.h"

namespace {

// A driver whose every step takes one millisecond of the fake clock.
class TStepFiber : public CGeneFiber {
public:
    explicit TStepFiber(TFakeClock& clock) : mClock(clock) {}
    // Each step counts itself, then advances the clock by 1 ms. So the tests see a slice of N ms
    // run N + 1 steps, and a slice of 0 run one step.
    void Run() override {
        for (;;) {
            ++steps;
            mClock.Advance(1);
            Yield();
        }
    }
    int steps = 0;

private:
    TFakeClock& mClock;
};

class RunControlTest : public ::testing::Test {
protected:
    RunControlTest()
        : scoped(clock), fiber(clock), control(fiber, [this] {
              ++redraws;
              clock.Advance(redrawMs);
          }) {
        fiber.Start(1);
        control.mOnPosition = [this](int p) { positions.push_back(p); };
    }
    // Members are built in declaration order, so the clock exists before scoped, fiber and control
    // take it. The redraw lambda reads redrawMs at call time, so a test may change it between
    // slices.
    TFakeClock clock{5000};
    TScopedClock scoped;
    TStepFiber fiber;
    TRunControl control;
    int redraws = 0;
    uint32_t redrawMs = 0;
    std::vector<int> positions;
};

TEST_F(RunControlTest, CommandsMoveTheTrackBar) {
    struct Case {
        int start;
        const char* command;
        int tag;
        int end;
    };
    for (Case c :
         {Case{0, "run", 0, 1}, Case{1, "run", 0, 0}, Case{5, "run", 0, 0}, Case{0, "pause", 0, 0},
          Case{9, "pause", 0, 0}, Case{1, "pause", 0, 0}, Case{0, "power", 10, 1},
          Case{0, "power", 50, 5}, Case{0, "power", 90, 9}, Case{3, "power", 100, 10}}) {
        control.SetPosition(c.start);
        std::string command = c.command;
        if (command == "run") control.RunCommand();
        if (command == "pause") control.PauseCommand();
        if (command == "power") control.PowerCommand(c.tag);
        EXPECT_EQ(control.Position(), c.end) << c.start << " " << c.command << " " << c.tag;
    }
    EXPECT_EQ(fiber.steps, 0);  // none of them runs the driver
    control.SetPosition(0);
    positions.clear();
    control.RunCommand();
    control.RunCommand();
    // -4 clamps to 0, the current position, so Move reports nothing. 99 clamps to BAR_MAX.
    control.SetPosition(-4);  // clamped, unchanged: no report
    control.SetPosition(99);
    EXPECT_EQ(positions, (std::vector<int>{1, 0, BAR_MAX}));
}

TEST_F(RunControlTest, StepRunsAtLeastOneStepRedrawsAndLeavesThePositionAtZero) {
    control.StepCommand();
    EXPECT_EQ(fiber.steps, 1);  // the clock moved 1 ms after the first step
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(control.Position(), 0);
    EXPECT_EQ(fiber.mSlice, 0u);
    EXPECT_EQ(positions, (std::vector<int>{1, 0}));
    control.StepCommand();
    EXPECT_EQ(fiber.steps, 2);
}

TEST_F(RunControlTest, SliceLengthAndWaitFollowThePosition) {
    EXPECT_EQ(control.WaitBeforeSlice(), -1);
    EXPECT_FALSE(control.RunSlice());
    EXPECT_EQ(fiber.steps, 0);

    struct Case {
        int position;
        uint32_t redrawMs;
        uint32_t slice;
        uint32_t busy;  // slice steps + 1 (the first boundary after it) + redraw
        int wait;       // (BAR_MAX - position) * busy / position, 1 at BAR_MAX
    };
    // Example, position 5 with a 4 ms redraw: the 10 ms slice runs 11 steps, busy is 11 + 4 = 15,
    // and the wait is 5 * 15 / 5 = 15. Position 9 gives 1 * 13 / 9 = 1 after truncation.
    for (Case c : {Case{10, 0, 50, 51, 1}, Case{10, 30, 50, 81, 1}, Case{1, 0, 10, 11, 99},
                   Case{5, 4, 10, 15, 15}, Case{9, 2, 10, 13, 1}, Case{3, 0, 10, 11, 25}}) {
        control.SetPosition(c.position);
        redrawMs = c.redrawMs;
        const int before = fiber.steps;
        ASSERT_TRUE(control.RunSlice());
        EXPECT_EQ(fiber.mSlice, c.slice) << c.position;
        EXPECT_EQ(control.BusyTime(), c.busy) << c.position;
        EXPECT_EQ(fiber.steps - before, static_cast<int>(c.slice) + 1) << c.position;
        EXPECT_EQ(control.WaitBeforeSlice(), c.wait) << c.position;
    }
}

TEST_F(RunControlTest, ABusyTimeAboveOneSecondCountsAsTenMilliseconds) {
    control.SetPosition(1);
    redrawMs = 2000;  // a redraw held up by a dialog
    control.RunSlice();
    // 11 steps plus the 2000 ms redraw. WaitBeforeSlice then puts 10 in its place, giving 9 * 10 /
    // 1 = 90, and that 10 stays in BusyTime.
    EXPECT_EQ(control.BusyTime(), 2011u);
    EXPECT_EQ(control.WaitBeforeSlice(), 90);
    EXPECT_EQ(control.BusyTime(), 10u);
}

TEST_F(RunControlTest, TheDriverGetsItsShareOfTheTime) {
    redrawMs = 30;  // long enough that the whole-millisecond wait is close to its share
    for (int position = 1; position <= BAR_MAX; ++position) {
        control.SetPosition(position);
        uint64_t busy = 0, total = 0;
        for (int i = 0; i < 200; ++i) {
            const int wait = control.WaitBeforeSlice();
            ASSERT_GE(wait, 0);
            clock.Advance(static_cast<uint32_t>(wait));
            total += static_cast<uint32_t>(wait);
            const uint32_t t0 = clock.NowMs();
            control.RunSlice();
            busy += clock.NowMs() - t0;
            total += clock.NowMs() - t0;
        }
        // Busy time over busy time plus waits should match position / BAR_MAX. At position 3 a 41
        // ms busy time gives a wait of 7 * 41 / 3 = 95 ms, a share of 41 / 136, about 0.30.
        const double share = double(busy) / double(total);
        EXPECT_NEAR(share, double(position) / BAR_MAX, 0.02) << position;
    }
}

TEST_F(RunControlTest, SparingTheViewRedrawsEverySixteenthSlice) {
    control.SetPosition(BAR_MAX);
    for (int i = 0; i < 40; ++i) control.RunSlice();
    EXPECT_EQ(redraws, 40);
    control.SetSparingView(true);
    redraws = 0;
    for (int i = 0; i < 40; ++i) control.RunSlice();
    // The counter was 0 when sparing began, so redraws fall on the 16th and 32nd slices, and 40 -
    // 32 = 8 slices count toward the next.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(control.RedrawCounter(), 8u);
}

}  // namespace
