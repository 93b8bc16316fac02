// The millisecond clock and sleep of the programs, behind a seam. The system
// clock is monotonic (it never jumps with the wall clock) and, like the
// platform's tick count, wraps around at 2^32 ms; compare times by unsigned
// subtraction. Tests install a TFakeClock, whose Sleep advances its time.
#pragma once

#include <cstdint>

class TClock {
public:
    virtual ~TClock() = default;
    virtual std::uint32_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};

// The real monotonic clock.
TClock& SystemClock();

// The clock used by timeGetTime, GetTickCount and Sleep; nullptr restores
// the system clock. Returns the previous one. Not owned.
TClock* SetClock(TClock* clock);

std::uint32_t timeGetTime();
std::uint32_t GetTickCount();
void Sleep(std::uint32_t ms);
// The clock already ticks in 1 ms steps; these only report success (0).
inline unsigned timeBeginPeriod(unsigned) { return 0; }
inline unsigned timeEndPeriod(unsigned) { return 0; }

// A clock that moves only when told to (or when slept on).
class TFakeClock : public TClock {
public:
    explicit TFakeClock(std::uint32_t start = 0) : mNow(start) {}
    std::uint32_t NowMs() override { return mNow; }
    void SleepMs(std::uint32_t ms) override {
        mNow += ms;
        mSlept += ms;
    }
    void Advance(std::uint32_t ms) { mNow += ms; }
    void Set(std::uint32_t now) { mNow = now; }
    // Total of all Sleep calls so far.
    std::uint64_t Slept() const { return mSlept; }

private:
    std::uint32_t mNow;
    std::uint64_t mSlept = 0;
};

// Installs a clock for the life of the object and restores the previous one.
class TScopedClock {
public:
    explicit TScopedClock(TClock& clock) : mPrevious(SetClock(&clock)) {}
    ~TScopedClock() { SetClock(mPrevious); }
    TScopedClock(const TScopedClock&) = delete;
    TScopedClock& operator=(const TScopedClock&) = delete;

private:
    TClock* mPrevious;
};
