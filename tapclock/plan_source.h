// The drill's pairs from the drill planner: when the drill's queue runs
// short, the next few drills of the plan for the workspace in the working
// folder (its Evolay.ini and evaluation texts) and the table as measured so
// far. Without a workspace to plan for, or once the plan finds the layout
// settled, it offers nothing and the drill takes the least measured pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corelib/str.h"
#include "drillplan/drill_planner.h"
#include "pairtable/pair_table.h"

struct TPlanWorkspace;

class CPlanSource {
public:
    // table must outlive the source. The workspace is read at the first
    // plan, from dir ("" the working folder); problems go to stderr.
    CPlanSource(const CPairTable& table, str dir = "", uint64_t seed = 1);
    ~CPlanSource();

    // The next `batch` drills of the plan, two key characters each, joined,
    // leaving out pairs the table lacks; empty when there is no workspace or
    // the layout is settled.
    str Next(unsigned batch = 5);
    // The last plan's status line (how well the best layout's score is known,
    // or that more drilling would not change it); empty before the first.
    const std::string& Status() const { return mStatus; }
    bool Enough() const { return mEnough; }

private:
    const CPairTable& mTable;
    str mDir;
    uint64_t mSeed;
    bool mLoaded = false;
    std::unique_ptr<TPlanWorkspace> mWorkspace;  // null when it could not be read
    std::string mStatus;
    bool mEnough = false;
};
