#include "formlib/clock.h"

#include <time.h>

#include <cerrno>

namespace {

class TSystemClock : public TClock {
public:
    // POSIX calls rather than <chrono>: that header does not compile with the
    // CP932 execution character set (it holds a micro sign literal).
    std::uint32_t NowMs() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }
    void SleepMs(std::uint32_t ms) override {
        timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
};

TClock* gClock = nullptr;

TClock& Current() { return gClock ? *gClock : SystemClock(); }

}  // namespace

TClock& SystemClock() {
    static TSystemClock clock;
    return clock;
}

TClock* SetClock(TClock* clock) {
    TClock* old = gClock;
    gClock = clock;
    return old;
}

std::uint32_t timeGetTime() { return Current().NowMs(); }
std::uint32_t GetTickCount() { return Current().NowMs(); }
void Sleep(std::uint32_t ms) { Current().SleepMs(ms); }
