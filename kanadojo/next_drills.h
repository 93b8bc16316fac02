// The pairs the next drill will take: the drill planner's first drills for
// the workspace in the working folder (its Evolay.ini, the evaluation texts
// and the key-time file it names, as saved), the plan the drill makes when
// it starts on that table. The workspace is read on the caller's thread (the
// settings are the program's own); the plan takes a fraction of a second to
// seconds, so it is made on a thread of its own, never on the window's, and
// the window polls for it. Without a workspace nothing is planned.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "drillplan/drill_planner.h"
#include "drillplan/plan_workspace.h"

// What the practice window shows of the plan.
struct TNextDrills {
    bool planned = false;             // a plan is here
    bool enough = false;              // more drilling would not change the layout
    std::vector<std::string> drills;  // two key characters each, in drill order
};

// The drills a plan makes at once, as the drill takes them.
inline constexpr unsigned NEXT_DRILLS = 5;

class CNextDrills {
public:
    // Reads the workspace into ws; false when there is none.
    using TLoader = std::function<bool(TPlanWorkspace& ws)>;
    using TPlanner = std::function<TDrillPlan(const CTextSample&, const TPairSamples&, unsigned,
                                              const TPlanOptions&)>;
    // The workspace of the working folder (none without its Evolay.ini).
    static bool LoadWorkingFolder(TPlanWorkspace& ws);

    explicit CNextDrills(TLoader loader = LoadWorkingFolder, TPlanner planner = PlanDrills);
    // Waits for a plan in progress.
    ~CNextDrills();
    CNextDrills(const CNextDrills&) = delete;
    CNextDrills& operator=(const CNextDrills&) = delete;

    // Reads the workspace and starts a plan on a thread of its own; nothing
    // while a plan is in progress (again after one is done: the key-time
    // file may have changed).
    void Start();
    // Takes a finished plan; true when it brought one. A plan that failed
    // leaves nothing.
    bool Poll();
    // Waits for a plan in progress (tests and the end).
    void Wait();
    const TNextDrills& State() const { return mState; }

private:
    TLoader mLoader;
    TPlanner mPlanner;
    std::unique_ptr<TPlanWorkspace> mWorkspace;  // what the plan in progress reads
    std::future<TNextDrills> mPending;
    TNextDrills mState;
};
