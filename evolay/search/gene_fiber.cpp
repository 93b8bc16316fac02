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
    try {
        mWorkerFiber->Resume();
    } catch (...) {
        mFiberState = FIBER_DONE;
        throw;
    }
}

void CGeneFiber::Yield() {
    if (!mWorkerFiber || TCoroutine::Current() != mWorkerFiber.get()) return;
    uint32_t now = timeGetTime();
    if (now - mLastSwitch > mSlice) {
        mLastSwitch = now;
        TCoroutine::Yield();
    }
}
