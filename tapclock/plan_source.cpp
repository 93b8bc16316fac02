#include "tapclock/plan_source.h"

#include <cstdio>
#include <exception>

#include "corelib/channels.h"
#include "drillplan/plan_workspace.h"
#include "formlib/memo.h"
#include "keytime/pair_key.h"

namespace {

bool Ready(const std::future<TDrillPlan>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

CPlanSource::CPlanSource(const CPairTable& table, str dir, uint64_t seed, TPlanner planner)
    : mTable(table), mDir(std::move(dir)), mSeed(seed), mPlanner(std::move(planner)) {}

CPlanSource::~CPlanSource() { Wait(); }

bool CPlanSource::Load() {
    if (!mLoaded) {
        mLoaded = true;
        // Reading the settings reports the evaluation texts on the memo
        // channel; the drill has no use for that.
        TNullMemo quiet;
        const TMemoBinding binding(&quiet);
        auto ws = std::make_unique<TPlanWorkspace>();
        if (LoadPlanWorkspace(mDir, *ws, stderr)) mWorkspace = std::move(ws);
    }
    return mWorkspace != nullptr;
}

void CPlanSource::Start(std::vector<std::string> queued, unsigned batch) {
    mBatch = batch;
    TPlanOptions options;
    options.seed = mSeed++;
    options.queued = std::move(queued);
    // The plan works on copies of what may change meanwhile: the table. The
    // evaluation texts stay as read. The planner prints nothing on the memo
    // channel, which belongs to the caller's thread.
    const CTextSample* samples = &mWorkspace->samples;
    mPending = std::async(
        std::launch::async,
        [planner = mPlanner, samples, table = TPairSamples(mTable.Table()), batch,
         options = std::move(options)] { return planner(*samples, table, batch, options); });
}

void CPlanSource::Restart(unsigned batch) {
    if (!Load()) return;
    mState = TPlanState();
    mStatus.clear();
    mSinceEnough = 0;
    mReady.reset();
    mBatch = batch;
    if (mPending.valid() && !Ready(mPending)) {
        mStale = true;
        return;
    }
    if (mPending.valid()) {
        try {
            mPending.get();
        } catch (const std::exception&) {
            // A plan of the table before is of no use, nor its failure.
        }
    }
    mStale = false;
    Start({}, batch);
}

void CPlanSource::Poll() {
    if (!mPending.valid() || !Ready(mPending)) return;
    TDrillPlan plan;
    try {
        plan = mPending.get();
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "Tapclock: the drill plan failed (%s); the least measured pairs come first "
                     "meanwhile\n",
                     e.what());
        return;
    }
    if (mStale) {
        mStale = false;
        Start({}, mBatch);
        return;
    }
    mStatus = PlanStatus(plan);
    mState.planned = true;
    mState.enough = plan.enough;
    mState.measuredPairs = plan.measuredPairs;
    mState.scoreSdPercent = plan.scoreSdPercent;
    mState.expectedLossPercent = plan.expectedLossPercent;
    mReady = std::move(plan);
}

bool CPlanSource::HasWorkspace() { return Load(); }

str CPlanSource::Next(unsigned batch) {
    if (!Load()) return str();
    Poll();
    if (!mReady) {
        // No plan in progress: the first call without a Restart, or a while
        // after "enough", the table having grown since.
        if (!mPending.valid() && (!mState.enough || ++mSinceEnough >= batch)) Start({}, batch);
        return str();
    }
    const TDrillPlan plan = std::move(*mReady);
    mReady.reset();
    if (plan.enough) {
        mSinceEnough = 0;
        return str();
    }
    // Only pairs of the table's key list: samples of any other pair would
    // not be kept.
    str queue;
    std::vector<std::string> queued;
    for (const std::string& d : plan.drills) {
        if (!mTable.Table().count(
                PairKey(static_cast<unsigned char>(d[0]), static_cast<unsigned char>(d[1]))))
            continue;
        queue += str(d.c_str());
        queued.push_back(d);
    }
    Start(std::move(queued), batch);
    return queue;
}

void CPlanSource::Wait() {
    if (mPending.valid()) mPending.wait();
}

bool CPlanSource::Planning() const { return mPending.valid() && !Ready(mPending); }
