#include "evolay/search/gene_fiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "formlib/clock.h"
#include "formlib/coroutine.h"

namespace {

// A driver whose steps advance the fake clock: one millisecond per step, or
// per stepsPerMs steps; from step slowFrom on (when set) 3 ms per step.
class TCountingFiber : public CGeneFiber {
public:
    explicit TCountingFiber(TFakeClock& clock) : mClock(clock) {}
    void Init(uint32_t seed) override {
        inits.push_back(seed);
        steps = 0;
    }
    void Run() override {
        struct Guard {
            bool* flag;
            ~Guard() { *flag = true; }
        } guard{&unwound};
        for (;;) {
            ++steps;
            if (slowFrom && steps >= slowFrom)
                mClock.Advance(3);
            else if (steps % stepsPerMs == 0)
                mClock.Advance(1);
            if (throwAt && steps == throwAt) throw std::runtime_error("step failed");
            Yield();
        }
    }
    std::vector<uint32_t> inits;
    int steps = 0;
    int throwAt = 0;
    int stepsPerMs = 1;
    int slowFrom = 0;
    bool unwound = false;

private:
    TFakeClock& mClock;
};

TEST(GeneFiber, ResumeBeforeStartDoesNothing) {
    TFakeClock clock;
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    EXPECT_EQ(f.mFiberState, FIBER_NONE);
    EXPECT_EQ(f.mSlice, 5u);
    f.Resume();
    EXPECT_EQ(f.steps, 0);
}

TEST(GeneFiber, SliceEndsAtFirstStepBoundaryAfterSlice) {
    struct Case {
        uint32_t slice;
        int steps;
    };
    // The worker yields once more than mSlice ms have passed: slice 5 takes
    // six 1 ms steps, slice 0 one step.
    for (Case c : {Case{5, 6}, Case{0, 1}, Case{10, 11}}) {
        TFakeClock clock(1000);
        TScopedClock scoped(clock);
        TCountingFiber f(clock);
        f.Start(7);
        EXPECT_EQ(f.mFiberState, FIBER_READY);
        f.mSlice = c.slice;
        f.Resume();
        EXPECT_EQ(f.steps, c.steps) << "slice " << c.slice;
        f.Resume();
        EXPECT_EQ(f.steps, 2 * c.steps) << "slice " << c.slice;
    }
}

// A fake clock that counts how often it is read.
class TReadCountingClock : public TFakeClock {
public:
    using TFakeClock::TFakeClock;
    std::uint32_t NowMs() override {
        ++reads;
        return TFakeClock::NowMs();
    }
    int reads = 0;
};

TEST(GeneFiber, FastStepsReadTheClockRarelyAndStillEndTheSliceInTime) {
    TReadCountingClock clock(1000);
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    f.stepsPerMs = 1000;  // 1 us per step
    f.Start(1);
    f.Resume();
    // More than 5 ms means the sixth millisecond, reached at step 6000; the
    // check may come a little later, never more than 64 steps.
    EXPECT_GE(f.steps, 6000);
    EXPECT_LE(f.steps, 6000 + 64);
    EXPECT_LT(clock.reads, 6000 / 16);

    // Steps turning slow are noticed at the next read, and from then on the
    // clock is read after each step again: a slice of 5 ms ends after at most
    // 64 steps more than it would with a read per step.
    f.slowFrom = f.steps + 1;
    const int before = f.steps;
    f.Resume();
    EXPECT_GE(f.steps - before, 2);
    EXPECT_LE(f.steps - before, 64);
    const int second = f.steps;
    f.Resume();
    EXPECT_EQ(f.steps - second, 2);  // 6 ms after two 3 ms steps
}

TEST(GeneFiber, YieldOutsideTheWorkerReturnsAtOnce) {
    TFakeClock clock;
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    f.Start(1);
    clock.Advance(100);
    f.Yield();  // on the caller's side: no switch, no hang
    EXPECT_EQ(f.steps, 0);
}

TEST(GeneFiber, StartTwiceKeepsOneWorkerAndRestartsTheLoop) {
    TFakeClock clock;
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    f.Start(1);
    f.Resume();
    EXPECT_GT(f.steps, 0);
    EXPECT_FALSE(f.unwound);
    f.Start(2);
    EXPECT_TRUE(f.unwound);  // the suspended worker's stack was unwound
    EXPECT_EQ(f.inits, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(f.steps, 0);
    f.Resume();
    EXPECT_EQ(f.steps, 6);
}

TEST(GeneFiber, CloseStopsResuming) {
    TFakeClock clock;
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    f.Start(1);
    f.Resume();
    int before = f.steps;
    f.Close();
    EXPECT_EQ(f.mFiberState, FIBER_NONE);
    f.Resume();
    EXPECT_EQ(f.steps, before);
}

TEST(GeneFiber, ExceptionFromRunEndsTheWorkerAndReachesResume) {
    TFakeClock clock;
    TScopedClock scoped(clock);
    TCountingFiber f(clock);
    f.throwAt = 3;
    f.Start(1);
    EXPECT_THROW(f.Resume(), std::runtime_error);
    EXPECT_EQ(f.mFiberState, FIBER_DONE);
    f.Resume();  // nothing more runs
    EXPECT_EQ(f.steps, 3);
}

}  // namespace
