/*
 * Loads a plan workspace through an injected loader and runs an injected planner on it with
 * std::async. The workspace stays owned by mWorkspace while the task reads it through a raw
 * pointer. Start launches at most one task at a time. Poll moves a finished result into mState
 * without blocking, and Wait blocks until the task is done. The destructor waits too, so the task
 * never outlives the workspace it reads.
 */
#include "kanadojo/next_drills.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "corelib/channels.h"
#include "formlib/memo.h"

bool CNextDrills::LoadWorkingFolder(TPlanWorkspace& ws) {
    std::error_code ec;
    // Without Evolay.ini in the current folder nothing is read, and the loader reports no
    // workspace.
    if (!std::filesystem::is_regular_file("Evolay.ini", ec)) return false;
    // Reading the settings reports the evaluation texts on the memo channel;
    // the practice has no use for that.
    TNullMemo quiet;
    const TMemoBinding binding(&quiet);
    return LoadPlanWorkspace("", ws, stderr);
}

CNextDrills::CNextDrills(TLoader loader, TPlanner planner)
    : mLoader(std::move(loader)), mPlanner(std::move(planner)) {}

CNextDrills::~CNextDrills() { Wait(); }

void CNextDrills::Start() {
    // After Poll has taken a result the future is no longer valid, so a new plan may start; the
    // old workspace is only replaced once nothing reads it.
    if (mPending.valid()) return;
    auto ws = std::make_unique<TPlanWorkspace>();
    if (!mLoader(*ws)) {
        // A loader failure clears any earlier plan, so State() shows nothing planned.
        mState = TNextDrills();
        return;
    }
    mWorkspace = std::move(ws);
    mPending = std::async(std::launch::async, [ws = mWorkspace.get(), planner = mPlanner] {
        // The drill's own first plan: the same seed and number of drills.
        TPlanOptions options;
        options.seed = 1;
        const TDrillPlan plan = planner(ws->samples, ws->measured, NEXT_DRILLS, options);
        TNextDrills out;
        out.planned = true;
        out.enough = plan.enough;
        out.drills = plan.drills;
        return out;
    });
}

bool CNextDrills::Poll() {
    if (!mPending.valid() ||
        mPending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    try {
        mState = mPending.get();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kanadojo: the drill plan failed (%s)\n", e.what());
        mState = TNextDrills();
    }
    return true;
}

void CNextDrills::Wait() {
    if (mPending.valid()) mPending.wait();
}
