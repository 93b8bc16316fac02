#include "kanadojo/next_drills.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The plan is made off the caller's thread with the drill's own seed and
// number of drills; without a workspace nothing is planned.
TEST(NextDrills, PlansOffTheCallersThreadOnlyWithAWorkspace) {
    std::thread::id plannedOn;
    TPlanOptions seen;
    unsigned seenN = 0;
    const auto planner = [&](const CTextSample&, const TPairSamples&, unsigned n,
                             const TPlanOptions& o) {
        plannedOn = std::this_thread::get_id();
        seen = o;
        seenN = n;
        TDrillPlan plan;
        plan.drills = {"ao", "t,"};
        return plan;
    };
    CNextDrills none([](TPlanWorkspace&) { return false; }, planner);
    none.Start();
    none.Wait();
    EXPECT_FALSE(none.Poll());
    EXPECT_FALSE(none.State().planned);

    CNextDrills next([](TPlanWorkspace&) { return true; }, planner);
    next.Start();
    next.Wait();
    ASSERT_TRUE(next.Poll());
    EXPECT_NE(plannedOn, std::this_thread::get_id());
    EXPECT_EQ(seen.seed, 1u);
    EXPECT_EQ(seenN, NEXT_DRILLS);
    EXPECT_TRUE(next.State().planned);
    EXPECT_EQ(next.State().drills, (std::vector<std::string>{"ao", "t,"}));
    EXPECT_FALSE(next.Poll());  // taken

    // A planner that fails leaves nothing planned.
    CNextDrills failing([](TPlanWorkspace&) { return true; },
                        [](const CTextSample&, const TPairSamples&, unsigned,
                           const TPlanOptions&) -> TDrillPlan { throw std::runtime_error("x"); });
    failing.Start();
    failing.Wait();
    EXPECT_TRUE(failing.Poll());
    EXPECT_FALSE(failing.State().planned);
}

}  // namespace
