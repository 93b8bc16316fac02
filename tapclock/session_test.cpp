#include "tapclock/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "corelib/channels.h"
#include "formlib/clock.h"
#include "formlib/dialogs.h"
#include "formlib/memo.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class QuietView : public TDrillView {
public:
    void ShowInstruction(const str&) override {}
    void ShowMeasurement(const str&) override {}
    void ShowTarget(const str& text) override { target = text; }
    void ShowElapsed(const str&) override {}
    void ResetTypingBox() override {}
    void StartDisplayTimer() override {}
    void StopDisplayTimer() override {}
    str FixedPair() const override { return ""; }
    bool AutoSaveChecked() const override { return autoSave; }
    str target;
    bool autoSave = false;
};

std::string gMessages;
void CollectMessage(const AnsiString& text) { gMessages += text.Std() + "\n"; }

// Runs in a scratch working folder, since the program uses fixed file names
// there; the memo channel and the message box are captured.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        gMessages.clear();
        mOldHandler = SetMessageHandler(CollectMessage);
    }
    void TearDown() override { SetMessageHandler(mOldHandler); }
    static void Write(const char* name, const std::string& bytes) {
        testsupport::WriteFile(name, bytes);
    }
    static std::string Read(const char* name) { return testsupport::ReadFile(name); }
    std::string Memo() const { return mMemo.RawText(); }
    // Types the drill's whole target (a completed drill: three samples).
    void CompleteDrill() {
        const str keys = mSession.Drill().Target();
        for (char c : keys) {
            mClock.Advance(25);
            mSession.Drill().Keystroke(str(1, c));
        }
    }

    testsupport::TScratchDir mDir;
    testsupport::TWorkingDir mInDir{mDir.Path()};
    testsupport::TMemoCapture mMemo;
    TMessageHandler mOldHandler = nullptr;
    TFakeClock mClock{1000};
    TScopedClock mUseClock{mClock};
    QuietView mView;
    CTapclockSession mSession{mView};
};

TEST_F(SessionTest, AFirstStartDrillsTheKeyListAndNamesTheMissingTable) {
    Write("AllKey.txt", "ab\r\n");
    mSession.Show();
    EXPECT_EQ(mSession.Table().Table().size(), 4u);
    EXPECT_EQ(Memo(), "cannot read save.log in " + mDir.Path() +
                          ": No such file or directory (starting from an unmeasured table)\r\n");
    mSession.Drill().Start();
    EXPECT_TRUE(mSession.Drill().Drilling());
}

TEST_F(SessionTest, AnExistingTableReplacesTheKeyListPairs) {
    Write("AllKey.txt", "ab\r\n");
    Write("save.log", "xy 2 300\r\n");
    mSession.Show();
    EXPECT_EQ(Memo(), "");
    EXPECT_EQ(mSession.Table().Table().size(), 1u);
    EXPECT_EQ(mSession.Table().PairRecord('x', 'y').total, 300u);
}

TEST_F(SessionTest, NoKeyListAndNoTableAreBothNamedAndTheDrillStaysIdle) {
    mSession.Show();
    const std::string where = " in " + mDir.Path() + ": No such file or directory";
    EXPECT_EQ(Memo(), "cannot read AllKey.txt" + where + " (no keys to drill)\r\n" +
                          "cannot read save.log" + where +
                          " (starting from an unmeasured table)\r\n");
    mSession.Drill().Start();
    EXPECT_FALSE(mSession.Drill().Drilling());
}

TEST_F(SessionTest, UnsavedSamplesAreCountedUntilSavedOrReplaced) {
    Write("AllKey.txt", "ab\r\n");
    mSession.Show();
    mSession.Drill().Start();
    CompleteDrill();
    EXPECT_EQ(mSession.Unsaved(), 3u);

    ASSERT_TRUE(mSession.Save());
    EXPECT_EQ(mSession.Unsaved(), 0u);
    EXPECT_NE(Memo().find("filled 1 / 4 (nmin=3)\r\nsave\r\n"), std::string::npos);
    EXPECT_NE(Read("save.log").find(" 3 75\r\n"), std::string::npos);

    CompleteDrill();
    EXPECT_EQ(mSession.Unsaved(), 3u);
    mSession.Open();  // back to the saved table
    EXPECT_EQ(mSession.Unsaved(), 0u);
    CompleteDrill();
    mSession.New();
    EXPECT_EQ(mSession.Unsaved(), 0u);
    EXPECT_EQ(mSession.Table().Coverage().filled, 0);
}

TEST_F(SessionTest, AFailedSaveIsShownAndKeepsTheSamplesUnsaved) {
    Write("AllKey.txt", "ab\r\n");
    mSession.Show();
    mSession.Drill().Start();
    CompleteDrill();
    fs::create_directory("save.log");  // cannot be replaced by a file
    EXPECT_FALSE(mSession.Save());
    EXPECT_NE(gMessages.find("save.log"), std::string::npos);
    EXPECT_EQ(mSession.Unsaved(), 3u);
    EXPECT_EQ(Memo().find("save\r\n"), std::string::npos);

    // An automatic save that fails is shown too, and the drill goes on.
    mView.autoSave = true;
    gMessages.clear();
    for (int i = 0; i < 5; ++i) CompleteDrill();
    EXPECT_NE(gMessages.find("save.log"), std::string::npos);
    EXPECT_TRUE(mSession.Drill().Drilling());
    EXPECT_EQ(mSession.Unsaved(), 18u);
}

TEST_F(SessionTest, AutoSaveWritesTheFileAfterTheFifthDrill) {
    Write("AllKey.txt", "ab\r\n");
    mSession.Show();
    mView.autoSave = true;
    mSession.Drill().Start();
    for (int i = 0; i < 4; ++i) CompleteDrill();
    EXPECT_FALSE(fs::exists("save.log"));
    CompleteDrill();
    EXPECT_EQ(mSession.Unsaved(), 0u);
    std::istringstream lines(Read("save.log"));
    uint64_t samples = 0;
    for (std::string pair, count, total; lines >> pair >> count >> total;)
        samples += std::stoull(count);
    EXPECT_EQ(samples, 15u);
}

TEST_F(SessionTest, TestWritesEightyFactorialAsAPowerOfTen) {
    // The debugger channel writes to standard error.
    testing::internal::CaptureStderr();
    mSession.Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "80! = 10^119\n");
}

}  // namespace
