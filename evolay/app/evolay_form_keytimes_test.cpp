// The window's logic without Qt: a run is refused with the error box when the
// workspace gives no key times, and allowed once it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "evolay/app/evolay_form.h"
#include "formlib/memo.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/workspace.h"

namespace {

// Answers every dialog by cancelling or declining and keeps the plain text of each error box, so
// the test can count the refusals.
class TErrorBoxes : public TWindowPrompts {
public:
    bool Execute(TFileDialog&, bool) override { return false; }
    bool InputQuery(const str&, const str&, str&) override { return false; }
    void ShowError(const TUiText& message) override { errors.push_back(message.Plain()); }
    TSaveChoice AskSaveChanges(const TUiText&) override { return TSaveChoice::Cancel; }
    bool Confirm(const TUiText&) override { return false; }
    std::vector<std::string> errors;
};

TEST(EvolayFormLogic, ARunWithoutKeyTimesIsRefusedWithTheErrorBox) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                      {"sample00=sample1.txt 12 1"});
    // Without keytime.log the workspace loads no key times, which is what makes the form refuse
    // the search.
    std::filesystem::remove("keytime.log");
    testsupport::TMemoCapture memo;
    TErrorBoxes prompts;
    CWindowDriver driver;
    driver.SetSnapshotFolder(ws / "snaps");
    TEvolayForm form(driver, prompts);
    form.Show(1);
    // Action 0 tries Run and action 1 tries Step; both must leave the Power at 0.
    for (int action = 0; action < 2; ++action) {
        if (action == 0)
            form.Run().RunCommand();
        else
            form.Run().StepCommand();
        EXPECT_EQ(form.Run().Position(), 0);
    }
    // One NO_KEY_TIMES box for each refused action, two in all.
    EXPECT_EQ(prompts.errors, std::vector<std::string>(2, NO_KEY_TIMES));
    EXPECT_NE(memo.RawText().find("no key times were loaded"), std::string::npos);

    // With a key-time file a new run may start.
    testsupport::WriteFile("keytime.log", "ao 2 300\r\n");
    // A new run is started once the key-time file exists.
    driver.Start(2);
    form.Run().RunCommand();
    // The Power moves to 1, and no third error box appears.
    EXPECT_EQ(form.Run().Position(), 1);
    // Power back to 0 so the search does not go on.
    form.Run().SetPosition(0);
    EXPECT_EQ(prompts.errors.size(), 2u);
}

}  // namespace
