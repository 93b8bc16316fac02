// The drill's pairs from the drill planner: the next few drills of the plan
// for the workspace in the working folder (its Evolay.ini and evaluation
// texts) and the table as measured so far. Without a workspace to plan for,
// or once the plan finds the layout settled, it offers nothing and the drill
// takes the least measured pairs.
//
// A plan takes a fraction of a second to seconds, so it is made on a thread of
// its own and never on the caller's (the window's): the plan of the next
// drills is started when the drills before it are handed out, counting them
// as taken. When the drill asks before a plan is done, it gets nothing just
// then (the drill takes one least measured pair) and asks again at the next.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corelib/str.h"
#include "drillplan/drill_planner.h"
#include "pairtable/pair_table.h"

struct TPlanWorkspace;

// What the last plan said, for the status line.
struct TPlanState {
    bool planned = false;  // a plan was made since the start or the last Restart
    bool enough = false;   // more drilling would no longer change the layout
    size_t measuredPairs = 0;
    double scoreSdPercent = 0;       // one sd of the best layout's score, in %
    double expectedLossPercent = 0;  // what a better layout may still save, in %
};

class CPlanSource {
public:
    using TPlanner = std::function<TDrillPlan(const CTextSample&, const TPairSamples&, unsigned,
                                              const TPlanOptions&)>;

    // table must outlive the source. The workspace is read at the first
    // Restart or Next, from dir ("" the working folder); problems go to
    // stderr. planner makes the plans (PlanDrills; tests give their own).
    CPlanSource(const CPairTable& table, str dir = "", uint64_t seed = 1,
                TPlanner planner = PlanDrills);
    // Waits for a plan in progress.
    ~CPlanSource();
    CPlanSource(const CPlanSource&) = delete;
    CPlanSource& operator=(const CPlanSource&) = delete;

    // The table was loaded or replaced: starts a plan of the next `batch`
    // drills from it as it stands now; a plan in progress is dropped when
    // done.
    void Restart(unsigned batch = 5);
    // The next `batch` drills of the plan, two key characters each, joined,
    // leaving out pairs the table lacks, and starts planning the drills after
    // them. Empty when there is no workspace, the layout is settled, or the
    // plan is not done yet.
    str Next(unsigned batch = 5);
    // Takes a plan that is done into the state (Next takes its drills);
    // the window calls it now and then, so that the status does not wait
    // for the next drill.
    void Poll();
    // Waits until a plan in progress is done (for tests and the end).
    void Wait();
    // Whether there is a workspace to plan for (reads it the first time).
    bool HasWorkspace();
    // Whether a plan is being made.
    bool Planning() const;

    // The last plan's status line (English; the window words its own from
    // State()); empty before the first.
    const std::string& Status() const { return mStatus; }
    const TPlanState& State() const { return mState; }
    bool Enough() const { return mState.enough; }

private:
    // Reads the workspace once; false when there is none.
    bool Load();
    void Start(std::vector<std::string> queued, unsigned batch);

    const CPairTable& mTable;
    str mDir;
    uint64_t mSeed;
    TPlanner mPlanner;
    bool mLoaded = false;
    std::unique_ptr<TPlanWorkspace> mWorkspace;  // null when it could not be read
    std::string mStatus;
    TPlanState mState;
    bool mStale = false;               // the plan in progress is of a table since replaced
    unsigned mSinceEnough = 0;         // Next calls since a plan said "enough"
    unsigned mBatch = 5;               // the drills of the plan in progress
    std::optional<TDrillPlan> mReady;  // done, its drills not yet taken
    // Declared last: destroyed (waited for) before the workspace it reads.
    std::future<TDrillPlan> mPending;
};
