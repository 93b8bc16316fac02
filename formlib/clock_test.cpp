/*
 * Tests the clock seam: a fake clock installed for one scope, unsigned wraparound of its time, and
 * SetClock handing back the clock it replaced.
 */
#include "formlib/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, FakeClockIsInstalledForAScopeAndSleepAdvancesIt) {
    TFakeClock fake(0xFFFFFFF0u);
    {
        TScopedClock use(fake);
        EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
        Sleep(0x20);
        // 0xFFFFFFF0 plus 0x20 wraps to 0x10, yet unsigned subtraction still gives 0x20.
        EXPECT_EQ(GetTickCount(), 0x10u);  // wraps like the platform's tick count
        EXPECT_EQ(timeGetTime() - 0xFFFFFFF0u, 0x20u);
        fake.Advance(5);
        EXPECT_EQ(timeGetTime(), 0x15u);
        EXPECT_EQ(fake.Slept(), 0x20u);
    }
    // Back on the system clock: sleeping really waits.
    std::uint32_t t0 = timeGetTime();
    Sleep(20);
    EXPECT_GE(timeGetTime() - t0, 20u);
    EXPECT_EQ(fake.NowMs(), 0x15u);
}

TEST(ClockTest, SetClockReturnsThePreviousClock) {
    TFakeClock a(1), b(2);
    // This starts from no installed clock, which the scoped clock above restored.
    EXPECT_EQ(SetClock(&a), nullptr);
    EXPECT_EQ(SetClock(&b), &a);
    EXPECT_EQ(timeGetTime(), 2u);
    EXPECT_EQ(SetClock(nullptr), &b);
    EXPECT_EQ(timeBeginPeriod(1), 0u);
    EXPECT_EQ(timeEndPeriod(1), 0u);
}

}  // namespace
