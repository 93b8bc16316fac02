// Runs the generation driver for a while: a number of steps, up to a
// generation, or until a condition holds, always ending at a step boundary and
// always ending early when a stop is requested. Every front end that runs the
// driver goes through it: the batch mode, the benchmarks, the tests and the
// window's time slices (whose worker yields in the after-step hook).
// TStopSignals routes Ctrl+C and SIGTERM to a controller's stop request.
#pragma once

#include <signal.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "evolay/search/driver.h"

// Why a run call returned.
enum class TRunEnd {
    Reached,  // the steps were run, the generation was reached or the condition held
    Stopped,  // a stop request ended it (before its next step)
};

class CRunController {
public:
    // The driver must outlive the controller; the controller never resets,
    // saves or loads it.
    explicit CRunController(CMain& driver) : mDriver(driver) {}
    CRunController(const CRunController&) = delete;
    CRunController& operator=(const CRunController&) = delete;

    // Runs n steps. Returns Stopped, with fewer steps run, when a stop is
    // requested before one of them (n = 0 runs nothing and returns Reached).
    TRunEnd RunSteps(uint64_t n);
    // Runs steps until the step that begins an improve phase whose generation
    // (mYear) is at least `generation`, and returns right after it. A driver
    // already inside such a phase runs on to the next phase start. Generation
    // 0 ends once the random population is made and ranked.
    TRunEnd RunUntilGeneration(uint32_t generation);
    // Runs steps until done(driver), tested after every step, holds (at least
    // one step is run).
    TRunEnd RunUntil(const std::function<bool(const CMain&)>& done);

    // Asks the running (or the next) run call to return before its next step.
    // The request stays until ClearStopRequest. Async-signal-safe; may be
    // called from the after-step hook.
    void RequestStop() { mStop.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return mStop.load(std::memory_order_relaxed); }
    void ClearStopRequest() { mStop.store(false, std::memory_order_relaxed); }

    // Steps run by this controller so far (all run calls together).
    uint64_t Steps() const { return mSteps; }
    CMain& Driver() { return mDriver; }

    // Called after every step (for example the worker fiber's Yield, or a
    // status line); empty by default.
    std::function<void()> mAfterStep;

private:
    // One step unless a stop is requested; false when stopped.
    bool StepOnce();

    CMain& mDriver;
    uint64_t mSteps = 0;
    std::atomic<bool> mStop{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set by signals");
};

// A condition for RunUntil that ends a run where RunUntilGeneration ends it:
// right after the step that begins an improve phase whose generation is at
// least `generation`, counting phase starts from when the object was made.
// Lets a caller combine that end with others.
class TGenerationStart {
public:
    TGenerationStart(const CMain& driver, uint32_t generation)
        : mBegun(driver.YearsBegun()), mGeneration(generation) {}
    bool operator()(const CMain& driver) {
        const bool began = driver.YearsBegun() != mBegun;
        mBegun = driver.YearsBegun();
        return began && driver.mYear >= mGeneration;
    }

private:
    uint64_t mBegun;
    uint32_t mGeneration;
};

// For the life of the object, SIGINT and SIGTERM request a stop of the
// controller; a second signal while that stop is still pending ends the
// program at once with the signal's default action. The previous handlers
// are restored at destruction. One object at a time per process.
class TStopSignals {
public:
    explicit TStopSignals(CRunController& controller);
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    struct sigaction mOldInt = {}, mOldTerm = {};
};
