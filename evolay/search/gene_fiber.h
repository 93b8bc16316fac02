// Cooperative running of the generation driver beside the window on one
// thread. CGeneFiber runs the derived class's endless Run loop on a worker
// coroutine with its own stack; the window calls Resume for a time slice and
// gets control back at the first Yield after mSlice ms have passed. Nothing
// runs in parallel, so the window may read, save, load or restart the run
// whenever Resume has returned. Deleting a suspended worker (Close, Start,
// destruction) unwinds its stack.
#pragma once

#include <cstdint>
#include <memory>

class TCoroutine;

inline constexpr uint32_t FIBER_NONE = 0;   // no worker
inline constexpr uint32_t FIBER_READY = 1;  // worker made, may be resumed
inline constexpr uint32_t FIBER_DONE = 2;   // Run has returned (or thrown)

class CGeneFiber {
public:
    CGeneFiber();
    virtual ~CGeneFiber();
    CGeneFiber(const CGeneFiber&) = delete;
    CGeneFiber& operator=(const CGeneFiber&) = delete;

    // Resets the run; called by Start on the caller's side. Does nothing here.
    virtual void Init(uint32_t seed);
    // The endless step loop, run on the worker; it calls Yield between steps.
    virtual void Run() = 0;

    // Close, make a new worker (it starts Run at the next Resume), state
    // FIBER_READY, then Init(seed) on the calling side.
    void Start(uint32_t seed);
    // State FIBER_NONE; deletes the worker wherever it is suspended.
    void Close();
    // Runs the worker until it yields (only in state FIBER_READY and not from
    // the worker itself). An exception that leaves Run ends the worker (state
    // FIBER_DONE) and is rethrown here.
    void Resume();
    // On the worker: gives control back when more than mSlice ms have passed
    // since the last switch (the clock is read less often while calls come
    // much faster than a millisecond); elsewhere it returns at once.
    void Yield() {
        if (--mCheckCountdown == 0) CheckSlice();
    }

    uint32_t mFiberState = FIBER_NONE;
    std::unique_ptr<TCoroutine> mWorkerFiber;
    uint32_t mLastSwitch = 0;  // ms of the last switch into or out of the worker
    uint32_t mSlice = 5;       // length of a time slice in ms

private:
    static constexpr uint32_t CHECK_EVERY_MAX = 64;

    void FiberEntry();
    // The rest of Yield, when the countdown of calls has run out.
    void CheckSlice();

    uint32_t mLastRead = 0;        // ms of the last clock read on the worker
    uint32_t mCheckEvery = 1;      // Yield calls between clock reads
    uint32_t mCheckCountdown = 1;  // Yield calls until the next read
};
