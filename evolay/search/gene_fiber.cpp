#include "evolay/search/gene_fiber.h"

#include "formlib/clock.h"
#include "formlib/coroutine.h"

CGeneFiber::CGeneFiber() { timeBeginPeriod(1); }

CGeneFiber::~CGeneFiber() {
    Close();
    timeEndPeriod(1);
}

void CGeneFiber::Init(uint32_t) {}

void CGeneFiber::Close() {
    mFiberState = FIBER_NONE;
    mWorkerFiber.reset();
}

void CGeneFiber::Start(uint32_t seed) {
    Close();
    mWorkerFiber = std::make_unique<TCoroutine>([this] { FiberEntry(); });
    mFiberState = FIBER_READY;
    Init(seed);
}

void CGeneFiber::FiberEntry() {
    Run();
    mFiberState = FIBER_DONE;
    for (;;) TCoroutine::Yield();
}

void CGeneFiber::Resume() {
    if (!mWorkerFiber || mFiberState != FIBER_READY) return;
    if (TCoroutine::Current() == mWorkerFiber.get()) return;
    mLastSwitch = timeGetTime();
    mLastRead = mLastSwitch;
    try {
        mWorkerFiber->Resume();
    } catch (...) {
        mFiberState = FIBER_DONE;
        throw;
    }
}

void CGeneFiber::CheckSlice() {
    mCheckCountdown = 1;
    if (!mWorkerFiber || TCoroutine::Current() != mWorkerFiber.get()) return;
    // Reading the clock costs a tenth of a fast step, so it is read only every
    // mCheckEvery calls. That number doubles while reads find the millisecond
    // unchanged and drops back to 1 when one finds more than a millisecond
    // gone, so fast steps overrun a slice by a few microseconds and slow ones
    // (a millisecond or more) are checked after each step again at once.
    uint32_t now = timeGetTime();
    uint32_t sinceRead = now - mLastRead;
    mLastRead = now;
    if (sinceRead == 0) {
        if (mCheckEvery < CHECK_EVERY_MAX) mCheckEvery *= 2;
    } else if (sinceRead > 1) {
        mCheckEvery = 1;
    }
    mCheckCountdown = mCheckEvery;
    if (now - mLastSwitch > mSlice) {
        mLastSwitch = now;
        TCoroutine::Yield();
    }
}
