#include "tapclock/plan_source.h"

#include <cstdio>

#include "corelib/channels.h"
#include "drillplan/plan_workspace.h"
#include "formlib/memo.h"
#include "keytime/pair_key.h"

CPlanSource::CPlanSource(const CPairTable& table, str dir, uint64_t seed)
    : mTable(table), mDir(std::move(dir)), mSeed(seed) {}

CPlanSource::~CPlanSource() = default;

str CPlanSource::Next(unsigned batch) {
    if (!mLoaded) {
        mLoaded = true;
        auto ws = std::make_unique<TPlanWorkspace>();
        if (LoadPlanWorkspace(mDir, *ws, stderr)) mWorkspace = std::move(ws);
    }
    if (!mWorkspace) return str();
    // The optimizer's table build reports its progress on the memo channel;
    // the drill has no use for it.
    TNullMemo quiet;
    const TMemoBinding binding(&quiet);
    TPlanOptions options;
    options.seed = mSeed++;
    const TDrillPlan plan = PlanDrills(mWorkspace->samples, mTable.Table(), batch, options);
    mStatus = PlanStatus(plan);
    mEnough = plan.enough;
    // Only pairs of the table's key list: samples of any other pair would
    // not be kept.
    str queue;
    for (const std::string& d : plan.drills)
        if (mTable.Table().count(
                PairKey(static_cast<unsigned char>(d[0]), static_cast<unsigned char>(d[1]))))
            queue += str(d.c_str());
    return queue;
}
