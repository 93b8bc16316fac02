#include "tapclock/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "corelib/scripted_prompts.h"
#include "formlib/clock.h"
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

// Runs in a scratch working folder, since the program uses fixed file names
// there; the memo channel is captured and the dialogs are answered from a
// script.
class SessionTest : public ::testing::Test {
protected:
    static void Write(const char* name, const std::string& bytes) {
        testsupport::WriteFile(name, bytes);
    }
    static std::string Read(const char* name) { return testsupport::ReadFile(name); }
    // The bytes a save of the table writes now.
    std::string Saved() {
        std::string all;
        for (const str& line : mSession.Table().TableLines()) all += line + "\r\n";
        return all;
    }
    std::string Memo() const { return mMemo.RawText(); }
    std::string Errors() const {
        std::string all;
        for (const std::string& e : mPrompts.errors) all += e + "\n";
        return all;
    }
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
    TFakeClock mClock{1000};
    TScopedClock mUseClock{mClock};
    QuietView mView;
    TScriptedPrompts mPrompts;
    CTapclockSession mSession{mView, mPrompts};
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
    EXPECT_NE(Errors().find("save.log"), std::string::npos);
    EXPECT_EQ(mSession.Unsaved(), 3u);
    EXPECT_EQ(Memo().find("save\r\n"), std::string::npos);

    // An automatic save that fails is shown too, once, and the drill goes
    // on; the problem stays for the status until a save succeeds.
    mView.autoSave = true;
    mPrompts.errors.clear();
    for (int i = 0; i < 5; ++i) CompleteDrill();
    ASSERT_EQ(mPrompts.errors.size(), 1u);
    EXPECT_NE(Errors().find("save.log"), std::string::npos);
    EXPECT_TRUE(mPrompts.asked.empty()) << "an automatic save opens no dialog";
    EXPECT_TRUE(mSession.Drill().Drilling());
    EXPECT_EQ(mSession.Unsaved(), 18u);
    EXPECT_EQ(mSession.AutoSaveProblem().Plain(), mPrompts.errors[0]);
    for (int i = 0; i < 10; ++i) CompleteDrill();
    EXPECT_EQ(mPrompts.errors.size(), 1u) << Errors();
    EXPECT_FALSE(mSession.AutoSaveProblem().empty());
    // A Ctrl+S still says it, every time.
    EXPECT_FALSE(mSession.Save());
    EXPECT_EQ(mPrompts.errors.size(), 2u);
    EXPECT_TRUE(mSession.SaveAs("other.log"));
    EXPECT_TRUE(mSession.AutoSaveProblem().empty());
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

// Tests of the files the drill refuses to read or to write over follow.

const std::string FREQUENCY_FILE = "\xAE\xB3\t31775\r\n\xC3\xB2\t30050\r\n";  // not key times
const std::string TABLE = "ab 2 300\r\nba 1 90\r\n";

// Open of a file that is not a key-time table: an error naming the file and
// what is wrong, and the table, its file, the unsaved samples and the file
// on disk all as they were; a Save afterwards writes the table file, never
// the refused one.
TEST_F(SessionTest, OpenRefusesWhatIsNotAKeyTimeFileAndChangesNothing) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;  // written unless the case makes a folder or nothing
        const char* why;    // in the error
    };
    const std::vector<Case> cases = {
        {"frequency file", "freq02_foldfix.txt", FREQUENCY_FILE, "line 1 is not two keys"},
        {"a bad line after good ones", "mixed.log", "ab 1 2\r\nhello\r\n", "line 2 is not"},
        {"binary", "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a key-time"},
        {"missing", "nosuch.log", "", "No such file"},
        {"folder", "folder.log", "", "Is a directory"},
    };
    Write("AllKey.txt", "ab\r\n");
    Write("save.log", TABLE);
    mSession.Show();
    mSession.Drill().Start();
    CompleteDrill();
    const std::string table = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "folder") {
            fs::create_directory(c.file);
        } else if (std::string(c.name) != "missing") {
            Write(c.file, c.bytes);
        }
        mPrompts.errors.clear();
        EXPECT_FALSE(mSession.Open(c.file));
        ASSERT_EQ(mPrompts.errors.size(), 1u);
        EXPECT_NE(mPrompts.errors[0].find(c.file), std::string::npos) << mPrompts.errors[0];
        EXPECT_NE(mPrompts.errors[0].find(c.why), std::string::npos) << mPrompts.errors[0];
        EXPECT_EQ(mSession.TableFile(), "save.log");
        EXPECT_EQ(Saved(), table);
        EXPECT_EQ(mSession.Unsaved(), 3u);
        if (std::string(c.name) != "missing" && std::string(c.name) != "folder") {
            EXPECT_EQ(Read(c.file), c.bytes);
        }

        // The same through the menu command and its dialog.
        mPrompts.files.push_back({true, c.file});
        mPrompts.saveChoices.push_back(TSaveChoice::Discard);
        mSession.OpenCommand();
        EXPECT_EQ(mSession.Unsaved(), 3u);
        EXPECT_EQ(mSession.TableFile(), "save.log");
    }
    ASSERT_TRUE(mSession.Save());
    EXPECT_EQ(Read("freq02_foldfix.txt"), FREQUENCY_FILE);
    EXPECT_EQ(Read("save.log"), table);
}

// A save.log that is not a key-time table is named on start and never
// written over: not by Save, not by the automatic save; Ctrl+S offers Save
// As instead.
TEST_F(SessionTest, ATableFileThatIsNotKeyTimesIsNeverWrittenOver) {
    Write("AllKey.txt", "ab\r\n");
    Write("save.log", FREQUENCY_FILE);
    mSession.Show();
    EXPECT_NE(Memo().find("save.log in " + mDir.Path() + " is not a key-time file (line 1)"),
              std::string::npos)
        << Memo();
    EXPECT_EQ(mSession.Table().Table().size(), 4u);  // the unmeasured table of the key list
    mView.autoSave = true;
    mSession.Drill().Start();
    for (int i = 0; i < 5; ++i) CompleteDrill();
    EXPECT_FALSE(mSession.Save());
    EXPECT_EQ(Read("save.log"), FREQUENCY_FILE);
    EXPECT_NE(Errors().find("not a key-time file"), std::string::npos) << Errors();
    EXPECT_EQ(mSession.Unsaved(), 15u);

    // Ctrl+S: the error, then the save dialog; cancelled, nothing is written.
    EXPECT_FALSE(mSession.SaveCommand());
    ASSERT_EQ(mPrompts.asked.size(), 1u);
    EXPECT_TRUE(mPrompts.asked[0].save);
    EXPECT_EQ(Read("save.log"), FREQUENCY_FILE);
    // Save As onto the same file is refused too; onto a new name it writes.
    EXPECT_FALSE(mSession.SaveAs("save.log"));
    EXPECT_EQ(Read("save.log"), FREQUENCY_FILE);
    mPrompts.files.push_back({true, "mine.log"});
    EXPECT_TRUE(mSession.SaveCommand());
    EXPECT_EQ(Read("mine.log"), Saved());
    EXPECT_EQ(mSession.Unsaved(), 0u);
    EXPECT_EQ(mSession.TableFile(), "mine.log");
    EXPECT_EQ(Read("save.log"), FREQUENCY_FILE);
}

// A table file changed on disk since it was loaded (another drill, an
// editor) is not replaced; one saved by this session may be saved again.
TEST_F(SessionTest, SaveLeavesATableFileChangedOnDiskAsItIs) {
    Write("AllKey.txt", "ab\r\n");
    Write("save.log", TABLE);
    mSession.Show();
    mSession.Drill().Start();
    CompleteDrill();
    ASSERT_TRUE(mSession.Save());
    CompleteDrill();
    ASSERT_TRUE(mSession.Save());  // its own file, unchanged since

    const std::string theirs = "ab 9 900\r\n";
    Write("save.log", theirs);
    CompleteDrill();
    mPrompts.errors.clear();
    EXPECT_FALSE(mSession.Save());
    EXPECT_EQ(Read("save.log"), theirs);
    EXPECT_NE(Errors().find("\"save.log\" was changed on disk"), std::string::npos) << Errors();
    // Save As may replace a key-time file the user chose.
    EXPECT_TRUE(mSession.SaveAs("save.log"));
    EXPECT_EQ(Read("save.log"), Saved());

    // A table file that appeared on disk after a start without one is kept too.
    fs::remove("save.log");
    mSession.Show();
    Write("save.log", theirs);
    CompleteDrill();
    EXPECT_FALSE(mSession.Save());
    EXPECT_EQ(Read("save.log"), theirs);
}

// Closing, New and Open ask Save / Discard / Cancel when samples are not
// saved, and each answer does what it says.
TEST_F(SessionTest, UnsavedSamplesAskSaveDiscardOrCancel) {
    struct Case {
        TSaveChoice answer;
        bool mayGoOn;
        bool saved;
    };
    Write("AllKey.txt", "ab\r\n");
    for (const Case& c :
         {Case{TSaveChoice::Cancel, false, false}, Case{TSaveChoice::Discard, true, false},
          Case{TSaveChoice::Save, true, true}}) {
        fs::remove("save.log");
        mSession.Show();
        mSession.Drill().Start();
        EXPECT_TRUE(mSession.MayDropUnsaved());  // nothing measured: no question
        EXPECT_TRUE(mPrompts.saveQuestions.empty());
        CompleteDrill();
        mPrompts.saveChoices.push_back(c.answer);
        EXPECT_EQ(mSession.MayDropUnsaved(), c.mayGoOn);
        ASSERT_EQ(mPrompts.saveQuestions.size(), 1u);
        EXPECT_EQ(mPrompts.saveQuestions[0],
                  "3 measured samples are not saved in save.log.\nSave them before they are "
                  "dropped?");
        EXPECT_EQ(fs::exists("save.log"), c.saved);
        EXPECT_EQ(mSession.Unsaved(), c.saved ? 0u : 3u);
        mPrompts.saveQuestions.clear();
    }
    // New with Cancel keeps the samples; with Discard drops them.
    CompleteDrill();
    mPrompts.saveChoices = {TSaveChoice::Cancel, TSaveChoice::Discard};
    mSession.NewCommand();
    EXPECT_EQ(mSession.Unsaved(), 3u);
    mSession.NewCommand();
    EXPECT_EQ(mSession.Unsaved(), 0u);
    EXPECT_EQ(mSession.Table().Coverage().filled, 0);
}

TEST_F(SessionTest, TestWritesEightyFactorialAsAPowerOfTen) {
    // The debugger channel writes to standard error.
    testing::internal::CaptureStderr();
    const str shown = mSession.Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "80! = 10^119\n");
    EXPECT_EQ(shown, "80! = 10^119");  // what the window shows
}

}  // namespace

// In a workspace the drill follows the plan, made from the table as loaded;
// the status phase says what the order is. Fewest samples first is a choice,
// and without a workspace the only order.
TEST_F(SessionTest, TheOrderIsThePlanInAWorkspaceAndFewestFirstOnRequest) {
    Write("AllKey.txt", "aoeu\r\n");
    mSession.Show();
    EXPECT_EQ(mSession.PlanPhase(), CTapclockSession::TPlanPhase::NoWorkspace);

    Write("Evolay.ini", "[Evolay]\r\nTapclock=save.log\r\nsample00=one.txt 100 1\r\n");
    Write("one.txt", "\xB1\xB2\t1000\r\n");
    CTapclockSession session(mView, mPrompts);
    session.Show();
    session.Plan().Wait();
    EXPECT_EQ(session.PlanPhase(), CTapclockSession::TPlanPhase::Known);
    EXPECT_GT(session.PlanState().scoreSdPercent, 0);
    EXPECT_EQ(session.PlanState().measuredPairs, 0u);
    session.Drill().Start();
    EXPECT_TRUE(session.Drill().Drilling());
    // The plan's five drills are queued behind the first (less the pairs of
    // keys the key list lacks).
    EXPECT_FALSE(session.Drill().Queue().empty());

    session.SetFewestFirst(true);
    EXPECT_EQ(session.PlanPhase(), CTapclockSession::TPlanPhase::FewestFirst);
    // Back to the plan: planned afresh from the table as it is (a plan still
    // in progress from before is dropped when done).
    session.SetFewestFirst(false);
    CTapclockSession::TPlanPhase phase = session.PlanPhase();
    EXPECT_EQ(phase, CTapclockSession::TPlanPhase::Planning);
    for (int i = 0; i < 2 && phase == CTapclockSession::TPlanPhase::Planning; ++i) {
        session.Plan().Wait();
        phase = session.PlanPhase();
    }
    EXPECT_EQ(phase, CTapclockSession::TPlanPhase::Known);
}
