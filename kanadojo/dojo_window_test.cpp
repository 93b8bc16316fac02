#include "kanadojo/dojo_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "corelib/scripted_prompts.h"
#include "kanadojo/dojo_test_files.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The practice window's logic on the test files, with scripted answers.
class DojoWindowTest : public StartedDojoTest {
protected:
    void TypeLine(uint32_t startMs) {
        uint32_t clock = startMs;
        while (!mDojo.Line().Finished())
            for (char k : mDojo.Line().NextKeys()) mWindow.Key(k, clock += 100);
    }

    TScriptedPrompts mPrompts;
    CDojoWindow mWindow{mDojo, mPrompts};
};

// Closing asks only while keys typed since the last save are in no file:
// Cancel keeps the window and the files, Discard closes without writing,
// Save writes the unfinished line and closes.
TEST_F(DojoWindowTest, ClosingWithUnsavedPracticeAsksSaveDiscardOrCancel) {
    EXPECT_TRUE(mWindow.MayClose());  // nothing typed: no question
    TypeLine(1000);
    mWindow.Advance();  // the line's end saves
    EXPECT_TRUE(mWindow.MayClose());
    EXPECT_TRUE(mPrompts.saveQuestions.empty());
    const std::string log = ReadFile(PRACTICE_LOG_FILE);
    const std::string sessions = ReadFile(SESSIONS_FILE);

    mWindow.Key('a', 5000);
    mWindow.Key('o', 5100);
    const struct {
        TSaveChoice answer;
        bool closes, saved;
    } cases[] = {{TSaveChoice::Cancel, false, false},
                 {TSaveChoice::Discard, true, false},
                 {TSaveChoice::Save, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        mPrompts = TScriptedPrompts();
        mPrompts.saveChoices = {c.answer};
        EXPECT_EQ(mWindow.MayClose(), c.closes);
        ASSERT_EQ(mPrompts.saveQuestions.size(), 1u);
        EXPECT_NE(mPrompts.saveQuestions[0].find("practice.log"), std::string::npos);
        EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE) != log, c.saved);
        EXPECT_EQ(ReadFile(SESSIONS_FILE) != sessions, c.saved);
        EXPECT_TRUE(mPrompts.errors.empty());
    }
    EXPECT_NE(ReadFile(PRACTICE_LOG_FILE).find("ao 2 200"), std::string::npos);
    mPrompts = TScriptedPrompts();
    EXPECT_TRUE(mWindow.MayClose());  // saved: no question any more
    EXPECT_TRUE(mPrompts.saveQuestions.empty());
}

// A save that fails (a file changed on disk, a folder in a file's place)
// says so, keeps the window open and leaves every file as it was; a window
// closing on its own (a signal) asks nothing.
TEST_F(DojoWindowTest, AFailedSaveKeepsTheWindowOpenAndTheFilesIntact) {
    TypeLine(1000);
    mWindow.Advance();
    mWindow.Key('a', 5000);
    const std::string theirs = ReadFile(PRACTICE_LOG_FILE) + "zz 1 1\r\n";
    WriteFile(PRACTICE_LOG_FILE, theirs);
    const std::string sessions = ReadFile(SESSIONS_FILE);
    mWindow.Key('o', 5100);
    mPrompts.saveChoices = {TSaveChoice::Save};
    EXPECT_FALSE(mWindow.MayClose());
    ASSERT_EQ(mPrompts.errors.size(), 1u);
    EXPECT_NE(mPrompts.errors[0].find("\"practice.log\" changed on disk"), std::string::npos)
        << mPrompts.errors[0];
    EXPECT_NE(mPrompts.errors[0].find("the files are as they were"), std::string::npos);
    EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), theirs);
    EXPECT_EQ(ReadFile(SESSIONS_FILE), sessions);
    EXPECT_FALSE(mWindow.Save());
    EXPECT_EQ(mPrompts.errors.size(), 2u);

    // The line's end cannot save either: the line counts, the error is shown.
    TypeLine(6000);
    mWindow.Advance();
    EXPECT_EQ(mDojo.LastLine().kana, 4u);
    EXPECT_EQ(mPrompts.errors.size(), 3u);
    EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), theirs);

    std::filesystem::remove(PRACTICE_LOG_FILE);
    std::filesystem::create_directory(PRACTICE_LOG_FILE);
    mPrompts = TScriptedPrompts();
    mPrompts.saveChoices = {TSaveChoice::Save};
    EXPECT_FALSE(mWindow.MayClose());
    ASSERT_EQ(mPrompts.errors.size(), 1u);
    EXPECT_NE(mPrompts.errors[0].find("practice.log"), std::string::npos) << mPrompts.errors[0];
    EXPECT_EQ(ReadFile(SESSIONS_FILE), sessions);

    mPrompts = TScriptedPrompts();
    mPrompts.closing = true;
    EXPECT_TRUE(mWindow.MayClose());
    EXPECT_TRUE(mPrompts.saveQuestions.empty());
}

// File > Open asks about unsaved practice first, then for a layout and a
// text (showing the pair in use); a pair that cannot be read is named and
// asked again; a cancelled dialog leaves the practice as it was. Recent
// files take a layout as the layout and anything else as the text.
TEST_F(DojoWindowTest, OpenAndRecentFilesPractiseAnotherPair) {
    WriteFile("other.txt", "\xB2\xB6\r\n");  // ｲｶ
    WriteFile("latin.txt", "no kana here\r\n");
    WriteFile("best2.txt", ReadFile("best.txt"));
    mWindow.SetMode(TPracticeMode::Lesson);
    mWindow.Key('a', 1000);
    mPrompts.saveChoices = {TSaveChoice::Cancel};
    EXPECT_FALSE(mWindow.OpenCommand(0));
    EXPECT_TRUE(mPrompts.asked.empty());  // no dialog after Cancel

    mPrompts = TScriptedPrompts();
    mPrompts.saveChoices = {TSaveChoice::Discard};
    mPrompts.files = {{true, "best.txt"}, {true, "latin.txt"}, {true, "best.txt"}};
    EXPECT_FALSE(mWindow.OpenCommand(0));  // the second text dialog is cancelled
    ASSERT_EQ(mPrompts.asked.size(), 4u);
    EXPECT_EQ(mPrompts.asked[0].fileName, AbsolutePath("best.txt"));
    EXPECT_EQ(mPrompts.asked[1].fileName, AbsolutePath("text.txt"));
    ASSERT_EQ(mPrompts.errors.size(), 1u);
    EXPECT_NE(mPrompts.errors[0].find("latin.txt: holds no kana"), std::string::npos);
    EXPECT_EQ(mDojo.TextPath(), "text.txt");  // as it was

    mPrompts = TScriptedPrompts();
    mPrompts.saveChoices = {TSaveChoice::Discard};
    mPrompts.files = {{true, "best2.txt"}, {true, "other.txt"}};
    EXPECT_TRUE(mWindow.OpenCommand(0));
    EXPECT_EQ(mDojo.LayoutPath(), "best2.txt");
    EXPECT_EQ(Joined(mDojo.Line().Target()).substr(0, 6), "いか");
    EXPECT_EQ(mDojo.Mode(), TPracticeMode::Lesson);  // the mode stays
    EXPECT_FALSE(mDojo.Unsaved());

    mPrompts = TScriptedPrompts();
    EXPECT_TRUE(mWindow.OpenRecent("text.txt", 0));
    EXPECT_EQ(mDojo.LayoutPath(), "best2.txt");
    EXPECT_EQ(mDojo.TextPath(), "text.txt");
    EXPECT_TRUE(mWindow.OpenRecent("best.txt", 0));
    EXPECT_EQ(mDojo.LayoutPath(), "best.txt");
    EXPECT_EQ(mDojo.TextPath(), "text.txt");
    EXPECT_FALSE(mWindow.OpenRecent("latin.txt", 0));
    EXPECT_FALSE(mWindow.OpenRecent("gone.txt", 0));
    EXPECT_EQ(mPrompts.errors.size(), 2u);
    EXPECT_EQ(mDojo.TextPath(), "text.txt");
    EXPECT_TRUE(mPrompts.saveQuestions.empty());  // nothing typed since the last open
}

// Started without files, the dialogs begin in the working folder, or show
// the pair chosen last while its files exist.
TEST(PracticeDialogs, BeginInTheFolderOrShowTheLastPair) {
    testsupport::TScratchDir dir("kanadojo_dialogs");
    testsupport::TWorkingDir enter(dir.Path());
    WriteFile("layout.vy1", "");
    TPracticeDialogs dialogs(AbsolutePath("."));
    EXPECT_EQ(dialogs.layout.initialDir, AbsolutePath("."));
    dialogs.Show(AbsolutePath("layout.vy1"), AbsolutePath("gone.txt"));
    EXPECT_EQ(dialogs.layout.fileName, AbsolutePath("layout.vy1"));
    EXPECT_EQ(dialogs.text.fileName, "");
    EXPECT_EQ(dialogs.text.initialDir, AbsolutePath("."));
    TScriptedPrompts prompts;
    prompts.files = {{true, "layout.vy1"}};
    CDojo dojo;
    EXPECT_FALSE(ChoosePractice(dojo, prompts, dialogs, ""));  // the text dialog is cancelled
    EXPECT_EQ(prompts.asked.size(), 2u);
}

}  // namespace
