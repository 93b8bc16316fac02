// Evolay's window logic without Qt: the seed text, the display-number keys,
// the dialogs' filters, the file commands with their error paths, Import,
// Test, the key-time box and the snapshot written on closing. The dialogs
// are answered from a script, the memo is captured in memory.
#include "evolay/app/evolay_form.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corelib/scripted_prompts.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "evolay/search/snapshot_folder.h"
#include "formlib/clock.h"
#include "formlib/recording_canvas.h"
#include "formlib/software_canvas.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"
#include "testsupport/workspace.h"

namespace {

// A workspace whose generations are short, as in the batch tests.
const std::initializer_list<std::string> kFewSamples = {"sample00=sample1.txt 12 1",
                                                        "sample01=sample2.txt 4 1.5"};

// Shift-JIS texts of the commands.
const char kImportTitle[] = "\x94\x7a\x97\xf1\x83\x74\x83\x40\x83\x43\x83\x8b";  // 配列ファイル
const char kTextTitle[] =
    "\x95\x5d\x89\xbf\x82\xc9\x8e\x67\x82\xa4\x83\x65\x83\x4c\x83\x58\x83"
    "\x67";  // 評価に使うテキスト

TEST(EvolayFormRules, SeedFromTheTextOrTheTickCount) {
    struct Case {
        const char* text;
        uint32_t tick;
        bool started;
        uint32_t seed;
    };
    for (Case c : {Case{"123", 777, true, 123},
                   {"+5", 777, true, 5},
                   {"-1", 777, true, 4294967295u},
                   {"2147483647", 777, true, 2147483647u},
                   {"-2147483648", 777, true, 2147483648u},
                   {"2147483648", 777, true, 777},  // beyond 32 bits signed
                   {"99999999999", 777, true, 777},
                   {"0", 777, true, 777},
                   {"", 777, true, 777},
                   {"-", 777, true, 777},
                   {"abc", 777, true, 777},
                   {" 5", 777, true, 777},
                   {"5 ", 777, true, 777},
                   {"12a", 777, true, 777},
                   {"0", 0, false, 0},  // nothing to seed from
                   {"7", 0, true, 7}}) {
        uint32_t seed = 99;
        EXPECT_EQ(SeedFromText(c.text, c.tick, seed), c.started) << '"' << c.text << '"';
        EXPECT_EQ(seed, c.seed) << '"' << c.text << '"';
    }
}

TEST(EvolayFormRules, DisplayNumberKeysStayWithinTheRange) {
    struct Case {
        uint32_t number;
        TViewKey key;
        uint32_t after;
    };
    for (Case c : {Case{0, TViewKey::PageUp, 10},
                   {DISPLAY_MAX - 10, TViewKey::PageUp, DISPLAY_MAX},
                   {DISPLAY_MAX - 3, TViewKey::PageUp, DISPLAY_MAX},
                   {DISPLAY_MAX, TViewKey::PageDown, DISPLAY_MAX - 10},
                   {10, TViewKey::PageDown, 0},
                   {9, TViewKey::PageDown, 0},
                   {123, TViewKey::Home, 0},
                   {5, TViewKey::End, DISPLAY_MAX},
                   {42, TViewKey::Other, 42}}) {
        EXPECT_EQ(DisplayNumberAfterKey(c.number, c.key), c.after)
            << c.number << " key " << static_cast<int>(c.key);
    }
}

TEST(EvolayFormRules, FilterItemsArePairsOfNameAndPatterns) {
    using Items = std::vector<std::pair<str, str>>;
    struct Case {
        const char* filter;
        Items items;
    };
    for (const Case& c :
         {Case{"vy1|*.vy1;*.key|text|*.txt;*.log|all|*.*",
               {{"vy1", "*.vy1;*.key"}, {"text", "*.txt;*.log"}, {"all", "*.*"}}},
          Case{"vy1|*.vy1", {{"vy1", "*.vy1"}}}, Case{"a||b|*.b", {{"a", ""}, {"b", "*.b"}}},
          Case{"a|*.a|dangling", {{"a", "*.a"}}}, Case{"no bar", {}}, Case{"", {}}}) {
        EXPECT_EQ(FilterItems(c.filter), c.items) << c.filter;
    }
}

// The texts of a drawing, where and what, as the recording canvas noted them.
std::vector<std::string> DrawnTexts() {
    std::vector<std::string> out;
    for (const TTextCall& call : RecordedTexts())
        out.push_back(std::to_string(call.x) + "," + std::to_string(call.y) + " " + call.text);
    return out;
}

// The form logic on a scratch copy of the small fixture workspace, shown
// with seed 1. Bitmaps note the texts drawn into them.
class EvolayFormTest : public ::testing::Test {
protected:
    EvolayFormTest()
        : ws(testsupport::SourcePath("evolay/search/testdata"), kFewSamples),
          oldCanvas(SetCanvasFactory(&NewRecordingCanvas<TSoftwareCanvas>)) {
        driver = std::make_unique<CWindowDriver>();
        driver->SetSnapshotFolder(ws / "snaps");
        form = std::make_unique<TEvolayForm>(*driver, prompts);
        form->mClearMemo = [this] {
            ++memoClears;
            memo.Clear();
        };
        form->mOnViewChanged = [this] { ++viewChanges; };
        form->Show(1);
    }
    // Steps the run into its improve phase, where Save and Import have a best layout.
    void StepToImprove() {
        while (driver->mState != ST_IMPROVE) driver->Step();
    }

    ~EvolayFormTest() override {
        form.reset();
        SetCanvasFactory(oldCanvas);
    }

    testsupport::TScratchWorkspace ws;
    TCanvasFactory oldCanvas;
    testsupport::TMemoCapture memo;
    TScriptedPrompts prompts;
    std::unique_ptr<CWindowDriver> driver;
    std::unique_ptr<TEvolayForm> form;
    int memoClears = 0;
    int viewChanges = 0;
};

TEST_F(EvolayFormTest, TheDialogsOfferTheirFiltersAndStartBesideTheProgram) {
    EXPECT_EQ(FilterItems(form->OpenDialog().filter).size(), 3u);
    EXPECT_EQ(form->OpenDialog().defaultExt, "vy1");
    EXPECT_EQ(form->SaveDialog().filter, "vy1|*.vy1");
    EXPECT_EQ(form->SaveDialog().defaultExt, "vy1");
    EXPECT_FALSE(form->OpenDialog().initialDir.empty());
    EXPECT_EQ(form->OpenDialog().initialDir, form->SaveDialog().initialDir);
    EXPECT_EQ(driver->mSeed, 1u);
}

TEST_F(EvolayFormTest, NewSeedsFromTheInputBoxAndAlwaysClearsTheMemo) {
    struct Case {
        bool ok;
        const char* text;
        uint32_t seed;  // 0: the run is left as it was
    };
    TFakeClock clock(777);
    TScopedClock scoped(clock);
    for (Case c : {Case{true, "abc", 777}, Case{true, "123", 123}, Case{true, "-1", 4294967295u},
                   Case{false, "5", 0}}) {
        driver->Start(42);
        driver->Step();
        const int clears = memoClears;
        prompts.inputs.push_back({c.ok, c.text});
        form->NewCommand();
        EXPECT_EQ(memoClears, clears + 1) << c.text;  // cleared even when cancelled
        if (c.seed) {
            EXPECT_EQ(driver->mSeed, c.seed) << c.text;
            EXPECT_EQ(driver->mState, ST_START) << c.text;
        } else {
            EXPECT_EQ(driver->mSeed, 42u);
            EXPECT_NE(driver->mState, ST_START);
        }
    }
    EXPECT_EQ(prompts.queries.back(), "Init/RandomSeed");
    EXPECT_TRUE(prompts.errors.empty());

    // With the tick count at 0 and no number typed there is nothing to seed from.
    TFakeClock zero(0);
    TScopedClock scopedZero(zero);
    driver->Start(42);
    driver->Step();
    prompts.inputs.push_back({true, "0"});
    form->NewCommand();
    EXPECT_EQ(driver->mSeed, 42u);
    EXPECT_NE(driver->mState, ST_START);
}

TEST_F(EvolayFormTest, SaveAndOpenContinueTheRunAndShareTheFileName) {
    StepToImprove();
    prompts.files = {{true, "run.vy1"}};
    form->SaveCommand();
    ASSERT_TRUE(prompts.errors.empty()) << prompts.errors[0];
    EXPECT_EQ(form->OpenDialog().fileName, "run.vy1");
    const uint32_t seed = driver->mSeed;
    const uint64_t best = driver->mBest.score;

    driver->Start(77);
    memo.Clear();
    mprintf("before\n");
    prompts.files = {{true, "run.vy1"}};
    form->OpenCommand();
    EXPECT_TRUE(prompts.errors.empty());
    // Open clears the memo and names the run it continues.
    EXPECT_EQ(memo.Text(), "run.vy1: seed " + std::to_string(seed) + ", generation 0\n");
    EXPECT_EQ(driver->mSeed, seed);
    EXPECT_EQ(driver->mBest.score, best);
    EXPECT_EQ(driver->mState, ST_IMPROVE);
    EXPECT_EQ(form->SaveDialog().fileName, "run.vy1");
    EXPECT_FALSE(prompts.asked.front().save == prompts.asked.back().save);
}

TEST_F(EvolayFormTest, FileErrorsGoToTheErrorBoxAndLeaveTheRun) {
    StepToImprove();
    std::filesystem::create_directory("folder.vy1");
    const uint32_t seed = driver->mSeed;
    const uint64_t best = driver->mBest.score;
    struct Case {
        bool save;
        const char* file;
        const char* error;  // a part of the message
    };
    for (Case c :
         {Case{false, "missing.vy1", "missing.vy1"}, Case{false, "folder.vy1", "folder.vy1"},
          Case{true, "no/such/dir/out.vy1", "no/such/dir/out.vy1"}}) {
        prompts.errors.clear();
        memo.Clear();
        mprintf("kept\n");
        const int clears = memoClears;
        prompts.files = {{true, c.file}};
        if (c.save)
            form->SaveCommand();
        else
            form->OpenCommand();
        ASSERT_EQ(prompts.errors.size(), 1u) << c.file;
        EXPECT_NE(prompts.errors[0].find(c.error), std::string::npos) << prompts.errors[0];
        EXPECT_EQ(memoClears, clears) << c.file;  // a failed Open keeps the memo
        EXPECT_EQ(memo.Text(), "kept\n");
        EXPECT_EQ(driver->mSeed, seed) << c.file;
        EXPECT_EQ(driver->mBest.score, best) << c.file;
        EXPECT_EQ(driver->mState, ST_IMPROVE) << c.file;
    }
    EXPECT_EQ(form->SaveDialog().fileName, "no/such/dir/out.vy1");
    EXPECT_EQ(form->OpenDialog().fileName, "folder.vy1");  // a failed Save names nothing to open

    // A whole run whose driver state the steps cannot go on from, and a cut
    // run, are named before anything changes; the run goes on.
    driver->Save("whole.vy1");
    const std::string whole = testsupport::ReadFile("whole.vy1");
    testsupport::WriteFile("cut.vy1", whole.substr(0, whole.find("<GENE000000FF>")));
    std::string odd = whole;
    const size_t state = odd.find("mState = 2\r\n");
    ASSERT_NE(state, std::string::npos);
    odd.replace(state, 12, "mState = 7\r\n");
    testsupport::WriteFile("odd.vy1", odd);
    prompts.errors.clear();
    prompts.files = {{true, "odd.vy1"}, {true, "cut.vy1"}};
    form->OpenCommand();
    form->OpenCommand();
    ASSERT_EQ(prompts.errors.size(), 2u);
    EXPECT_NE(prompts.errors[0].find("\"odd.vy1\" holds the unknown driver state 7"),
              std::string::npos)
        << prompts.errors[0];
    EXPECT_EQ(prompts.errors[1], "\"cut.vy1\" is incomplete: the GENE000000FF section is missing");
    EXPECT_EQ(driver->mSeed, seed);
    EXPECT_EQ(driver->mBest.score, best);
    EXPECT_EQ(driver->mState, ST_IMPROVE);

    // Cancelled dialogs do nothing.
    prompts.errors.clear();
    prompts.files = {{false, ""}, {false, ""}};
    const int clears = memoClears;
    form->OpenCommand();
    form->SaveCommand();
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(memoClears, clears);
}

TEST_F(EvolayFormTest, ImportShowsTheStoredBestLayoutAndAnalysesAText) {
    StepToImprove();
    driver->Save("run.vy1");
    // The BEST section alone, as a bare layout file.
    const std::string all = testsupport::ReadFile("run.vy1");
    const size_t from = all.find("<BEST>\r\n") + 8;
    const size_t to = all.find("</BEST>");
    testsupport::WriteFile("bare.txt", all.substr(from, to - from));
    testsupport::WriteFile("text.txt", "\xb1\xb2\xb3\r\n\xb6\xb7\r\n");  // half-width kana lines
    // What the view should show: the best layout drawn alone.
    TBitmap expected;
    expected.SetSize(VIEW_WIDTH, VIEW_HEIGHT);
    expected.Canvas()->Font->Name = form->View().Canvas()->Font->Name;
    expected.Canvas()->Font->Height = form->View().Canvas()->Font->Height;
    RecordedTexts().clear();
    driver->mBest.Draw(&expected, 0, 0);
    const std::vector<std::string> expectedTexts = DrawnTexts();
    ASSERT_FALSE(expectedTexts.empty());
    auto sameAsExpected = [&] {
        const TBitmap& v = form->View();
        for (int y = 0; y < v.Height(); ++y)
            for (int x = 0; x < v.Width(); ++x)
                if (v.PixelAt(x, y) != expected.PixelAt(x, y)) return false;
        return true;
    };

    for (const char* file : {"run.vy1", "bare.txt"}) {
        form->Run().SetPosition(5);
        prompts.asked.clear();
        prompts.files = {{true, file}, {true, "text.txt"}};
        memo.Clear();
        RecordedTexts().clear();
        form->ImportCommand();
        EXPECT_EQ(form->Run().Position(), 5) << file;  // the Power stays
        EXPECT_FALSE(form->Run().Held()) << file;      // and the search goes on
        EXPECT_EQ(DrawnTexts(), expectedTexts) << file;
        EXPECT_TRUE(sameAsExpected()) << file;
        const std::string text = memo.Text();
        EXPECT_EQ(text.rfind(std::string("######## ") + file + " ########\n", 0), 0u) << text;
        EXPECT_NE(text.find("## text.txt ##\nanalyzing        0/       2\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("\n\x91\xc5\x8c\xae\x90\x94 "), std::string::npos) << text;  // 打鍵数
        EXPECT_EQ(text.substr(text.size() - 3), "ok\n");
        // The fit report: on the samples with the layout, on the text after
        // the analysis.
        const size_t report = text.find(std::string("Fit report: ") + file + "\n");
        EXPECT_NE(report, std::string::npos) << text;
        EXPECT_LT(report, text.find("On the workspace's samples")) << text;
        EXPECT_LT(text.find("## text.txt ##"), text.find("On the text text.txt")) << text;
        ASSERT_EQ(prompts.asked.size(), 2u);
        EXPECT_EQ(prompts.asked[0].title, kImportTitle);
        EXPECT_EQ(prompts.asked[1].title, kTextTitle);
        EXPECT_EQ(prompts.asked[1].filterIndex, 2);
        EXPECT_EQ(prompts.asked[1].fileName, "");  // not the layout's name
        EXPECT_EQ(prompts.asked[1].initialDir, std::filesystem::current_path().string());
        EXPECT_EQ(form->OpenDialog().title, "");  // restored
        EXPECT_EQ(form->OpenDialog().filterIndex, 1);
    }

    // Cancelling the text leaves the layout shown and the dialog restored;
    // cancelling the layout shows and prints nothing.
    prompts.files = {{true, "run.vy1"}};
    memo.Clear();
    form->ImportCommand();
    EXPECT_TRUE(sameAsExpected());
    const std::string layoutOnly = memo.Text();
    EXPECT_EQ(layoutOnly.rfind("######## run.vy1 ########\nFit report: run.vy1\n", 0), 0u)
        << layoutOnly;
    EXPECT_NE(layoutOnly.find("On the workspace's samples"), std::string::npos) << layoutOnly;
    EXPECT_EQ(layoutOnly.find("On the text"), std::string::npos) << layoutOnly;
    EXPECT_EQ(form->OpenDialog().title, "");
    EXPECT_EQ(form->OpenDialog().filterIndex, 1);

    const int changes = viewChanges;
    prompts.files = {{false, ""}};
    memo.Clear();
    RecordedTexts().clear();
    form->ImportCommand();
    EXPECT_EQ(form->Run().Position(), 5);  // cancelled: the Power as it was
    EXPECT_FALSE(form->Run().Held());
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(viewChanges, changes);
    EXPECT_TRUE(DrawnTexts().empty());
    EXPECT_EQ(form->OpenDialog().title, "");
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(EvolayFormTest, TestTwiceAccumulatesTheHistogram) {
    form->TestCommand();
    const uint32_t first0 = form->TriangularCounts()[0];
    memo.Clear();
    form->TestCommand();
    const uint32_t* counts = form->TriangularCounts();
    EXPECT_EQ(counts[256], 2u * 0x100000u);
    uint64_t sum = 0;
    for (int j = 0; j < 128; ++j) sum += counts[j];
    EXPECT_EQ(sum, counts[256]);
    EXPECT_GT(counts[0], first0);
    // The second listing shows the counts of both Tests; rank 0 is expected
    // at 255 after scaling.
    const std::string text = memo.Text();
    EXPECT_EQ(text.rfind("  0 " + std::to_string(counts[0]) + " ", 0), 0u) << text.substr(0, 200);
    EXPECT_NEAR(counts[0] * 16384.0 / counts[256], 255.0, 5.0);
    EXPECT_EQ(text.substr(text.size() - 3), "ok\n");
}

TEST_F(EvolayFormTest, TheKeyTimeBoxPricesTheTextAndEmpties) {
    memo.Clear();
    EXPECT_EQ(form->KeyTimeCommand(""), "");
    EXPECT_EQ(form->KeyTimeCommand("ao"), "");
    EXPECT_EQ(memo.Text(), " = 0\nao = " + std::to_string(dvorak.StrokeTime("ao")) + "\n");
}

TEST_F(EvolayFormTest, ClosingWritesASnapshotOrNamesWhyItCouldNot) {
    while (driver->mState != ST_DUPCHECK) driver->Step();
    driver->Step();
    const uint32_t year = driver->mYear, state = driver->mState;
    testsupport::TStreamCapture report;
    form->mReport = report.File();
    form->CloseCommand();
    const std::string snapshot =
        ws / "snaps/" + std::string(SnapshotFileName(driver->mSeed, year, state));
    ASSERT_TRUE(std::filesystem::exists(snapshot)) << snapshot;
    EXPECT_EQ(report.Text(), "Evolay: the run is saved in " + snapshot + " (open it to go on)\n");

    CWindowDriver other;
    other.Init(9);
    other.Load(snapshot.c_str());
    EXPECT_EQ(other.mYear, year);
    EXPECT_EQ(other.mState, state);
    EXPECT_EQ(other.mBest.score, driver->mBest.score);

    // A snapshot folder under a plain file cannot be made.
    testsupport::WriteFile("plain", "x");
    driver->SetSnapshotFolder(ws / "plain/snaps");
    testsupport::TStreamCapture failed;
    form->mReport = failed.File();
    form->CloseCommand();
    EXPECT_EQ(failed.Text().rfind("Evolay: the run could not be saved on closing: ", 0), 0u)
        << failed.Text();
    EXPECT_NE(failed.Text().find("plain/snaps"), std::string::npos) << failed.Text();
}

TEST_F(EvolayFormTest, NewAndOpenAskSaveDiscardCancelForAChangedRun) {
    EXPECT_FALSE(form->Changed());  // the fresh run holds nothing yet
    StepToImprove();
    ASSERT_TRUE(form->Changed());
    driver->Save("other.vy1");
    struct Case {
        TSaveChoice choice;
        bool saveDialogOk;  // for Save: the save dialog's answer
        bool replaced;
    };
    for (Case c : {Case{TSaveChoice::Cancel, false, false}, Case{TSaveChoice::Save, false, false},
                   Case{TSaveChoice::Save, true, true}, Case{TSaveChoice::Discard, false, true}}) {
        for (bool open : {false, true}) {
            const std::string what = std::to_string(static_cast<int>(c.choice)) +
                                     (c.saveDialogOk ? " ok" : "") + (open ? " open" : " new");
            driver->Start(5);
            StepToImprove();
            form->RefreshView();
            ASSERT_TRUE(form->Changed()) << what;
            EXPECT_NE(form->Title().find("*"), std::string::npos) << what;
            prompts.saveQuestions.clear();
            prompts.saveChoices = {c.choice};
            prompts.files.clear();
            if (c.choice == TSaveChoice::Save)
                prompts.files.push_back({c.saveDialogOk, "kept.vy1"});
            prompts.files.push_back({true, "other.vy1"});
            prompts.inputs = {{true, "77"}};
            std::filesystem::remove("kept.vy1");
            const uint32_t year = driver->mYear;
            open ? form->OpenCommand() : form->NewCommand();
            ASSERT_EQ(prompts.saveQuestions.size(), 1u) << what;
            EXPECT_NE(prompts.saveQuestions[0].find("(seed 5, generation " + std::to_string(year)),
                      std::string::npos)
                << prompts.saveQuestions[0];
            EXPECT_EQ(std::filesystem::exists("kept.vy1"), c.saveDialogOk) << what;
            if (c.replaced)
                EXPECT_NE(driver->mSeed, 5u) << what;
            else
                EXPECT_TRUE(driver->mSeed == 5u && driver->mState == ST_IMPROVE) << what;
            EXPECT_TRUE(prompts.errors.empty()) << what;
        }
    }
}

TEST_F(EvolayFormTest, CtrlSWritesTheRunsFileWithoutADialogAndASnapshotIsNeverItsTarget) {
    StepToImprove();
    prompts.files = {{true, "run.vy1"}};
    ASSERT_TRUE(form->SaveCommand());  // a new run has no file yet: the dialog
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(form->Title().rfind("run.vy1 - Evolay - ", 0), 0u) << form->Title();
    for (int i = 0; i < 50; ++i) driver->Step();
    EXPECT_TRUE(form->Changed());
    const std::string before = testsupport::ReadFile("run.vy1");
    ASSERT_TRUE(form->SaveCommand());
    EXPECT_EQ(prompts.asked.size(), 1u);  // no dialog
    EXPECT_NE(testsupport::ReadFile("run.vy1"), before);
    driver->Save("check.vy1");
    EXPECT_EQ(testsupport::ReadFile("run.vy1"), testsupport::ReadFile("check.vy1"));
    EXPECT_FALSE(form->Changed());
    // Continued from a snapshot, which the snapshot folder may remove, the
    // run keeps the run file the snapshot continues, and Ctrl+S writes it.
    for (int i = 0; i < 50; ++i) driver->Step();
    const std::string snapshot = driver->SaveSnapshot();
    std::filesystem::remove("check.vy1");  // a copy of the same run
    prompts.files = {{true, snapshot}};
    form->OpenCommand();
    const std::string runFile = (std::filesystem::current_path() / "run.vy1").string();
    EXPECT_EQ(form->File(), runFile);
    EXPECT_TRUE(form->Changed());  // the snapshot is ahead of the run file
    ASSERT_TRUE(form->SaveCommand());
    EXPECT_EQ(prompts.asked.size(), 2u);  // no dialog
    driver->Save("check.vy1");
    EXPECT_EQ(testsupport::ReadFile("run.vy1"), testsupport::ReadFile("check.vy1"));

    // A run file changed on disk meanwhile is left as it is: Save As instead.
    for (int i = 0; i < 20; ++i) driver->Step();
    testsupport::WriteFile("run.vy1", "edited\r\n");
    prompts.files = {{false, ""}};
    EXPECT_FALSE(form->SaveCommand());
    EXPECT_EQ(testsupport::ReadFile("run.vy1"), "edited\r\n");
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("was changed on disk"), std::string::npos);
    EXPECT_TRUE(prompts.asked.back().save);
    // Save As never replaces a file that is not a run file.
    testsupport::WriteFile("notes.txt", "my notes\r\n");
    prompts.files = {{true, "notes.txt"}};
    EXPECT_FALSE(form->SaveAsCommand());
    EXPECT_EQ(testsupport::ReadFile("notes.txt"), "my notes\r\n");

    // A snapshot of a run never saved to a file: Save As, starting in the
    // working folder, not in the snapshot folder.
    driver->Start(4242);
    StepToImprove();
    const std::string lone = driver->SaveSnapshot();
    prompts.files = {{true, lone}, {false, ""}};
    prompts.saveChoices = {TSaveChoice::Discard};
    form->OpenCommand();
    EXPECT_EQ(form->File(), "");
    EXPECT_FALSE(form->SaveCommand());
    EXPECT_TRUE(prompts.asked.back().save);
    EXPECT_EQ(prompts.asked.back().fileName, "");
    EXPECT_EQ(prompts.asked.back().initialDir, std::filesystem::current_path().string());
}

// Closing asks about a changed run as New and Open do; each answer does
// what it says (the snapshot is written by CloseCommand whatever it is); a
// window closing on a signal asks nothing.
TEST_F(EvolayFormTest, ClosingAChangedRunAsksSaveDiscardOrCancel) {
    EXPECT_TRUE(form->MayClose());  // nothing made yet: no question
    EXPECT_TRUE(prompts.saveQuestions.empty());
    StepToImprove();
    struct Case {
        TSaveChoice choice;
        bool mayClose;
        bool saved;
    };
    for (Case c : {Case{TSaveChoice::Cancel, false, false}, Case{TSaveChoice::Discard, true, false},
                   Case{TSaveChoice::Save, true, true}}) {
        std::filesystem::remove("closing.vy1");
        prompts.saveQuestions.clear();
        prompts.saveChoices = {c.choice};
        prompts.files = {{true, "closing.vy1"}};
        EXPECT_EQ(form->MayClose(), c.mayClose);
        EXPECT_EQ(prompts.saveQuestions.size(), 1u);
        EXPECT_EQ(std::filesystem::exists("closing.vy1"), c.saved);
    }
    EXPECT_FALSE(form->Changed());  // saved by the last answer
    driver->Step();
    prompts.saveQuestions.clear();
    prompts.closing = true;
    EXPECT_TRUE(form->MayClose());
    EXPECT_TRUE(prompts.saveQuestions.empty());
}

TEST_F(EvolayFormTest, OpenOfAFileThatIsNoWholeRunKeepsTheRunAndItsFile) {
    StepToImprove();
    prompts.files = {{true, "run.vy1"}};
    ASSERT_TRUE(form->SaveAsCommand());
    testsupport::WriteFile("foreign.vy1", "hello\r\n");
    prompts.files = {{true, "foreign.vy1"}};
    form->OpenCommand();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], "\"foreign.vy1\" is not a run file");
    EXPECT_EQ(form->File(), "run.vy1");
    EXPECT_EQ(driver->mState, ST_IMPROVE);
}

TEST_F(EvolayFormTest, OnStartTheNewestSnapshotIsOfferedAndTheEmptyWindowWritesNone) {
    StepToImprove();
    const uint32_t seed = driver->mSeed;
    const uint64_t best = driver->mBest.score;
    driver->mRunSeconds = 3725.4;  // searched 1:02:05 so far
    const std::string snapshot = driver->SaveSnapshot();
    for (bool accept : {true, false}) {
        form.reset();
        driver = std::make_unique<CWindowDriver>();
        driver->SetSnapshotFolder(ws / "snaps");
        form = std::make_unique<TEvolayForm>(*driver, prompts);
        prompts.confirmQuestions.clear();
        prompts.confirms = {accept};
        textSample.Clear();  // a fresh process has read no settings yet
        form->Show(99);
        ASSERT_EQ(prompts.confirmQuestions.size(), 1u);
        const std::string q = prompts.confirmQuestions[0];
        EXPECT_EQ(
            q.rfind("Continue the run of seed " + std::to_string(seed) + " at generation 0, saved ",
                    0),
            0u)
            << q;
        EXPECT_NE(q.find(" seconds ago in " + snapshot + "?"), std::string::npos) << q;
        if (accept) {
            EXPECT_EQ(driver->mSeed, seed);
            EXPECT_EQ(driver->mBest.score, best);
            EXPECT_EQ(form->File(), "");           // no run file continues it
            EXPECT_EQ(driver->mRunSeconds, 3725);  // its running time goes on
            // The continued run searches: Power 100 %, and a slice steps it.
            form->Run().SetPosition(BAR_MAX);
            EXPECT_EQ(form->Run().Position(), BAR_MAX);
            EXPECT_TRUE(prompts.errors.empty()) << prompts.errors[0];
            EXPECT_TRUE(form->Run().RunSlice());
            EXPECT_GT(driver->Steps(), 0u);
            form->Run().SetPosition(0);
        } else {
            EXPECT_EQ(driver->mSeed, 99u);
            EXPECT_EQ(driver->mState, ST_START);
            EXPECT_EQ(driver->mRunSeconds, 0);
            // The empty window writes no snapshot when it closes.
            testsupport::TStreamCapture report;
            form->mReport = report.File();
            form->CloseCommand();
            EXPECT_EQ(report.Text(), "Evolay: no search was run; no snapshot was written\n");
            EXPECT_EQ(ListSnapshots(driver->SnapshotFolder()).size(), 1u);
        }
    }
}

TEST_F(EvolayFormTest, ASnapshotFolderHeldByAnotherProcessIsNamedAndTheRunRefused) {
    // Another process holds the lock of the folder "busy".
    const std::string busy = ws / "busy";
    std::filesystem::create_directories(busy);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = open((busy + "/" + SNAPSHOT_LOCK_NAME).c_str(), O_RDWR | O_CREAT, 0644);
        const bool locked = fd >= 0 && flock(fd, LOCK_EX) == 0;
        (void)!write(ready[1], locked ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    form.reset();
    driver = std::make_unique<CWindowDriver>();
    driver->SetSnapshotFolder(busy);
    form = std::make_unique<TEvolayForm>(*driver, prompts);
    prompts.errors.clear();
    form->Show(3);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("the snapshot folder " + busy + " is in use by another"),
              std::string::npos)
        << prompts.errors[0];
    EXPECT_NE(prompts.errors[0].find("--snapshot-dir"), std::string::npos);
    form->Run().PowerCommand(100);
    form->Run().StepCommand();
    EXPECT_EQ(form->Run().Position(), 0);
    EXPECT_EQ(driver->mState, ST_START);
    EXPECT_EQ(prompts.errors.size(), 3u);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

// A snapshot folder that does not exist yet is made and locked by the first
// search, not by showing the window.
TEST_F(EvolayFormTest, TheFirstSearchTakesASnapshotFolderThatDidNotExist) {
    const std::string lock = ws / "snaps/" + SNAPSHOT_LOCK_NAME;
    EXPECT_FALSE(std::filesystem::exists(ws / "snaps"));
    form->Run().StepCommand();
    EXPECT_TRUE(std::filesystem::exists(lock));
    EXPECT_TRUE(prompts.errors.empty());
}

// Started in a folder without Evolay.ini or sample files: the memo names the
// missing settings file, and Run and Step are refused with the error box, so
// that no empty search runs; the window leaves no snapshot folder behind.
TEST(EvolayFormEmptyFolder, TheMemoNamesTheMissingFilesAndARunIsRefused) {
    testsupport::TScratchDir dir("evolay-empty");
    testsupport::TWorkingDir cwd(dir.Path());
    testsupport::TMemoCapture memo;
    TScriptedPrompts prompts;
    CWindowDriver driver;
    driver.SetSnapshotFolder(dir / "snaps");
    TEvolayForm form(driver, prompts);
    form.Show(1);
    const std::string text = memo.Text();
    EXPECT_NE(text.find("cannot open Evolay.ini"), std::string::npos) << text;
    EXPECT_NE(text.find(NO_EVALUATION_ENTRY), std::string::npos) << text;

    const uint64_t steps = driver.Steps();
    form.Run().RunCommand();
    form.Run().StepCommand();
    form.Run().PowerCommand(100);
    form.Run().SetPosition(5);
    EXPECT_EQ(form.Run().Position(), 0);
    EXPECT_EQ(driver.Steps(), steps);
    ASSERT_EQ(prompts.errors.size(), 4u);
    for (const std::string& e : prompts.errors) EXPECT_EQ(e, NO_EVALUATION_ENTRY);
    // Nothing was searched: no snapshot folder, no lock file left behind.
    form.CloseCommand();
    EXPECT_FALSE(std::filesystem::exists(dir / "snaps"));
}

}  // namespace
