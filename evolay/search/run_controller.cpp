/*
 * Steps a CMain driver under a stop flag, and routes SIGINT and SIGTERM to that flag. Every run
 * call goes through StepOnce. StepOnce checks the flag before each step, counts the step and then
 * calls the after-step hook. So a stop set by a signal or by the hook ends the call at the next
 * step boundary.
 */
#include "evolay/search/run_controller.h"

#include <csignal>

bool CRunController::StepOnce() {
    if (StopRequested()) return false;
    mDriver.Step();
    ++mSteps;
    if (mAfterStep) mAfterStep();
    return true;
}

TRunEnd CRunController::RunSteps(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i)
        if (!StepOnce()) return TRunEnd::Stopped;
    return TRunEnd::Reached;
}

TRunEnd CRunController::RunUntilGeneration(uint32_t generation) {
    // A fresh TGenerationStart records the phase starts already begun, so a driver already inside
    // a phase must reach the next start.
    return RunUntil(TGenerationStart(mDriver, generation));
}

TRunEnd CRunController::RunUntil(const std::function<bool(const CMain&)>& done) {
    for (;;) {
        if (!StepOnce()) return TRunEnd::Stopped;
        // The condition is checked only after a step, so a condition true at the start still gets
        // one step.
        if (done(mDriver)) return TRunEnd::Reached;
    }
}

namespace {

// The controller the installed handlers stop; a lock-free atomic, so that the
// handler may read it.
std::atomic<CRunController*> gSignalled{nullptr};
static_assert(std::atomic<CRunController*>::is_always_lock_free);

// A first signal only requests a stop. With no controller installed, or a stop already pending,
// the default action is restored and the signal is raised again, ending the program.
void OnStopSignal(int sig) {
    CRunController* c = gSignalled.load();
    if (c == nullptr || c->StopRequested()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    c->RequestStop();
}

}  // namespace

TStopSignals::TStopSignals(CRunController& controller) {
    gSignalled.store(&controller);
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &mOldInt);
    sigaction(SIGTERM, &sa, &mOldTerm);
}

TStopSignals::~TStopSignals() {
    sigaction(SIGINT, &mOldInt, nullptr);
    sigaction(SIGTERM, &mOldTerm, nullptr);
    gSignalled.store(nullptr);
}
