#include "evolay/search/gene_fiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "formlib/clock.h"
#include "formlib/coroutine.h"

namespace {

// A driver whose every step advances the fake clock by one millisecond.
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
            mClock.Advance(1);
            if (throwAt && steps == throwAt) throw std::runtime_error("step failed");
            Yield();
        }
    }
    std::vector<uint32_t> inits;
    int steps = 0;
    int throwAt = 0;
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
