#include "tapclock/plan_source.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "drillplan/plan_workspace.h"
#include "tapclock/drill.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

class QuietView : public TDrillView {
public:
    void ShowInstruction(const str&) override {}
    void ShowMeasurement(const str&) override {}
    void ShowTarget(const str&) override {}
    void ShowElapsed(const str&) override {}
    void ResetTypingBox() override {}
    void StartDisplayTimer() override {}
    void StopDisplayTimer() override {}
    str FixedPair() const override { return str(); }
    bool AutoSaveChecked() const override { return false; }
};

// A table of every pair of the 33 keys, none measured.
void NewTable(CPairTable& table) {
    strs rows;
    rows.push_back("',.pyfgcrl/");
    rows.push_back("aoeuidhtns-");
    rows.push_back(";qjkxbmwvz\\");
    table.NewTableOf(rows, 5);
}

}  // namespace

// The drill takes its pairs from the plan for the workspace, in the plan's
// order, and the plan is the planner's for the table as it stands.
TEST(PlanSource, TheDrillTakesItsNextPairsFromThePlan) {
    testsupport::TScratchDir dir("plansource");
    testsupport::WriteFile(dir / "Evolay.ini",
                           "[Evolay]\r\nTapclock=save.log\r\nsample00=one.txt 100 1\r\n");
    testsupport::WriteFile(dir / "one.txt", "\xB1\xB2\t1000\r\n");
    CPairTable table;
    NewTable(table);

    TPlanWorkspace ws;
    ASSERT_TRUE(LoadPlanWorkspace(str(dir.Path().c_str()), ws, stderr));
    TPlanOptions options;
    options.seed = 1;
    str planned;
    for (const std::string& d : PlanDrills(ws.samples, table.Table(), 5, options).drills)
        planned += str(d.c_str());
    ASSERT_EQ(planned.size(), 10u);

    CPlanSource source(table, str(dir.Path().c_str()), 1);
    QuietView view;
    CDrill drill(table, view, [] {});
    drill.SetPairSource([&] { return source.Next(5); });
    source.Restart(5);
    source.Wait();
    drill.Start();
    EXPECT_EQ(drill.Current(), planned.substr(0, 2));
    EXPECT_EQ(drill.Next(), planned.substr(2, 2));
    EXPECT_EQ(drill.Queue(), planned.substr(2));
    EXPECT_NE(source.Status().find("pairs measured"), std::string::npos) << source.Status();
}

// A plan is made on a thread of its own: while it is not done the drill goes
// on with least measured pairs, one at a time, and takes the plan's drills as
// soon as it is; the next plan counts the drills handed out as taken.
TEST(PlanSource, TheDrillDoesNotWaitForAPlanInProgress) {
    testsupport::TScratchDir dir("plansource");
    testsupport::WriteFile(dir / "Evolay.ini",
                           "[Evolay]\r\nTapclock=save.log\r\nsample00=one.txt 100 1\r\n");
    testsupport::WriteFile(dir / "one.txt", "\xB1\xB2\t1000\r\n");
    CPairTable table;
    NewTable(table);
    std::promise<void> go;
    const std::shared_future<void> gate = go.get_future().share();
    std::mutex lock;
    std::vector<std::vector<std::string>> queuedOfEachPlan;
    CPlanSource source(
        table, str(dir.Path().c_str()), 1,
        [&](const CTextSample&, const TPairSamples&, unsigned, const TPlanOptions& options) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                queuedOfEachPlan.push_back(options.queued);
            }
            gate.wait();
            TDrillPlan plan;
            plan.drills = {"hh", "tt"};
            return plan;
        });
    QuietView view;
    CDrill drill(table, view, [] {});
    drill.SetPairSource([&] { return source.Next(5); });
    source.Restart(5);
    drill.Start();
    EXPECT_TRUE(source.Planning());
    EXPECT_TRUE(drill.Drilling());
    const str shown = drill.Next();  // the one pair queued: the preview
    EXPECT_EQ(drill.Queue(), shown);
    EXPECT_FALSE(source.State().planned);

    go.set_value();
    source.Wait();
    drill.Start();
    EXPECT_EQ(drill.Current(), shown);
    EXPECT_EQ(drill.Queue(), str("hhtt"));
    EXPECT_TRUE(source.State().planned);
    source.Wait();
    const std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(queuedOfEachPlan.size(), 2u);
    EXPECT_TRUE(queuedOfEachPlan[0].empty());
    EXPECT_EQ(queuedOfEachPlan[1], (std::vector<std::string>{"hh", "tt"}));
}

// Without a workspace to plan for, the drill takes the least measured pairs.
TEST(PlanSource, WithoutAWorkspaceTheDrillTakesTheLeastMeasured) {
    testsupport::TScratchDir dir("plansource");
    CPairTable table;
    NewTable(table);
    CPlanSource source(table, str(dir.Path().c_str()), 1);
    EXPECT_EQ(source.Next(5), str());
    QuietView view;
    CDrill drill(table, view, [] {});
    drill.SetPairSource([&] { return source.Next(5); });
    drill.Start();
    EXPECT_TRUE(drill.Drilling());
    EXPECT_EQ(drill.Current().size(), 2u);
}
