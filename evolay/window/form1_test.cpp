// The Evolay window's wiring on the offscreen platform: its menus, controls,
// keys, timer and memo reach the form logic (whose behaviour
// evolay/app/evolay_form_test.cpp checks without Qt), in a scratch copy of
// the small fixture workspace; and the Evolay program opens and closes it.
// The dialogs are answered from a script.
#include "evolay/window/form1.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "corelib/scripted_prompts.h"
#include "engine/settings.h"
#include "evolay/search/snapshot_folder.h"
#include "evolay/window/score_chart.h"
#include "evolay/window/window_main.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"
#include "formlib/qt/bitmap_view.h"
#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/qt/screen_fit_test.h"
#include "formlib/qt/sjis.h"
#include "formlib/qt/translation_check.h"
#include "formlib/qt/window_keys.h"
#include "layout/run_file.h"
#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"
#include "testsupport/workspace.h"

namespace {

// A workspace whose generations are short, as in the batch tests.
const std::initializer_list<std::string> kFewSamples = {"sample00=sample1.txt 12 1",
                                                        "sample01=sample2.txt 4 1.5"};

class Form1Test : public ::testing::Test {
protected:
    Form1Test() : ws(testsupport::SourcePath("evolay/search/testdata"), kFewSamples) {
        driver = std::make_unique<CWindowDriver>();
        driver->SetSnapshotFolder(ws / "snaps");
        form = std::make_unique<TForm1>(*driver, prompts);
        form->SetFirstSeed(1);
        form->show();
        // Window shortcuts act in the active window only.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        bar = form->findChild<QSlider*>("MoveBar");
        memo = form->findChild<QPlainTextEdit*>("Memo1");
    }
    ~Form1Test() override {
        form->Logic().Run().SetPosition(0);
        form.reset();
    }
    void Trigger(const char* action) {
        QAction* a = form->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    std::string Memo() const {
        std::string s = ToAnsiString(memo->toPlainText()).Std();
        return s;
    }
    // Lets the event loop run (and the slice timer fire) until done() or ms.
    template <class Pred>
    bool RunEventsUntil(Pred done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QTest::qWait(5);
        return done();
    }

    testsupport::TScratchWorkspace ws;
    TScriptedPrompts prompts;
    std::unique_ptr<CWindowDriver> driver;
    std::unique_ptr<TForm1> form;
    QSlider* bar = nullptr;
    QPlainTextEdit* memo = nullptr;
};

// The keys and wordings every window shares; no key or mnemonic twice (the
// display number's label keeps Alt+V).
TEST_F(Form1Test, TheSharedCommandsHaveTheirKeys) {
    EXPECT_EQ(SharedKeyProblems(
                  form.get(), {TSharedCommand::New, TSharedCommand::Open, TSharedCommand::Save,
                               TSharedCommand::SaveAs, TSharedCommand::Close, TSharedCommand::Quit,
                               TSharedCommand::Keys}),
              QStringList());
    EXPECT_EQ(ControlsWithoutToolTip(form.get()), QStringList());
}

TEST_F(Form1Test, MenusCarryTheirShortcutsAndMoveTheTrackBar) {
    struct Shortcut {
        const char* action;
        QKeySequence key;
    };
    for (Shortcut s : {Shortcut{"New1", QKeySequence("Ctrl+N")},
                       {"Open1", QKeySequence("Ctrl+O")},
                       {"Save1", QKeySequence("Ctrl+S")},
                       {"Run1", QKeySequence("F5")},
                       {"Step1", QKeySequence("F8")},
                       {"Pause1", QKeySequence("Esc")},
                       {"Test1", QKeySequence("F2")},
                       {"Import1", QKeySequence("Ctrl+I")},
                       {"SelectAll1", QKeySequence("Ctrl+A")},
                       {"Copy1", QKeySequence("Ctrl+C")},
                       {"Power10", QKeySequence("1")},
                       {"Power50", QKeySequence("5")},
                       {"Power90", QKeySequence("9")},
                       {"Power100", QKeySequence("0")}}) {
        QAction* a = form->findChild<QAction*>(s.action);
        ASSERT_NE(a, nullptr) << s.action;
        EXPECT_EQ(a->shortcut(), s.key) << s.action;
    }
    struct Case {
        int start;
        const char* action;
        int end;
    };
    for (Case c : {Case{0, "Run1", 1}, Case{1, "Run1", 0}, Case{5, "Run1", 0}, Case{0, "Pause1", 0},
                   Case{9, "Pause1", 0}, Case{0, "Power10", 1}, Case{0, "Power50", 5},
                   Case{0, "Power90", 9}, Case{0, "Power100", 10}, Case{10, "Power10", 1}}) {
        bar->setValue(c.start);
        Trigger(c.action);
        EXPECT_EQ(bar->value(), c.end) << c.start << " " << c.action;
        EXPECT_EQ(form->Logic().Run().Position(), c.end);
    }
    bar->setValue(0);
}

// At its first size the window shows the layouts pixel for pixel, as the
// view's bitmap holds them; a window twice as large draws them twice as large,
// and the memo widens too.
TEST_F(Form1Test, StartsWithTheLayoutsPixelForPixelAndTheViewGrowsWithTheWindow) {
    auto* view = form->findChild<TBitmapView*>("viewBitmap");
    ASSERT_NE(view, nullptr);
    QTest::qWait(20);
    // The title names the run's file and the workspace.
    EXPECT_EQ(form->windowTitle(),
              "new run - Evolay - " + QString::fromStdString(std::filesystem::current_path()));
    auto* splitter = form->findChild<QSplitter*>("MainSplitter");
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(form->width(), 730 + splitter->handleWidth());
    EXPECT_EQ(view->size(), QSize(392, 480));
    EXPECT_EQ(view->Scale(), 1);
    EXPECT_GE(memo->width(), 338);
    // The view on the left, the memo beside it, the splitter's handle between.
    EXPECT_EQ(view->x() + view->width() + splitter->handleWidth(), memo->x());
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, ToQImage(form->Logic().View()).copy(0, 0, 392, 480));

    const int memoWidth = memo->width();
    form->resize(2 * form->width(), 2 * form->height());
    QTest::qWait(20);
    EXPECT_NEAR(view->Scale(), 2, 0.02);
    EXPECT_GE(view->width(), 784);
    EXPECT_GE(memo->width(), 2 * memoWidth);

    // At the smallest size both give up width; the layouts keep their share.
    form->resize(form->minimumSizeHint());
    QTest::qWait(20);
    std::printf("smallest: window %dx%d, view %d, memo %d\n", form->width(), form->height(),
                view->width(), memo->width());
    EXPECT_GE(view->width() * 338, memo->width() * 392 * 9 / 10);
}

// The window on the screens of small laptops: 1366 x 768 at scale 1 and
// 1600 x 1000 at scale 2 (800 x 500 in the window's pixels). It starts within
// the screen's free area, can be made that small, and the view shows the
// layouts whole, no smaller than one device pixel per bitmap pixel.
TEST(Form1Screen, TheWindowFitsSmallScreensAtScaleOneAndTwo) {
    ExpectPassesOnSmallScreens("Form1Test.DISABLED_FitsTheScreen");
}

TEST_F(Form1Test, DISABLED_FitsTheScreen) {
    auto* view = form->findChild<TBitmapView*>("viewBitmap");
    ASSERT_NE(view, nullptr);
    QTest::qWait(20);
    const QRect room = form->screen()->availableGeometry();
    std::printf("screen %dx%d, window %dx%d, view %dx%d at scale %g (pixel ratio %g)\n",
                room.width(), room.height(), form->width(), form->height(), view->width(),
                view->height(), view->Scale(), view->devicePixelRatioF());
    EXPECT_TRUE(room.contains(form->frameGeometry()));
    EXPECT_LE(form->minimumSizeHint().width(), room.width());
    EXPECT_LE(form->minimumSizeHint().height(), room.height());
    EXPECT_GE(view->Scale() * view->devicePixelRatioF(), 1);
    EXPECT_LE(view->Scale(), 1);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

TEST_F(Form1Test, TheTrackBarRunsTheDriverInSlicesAndZeroStopsIt) {
    EXPECT_EQ(driver->Steps(), 0u);
    Trigger("Power100");
    ASSERT_TRUE(RunEventsUntil([&] { return driver->Steps() > 300; }, 20000));
    EXPECT_NE(Memo().find(" St1Init"), std::string::npos);
    bar->setValue(0);
    const uint64_t steps = driver->Steps();
    QTest::qWait(100);
    EXPECT_EQ(driver->Steps(), steps);
}

TEST_F(Form1Test, StepAtZeroRunsAtLeastOneStepAndStaysAtZero) {
    for (int i = 1; i <= 3; ++i) {
        const uint64_t before = driver->Steps();
        Trigger("Step1");
        EXPECT_GT(driver->Steps(), before);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(driver->mSlice, 0u);
    }
    const uint64_t steps = driver->Steps();
    QTest::qWait(50);
    EXPECT_EQ(driver->Steps(), steps);
}

TEST_F(Form1Test, NewAndOpenReachTheLogicAndClearTheMemo) {
    driver->Step();
    memo->setPlainText("old");
    prompts.inputs.push_back({true, "123"});
    Trigger("New1");
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(driver->mSeed, 123u);
    EXPECT_EQ(driver->mState, ST_START);
    EXPECT_EQ(prompts.queries.back(), "Init/RandomSeed");

    // An error of a command goes to the error box; the window goes on.
    prompts.files = {{true, "missing.vy1"}};
    Trigger("Open1");
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("missing.vy1"), std::string::npos) << prompts.errors[0];
    const uint64_t steps = driver->Steps();
    Trigger("Step1");
    EXPECT_GT(driver->Steps(), steps);

    // The title names the run's file once it is saved.
    prompts.files = {{true, "run.vy1"}};
    Trigger("Save1");
    EXPECT_TRUE(form->windowTitle().startsWith("run.vy1 - Evolay - "))
        << qPrintable(form->windowTitle());
}

// The documented keys act from whatever control has the focus: from the
// track bar, the End key names the last layout instead of moving the bar to
// 100 %; in the key-time box the characters and Home/End type and edit, while
// F-keys, Esc and Page keys stay the window's. A click on the view takes the
// focus out of the box.
TEST_F(Form1Test, TheWindowKeysActWhateverControlHasTheFocus) {
    auto* spin = form->findChild<QSpinBox*>("DispRankUpDown");
    auto* edit = form->findChild<QLineEdit*>("TapclockEdit");
    auto* view = form->findChild<QWidget*>("viewBitmap");
    ASSERT_TRUE(spin && edit && view && bar);

    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(spin->value(), 257);
    EXPECT_EQ(bar->value(), 0) << "End ran the search";
    QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(spin->value(), 247);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(bar, Qt::Key_5);
    EXPECT_EQ(bar->value(), 5) << "Power 50 % from the track bar";
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->value(), 0) << "Esc pauses";

    edit->setFocus();
    QTest::keyClicks(edit, "a0");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "i");
    EXPECT_EQ(edit->text(), QStringLiteral("ia0"));
    EXPECT_EQ(spin->value(), 247) << "Home edited the box, not the view number";
    EXPECT_EQ(bar->value(), 0) << "0 typed, not Power 100 %";
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(spin->value(), 257);
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(bar->value(), 1) << "F5 runs from the box";
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(bar->value(), 0);

    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_FALSE(edit->hasFocus());
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(spin->value(), 0);

    // In the number box digits type; the window's keys name the number.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_End);
    EXPECT_EQ(spin->value(), 257);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(Form1Test, DisplayNumberKeysAndTheFollowViewMarks) {
    auto* spin = form->findChild<QSpinBox*>("DispRankUpDown");
    ASSERT_NE(spin, nullptr);
    struct Case {
        Qt::Key key;
        int number;
    };
    spin->setFocus();
    for (Case c : {Case{Qt::Key_PageUp, 10}, Case{Qt::Key_PageUp, 20}, Case{Qt::Key_PageDown, 10},
                   Case{Qt::Key_End, 257}, Case{Qt::Key_PageUp, 257}, Case{Qt::Key_PageDown, 247},
                   Case{Qt::Key_Home, 0}, Case{Qt::Key_PageDown, 0}}) {
        QTest::keyClick(spin, c.key);
        EXPECT_EQ(spin->value(), c.number);
        EXPECT_EQ(form->Logic().DisplayNumber(), static_cast<uint32_t>(c.number));
    }

    // The layout under work is marked in the improve phase, not in the child phase.
    auto marked = [&] {
        const TBitmap& v = form->Logic().View();
        for (int y = 0; y < v.Height(); ++y)
            for (int x = 0; x < v.Width(); ++x)
                if (v.PixelAt(x, y) == static_cast<TColor>(MARK_PIVOT)) return true;
        return false;
    };
    long guard = 0;
    auto pivotMarked = [&] {
        for (uint32_t m : driver->mMark)
            if (m == MARK_PIVOT) return true;
        return false;
    };
    while (!(driver->mState == ST_IMPROVE && pivotMarked()) && ++guard < 2000000) driver->Step();
    ASSERT_TRUE(pivotMarked());
    spin->setValue(VIEW_FOLLOW);
    EXPECT_TRUE(marked());
    spin->setValue(0);  // the rank view marks the layout where it shows it
    spin->setValue(VIEW_BEST);
    EXPECT_FALSE(marked());
    driver->mState = ST_CHILDREN;  // the marks stay from the improve phase
    spin->setValue(0);
    spin->setValue(VIEW_FOLLOW);
    EXPECT_FALSE(marked());
}

TEST_F(Form1Test, ImportKeepsThePowerAndTestWritesIntoTheMemo) {
    while (driver->mState != ST_IMPROVE) driver->Step();
    driver->Save("run.vy1");
    testsupport::WriteFile("text.txt", "\xb1\xb2\xb3\r\n");
    bar->setValue(5);
    prompts.files = {{true, "run.vy1"}, {true, "text.txt"}};
    memo->clear();
    Trigger("Import1");
    EXPECT_EQ(bar->value(), 5);  // the Power as it was
    EXPECT_FALSE(form->Logic().Run().Held());
    std::string text = Memo();
    EXPECT_EQ(text.rfind("######## run.vy1 ########\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), "ok\n");

    memo->clear();
    Trigger("Test1");
    EXPECT_EQ(form->Logic().TriangularCounts()[256], 0x100000u);
    text = Memo();
    EXPECT_EQ(text.rfind("  0 ", 0), 0u) << text.substr(0, 100);
    EXPECT_EQ(text.substr(text.size() - 3), "ok\n");
}

TEST_F(Form1Test, EnterInTheKeyTimeBoxPricesTheText) {
    auto* edit = form->findChild<QLineEdit*>("TapclockEdit");
    ASSERT_NE(edit, nullptr);
    memo->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Memo(), " = 0\n");
    QTest::keyClicks(edit, "ao");
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(edit->text(), "");
    const std::string text = Memo();
    EXPECT_EQ(text, " = 0\nao = " + std::to_string(dvorak.StrokeTime("ao")) + "\n");
}

TEST_F(Form1Test, ClosingAChangedRunAsksAndThenWritesASnapshot) {
    driver->Step();
    const uint32_t year = driver->mYear, state = driver->mState;
    testsupport::TStreamCapture report;
    form->Logic().mReport = report.File();
    prompts.saveChoices = {TSaveChoice::Cancel, TSaveChoice::Discard};
    EXPECT_FALSE(form->close());  // Cancel: the window stays, nothing written
    EXPECT_EQ(report.Text(), "");
    EXPECT_TRUE(form->close());  // Discard: closes, and the snapshot still keeps the run
    EXPECT_EQ(prompts.saveQuestions.size(), 2u);
    const std::string snapshot =
        ws / "snaps/" + std::string(SnapshotFileName(driver->mSeed, year, state));
    EXPECT_TRUE(std::filesystem::exists(snapshot)) << snapshot;
    EXPECT_EQ(report.Text(), "Evolay: the run is saved in " + snapshot + " (open it to go on)\n");
}

TEST_F(Form1Test, SaveAsAsksForANameAndCtrlSThenWritesThatFileWithoutADialog) {
    driver->Step();
    prompts.files = {{true, "run.vy1"}};
    Trigger("SaveAs1");
    ASSERT_TRUE(prompts.errors.empty());
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(form->windowTitle().startsWith("run.vy1 - Evolay - "))
        << form->windowTitle().toStdString();
    driver->Step();
    form->Logic().RefreshView();
    EXPECT_TRUE(form->windowTitle().startsWith("run.vy1* - Evolay - "));
    Trigger("Save1");
    EXPECT_EQ(prompts.asked.size(), 1u);  // no dialog
    EXPECT_TRUE(form->windowTitle().startsWith("run.vy1 - Evolay - "));
    EXPECT_NE(testsupport::ReadFile("run.vy1").find("\r\nmState = 1\r\n"), std::string::npos);
    auto* saveAs = form->findChild<QAction*>("SaveAs1");
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    // The run files saved, newest first, under Recent files; choosing one
    // asks about the changed run, then opens it.
    prompts.files = {{true, "run2.vy1"}};
    Trigger("SaveAs1");
    const QString here = QDir::current().absolutePath();
    EXPECT_EQ(form->RecentFiles().Files(), (QStringList{here + "/run2.vy1", here + "/run.vy1"}));
    driver->Step();
    form->Logic().RefreshView();
    prompts.saveChoices = {TSaveChoice::Discard};
    emit form->findChild<QMenu*>("RecentFiles1")->aboutToShow();
    Trigger("RecentFile2");
    EXPECT_EQ(prompts.saveQuestions.size(), 1u);
    EXPECT_EQ(form->Logic().File(), str(QFile::encodeName(here + "/run.vy1").toStdString()));
    EXPECT_EQ(driver->mState, 1u);
}

// The window's Save at any step boundary, continued by the batch mode, gives
// the files of a batch run that never stopped.
TEST_F(Form1Test, SavedFromTheWindowTheBatchModeContinuesTheSameRun) {
    prompts.inputs.push_back({true, "123"});
    Trigger("New1");
    Trigger("Power100");
    // Somewhere in the first improve phase.
    ASSERT_TRUE(RunEventsUntil(
        [&] { return driver->mState == ST_IMPROVE && driver->Cursor() >= 8; }, 60000));
    Trigger("Pause1");
    ASSERT_EQ(driver->mYear, 0u);
    driver->mRunSeconds = 42;  // the time the window counted (however fast this machine is)
    prompts.files = {{true, "win.vy1"}};
    Trigger("Save1");
    ASSERT_TRUE(prompts.errors.empty());

    auto run = [](std::vector<std::string> args) {
        args.insert(args.begin(), EVOLAY_BINARY);
        testsupport::TProcessResult r = testsupport::RunProgram(args, {"", {"LANG=C"}});
        EXPECT_EQ(r.code, 0) << r.err;
    };
    run({"--batch", "--load", "win.vy1", "--generations", "1", "--save", "cont.vy1",
         "--snapshot-dir", "a"});
    run({"--batch", "--seed", "123", "--generations", "1", "--save", "ref.vy1", "--snapshot-dir",
         "b"});
    // The window's running time goes on in the continued files, the one
    // line the batch run never timed lacks.
    const std::string timeLine = "\r\nmRunSeconds = 42";
    ASSERT_NE(testsupport::ReadFile("win.vy1").find(timeLine + "\r\n"), std::string::npos);
    auto untimed = [&](std::string text) {
        const size_t line = text.find(timeLine + "\r\n");
        EXPECT_NE(line, std::string::npos);
        if (line != std::string::npos) text.erase(line, timeLine.size());
        return text;
    };
    const std::string ref = testsupport::ReadFile("ref.vy1");
    ASSERT_FALSE(ref.empty());
    EXPECT_EQ(ref.find("mRunSeconds"), std::string::npos);
    EXPECT_TRUE(ref == untimed(testsupport::ReadFile("cont.vy1")));
    EXPECT_NE(ref.find("\r\nmYear = 1\r\n"), std::string::npos);
    for (const char* snap : {"save000123_0000_03.log", "save000123_0001_02.log"})
        EXPECT_TRUE(testsupport::ReadFile(std::string("b/") + snap) ==
                    untimed(testsupport::ReadFile(std::string("a/") + snap)))
            << snap;
}

// Started in a folder without Evolay.ini or sample files: the memo names the
// missing settings file, and Run, Step and the track bar are refused with the
// error box, so that no empty search runs.
TEST(Form1EmptyFolder, TheMemoNamesTheMissingFilesAndARunIsRefused) {
    testsupport::TScratchDir dir("evolay-empty");
    testsupport::TWorkingDir cwd(dir.Path());
    TScriptedPrompts prompts;
    CWindowDriver driver;
    driver.SetSnapshotFolder(dir / "snaps");
    {
        TForm1 form(driver, prompts);
        form.SetFirstSeed(1);
        // A Power remembered from another folder does not start a refused search.
        QSettings remembered(QString::fromStdString(dir / "evolay.ini"), QSettings::IniFormat);
        remembered.setValue("options/power", 5);
        form.RestoreOptions(remembered);
        form.show();
        auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
        auto* bar = form.findChild<QSlider*>("MoveBar");
        ASSERT_NE(memo, nullptr);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(prompts.errors.empty());
        const std::string text = ToAnsiString(memo->toPlainText()).Std();
        EXPECT_NE(text.find("cannot open Evolay.ini"), std::string::npos) << text;
        EXPECT_NE(text.find(NO_EVALUATION_ENTRY), std::string::npos) << text;

        const uint64_t steps = driver.Steps();
        for (const char* action : {"Run1", "Step1", "Power100"}) {
            form.findChild<QAction*>(action)->trigger();
            EXPECT_EQ(bar->value(), 0) << action;
        }
        bar->setValue(5);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(form.Logic().Run().Position(), 0);
        QTest::qWait(50);
        EXPECT_EQ(driver.Steps(), steps);
        ASSERT_EQ(prompts.errors.size(), 4u);
        for (const std::string& e : prompts.errors) EXPECT_EQ(e, NO_EVALUATION_ENTRY);
    }
}

// Evolay without arguments opens the window with its snapshot folder tmp/
// in the working directory; SIGTERM closes it as the user would.
TEST(EvolayProgram, NoArgumentsOpenTheWindowAndATermSignalClosesIt) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                      kFewSamples);
    testsupport::TProcess evolay({EVOLAY_BINARY}, {"", {"QT_QPA_PLATFORM=offscreen", "LANG=C"}});
    // The program names the window open once it is up; the signal may come
    // any time after that.
    const std::string ready = "Evolay: the window is open";
    QElapsedTimer waited;
    waited.start();
    while (evolay.Err().find(ready) == std::string::npos && waited.elapsed() < 60000)
        QTest::qWait(10);
    ASSERT_NE(evolay.Err().find(ready), std::string::npos) << evolay.Err();
    ASSERT_TRUE(evolay.Signal(SIGTERM));
    EXPECT_EQ(evolay.Wait(), 0) << evolay.Err();
    // The window never ran a search: it writes no snapshot, and says so.
    EXPECT_NE(evolay.Err().find("Evolay: no search was run; no snapshot was written\n"),
              std::string::npos)
        << evolay.Err();
    // Nor does it make the snapshot folder or leave a lock file there.
    EXPECT_FALSE(std::filesystem::exists("tmp"));
}

// Snapshot files of a folder and their bytes (the lock file left out).
std::map<std::string, std::string> SnapshotFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != SNAPSHOT_LOCK_NAME)
            files[e.path().filename().string()] = testsupport::ReadFile(e.path().string());
    return files;
}

// A signal while the window offers to continue the newest snapshot answers
// the offer with No (a new, empty run; the snapshot stays) and closes the
// window: the program ends by itself, and every snapshot is as it was.
TEST(EvolayProgram, ATermSignalDuringTheResumeQuestionEndsTheProgramAndKeepsTheSnapshots) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                      kFewSamples);
    const testsupport::TProcessResult batch = testsupport::RunProgram(
        {EVOLAY_BINARY, "--batch", "--seed", "7", "--generations", "1"}, {"", {"LANG=C"}});
    ASSERT_EQ(batch.code, 0) << batch.err;
    const std::map<std::string, std::string> before = SnapshotFiles("tmp");
    ASSERT_FALSE(before.empty());

    testsupport::TProcess evolay({EVOLAY_BINARY}, {"", {"QT_QPA_PLATFORM=offscreen", "LANG=C"}});
    // The line comes as the window is shown, right before it asks.
    const std::string ready = "Evolay: the window is open";
    QElapsedTimer waited;
    waited.start();
    while (evolay.Err().find(ready) == std::string::npos && waited.elapsed() < 60000)
        QTest::qWait(10);
    ASSERT_NE(evolay.Err().find(ready), std::string::npos) << evolay.Err();
    ASSERT_TRUE(evolay.Signal(SIGTERM));
    const std::optional<int> code = evolay.WaitFor(10000);
    ASSERT_TRUE(code.has_value()) << "the window still waits for an answer\n" << evolay.Err();
    EXPECT_EQ(*code, 0) << evolay.Err();
    EXPECT_TRUE(SnapshotFiles("tmp") == before) << evolay.Err();
}

// A close request while the Save / Discard / Cancel question of New is open
// answers it with Cancel, never Discard: the run goes on unchanged until the
// window closes, which writes its snapshot.
TEST(Form1CloseRequest, TheSaveQuestionIsCancelledAndTheRunIsSavedOnClosing) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                      kFewSamples);
    TQtPrompts prompts;
    CWindowDriver driver;
    driver.SetSnapshotFolder(ws / "snaps");
    TForm1 form(driver, prompts);
    prompts.SetParent(&form);
    form.SetFirstSeed(1);
    form.show();
    form.findChild<QAction*>("Step1")->trigger();
    ASSERT_TRUE(form.Logic().Changed());
    const uint64_t steps = driver.Steps();

    // The request comes while the question is open, as the signal's timer
    // would bring it.
    QString asked;
    bool closed = false;
    QTimer request;
    QObject::connect(&request, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            asked = box->text();
        if (!asked.isEmpty() && !closed) closed = CloseOnRequest(prompts, form);
    });
    request.start(20);
    form.findChild<QAction*>("New1")->trigger();
    EXPECT_TRUE(asked.contains("changed")) << qPrintable(asked);
    EXPECT_EQ(driver.Steps(), steps);
    EXPECT_EQ(driver.mSeed, 1u);
    QTRY_VERIFY_WITH_TIMEOUT(closed, 5000);
    EXPECT_FALSE(form.isVisible());
    const std::map<std::string, std::string> saved = SnapshotFiles(ws / "snaps");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.begin()->first.substr(0, 10), "save000001");
    // Later questions get the keeping answers without a dialog.
    EXPECT_EQ(prompts.AskSaveChanges(TUiText::Verbatim("?")), TSaveChoice::Cancel);
    EXPECT_FALSE(prompts.Confirm(TUiText::Verbatim("?")));
}

// Every caption of the window and its dialogs goes through the translation
// system, and both shipped languages have all of them: in English no
// Japanese is left; in Japanese the specified captions show.
TEST_F(Form1Test, EveryTextIsTranslatedInBothLanguages) {
    auto about = [](TForm1& f) {
        return ModalTexts([&] { f.findChild<QAction*>("About1")->trigger(); });
    };
    {
        TTranslationCheck marking("evolay", "", true);
        TForm1 other(*driver, prompts);
        EXPECT_EQ(UnmarkedTexts(&other), QStringList());
        const QStringList texts = about(other);
        EXPECT_GE(texts.size(), 2) << "the About box did not come";
        for (const QString& t : texts) {
            if (!t.startsWith(QStringLiteral("title: "))) {
                EXPECT_TRUE(t.contains(QChar(MARK_OPEN))) << qPrintable(t);
            }
        }
    }
    for (const char* language : {"en", "ja"}) {
        const bool english = language[0] == 'e';
        TTranslationCheck check("evolay", QString::fromLatin1(language), false);
        TForm1 other(*driver, prompts);
        QStringList all = WindowTexts(&other) + about(other);
        all += ModalTexts([&] { other.findChild<QAction*>("HelpKeys1")->trigger(); });
        EXPECT_EQ(check.Missing(), QStringList()) << language;
        EXPECT_TRUE(
            all.contains(QStringLiteral("New1: ") +
                         (english ? QStringLiteral("&New") : QStringLiteral("新規作成(&N)"))))
            << qPrintable(all.join('\n'));
        if (english)
            for (const QString& t : all) {
                if (!t.startsWith(QStringLiteral("title: "))) {
                    EXPECT_FALSE(HasJapanese(t)) << qPrintable(t);
                }
            }
    }
}

// Every question and error that the logic hands to the dialogs, in each of
// its forms: the offer of a snapshot with each unit of its age, the Save /
// Discard / Cancel question with and without a file, each problem of a file
// that is no run, the refusals of a search and of the snapshot folder, a
// file that cannot be written.
std::vector<TUiText> LogicTexts(const testsupport::TScratchDir& dir) {
    std::vector<TUiText> texts;
    TRunFile run;
    run.seed = 7;
    run.year = 3;
    for (std::time_t age : {40, 600, 10000, 500000})
        texts.push_back(ResumeQuestion(run, age, "tmp/save000007_0003_02.log"));
    texts.push_back(SaveQuestion(7, 3, ""));
    texts.push_back(SaveQuestion(7, 3, "/w/run.vy1"));
    for (const char* bytes : {"", "garbage\r\n", "KEY=a\r\n", "<MAIN>\r\nMSEED=1\r\n",
                              "<MAIN>\r\n</MAIN>\r\n", "<MAIN>\r\nMSEED=1\r\n</MAIN>\r\n"})
        texts.push_back(FileProblem("a.vy1", ReadRunBytes(bytes)));
    texts.push_back(FileProblem(dir.Path(), ReadRunFile(dir.Path())));
    texts.push_back(FileProblem("none.vy1", ReadRunFile(dir / "none.vy1")));
    texts.push_back(UnknownStateProblem("a.vy1", 99));
    texts.push_back(WriteProblem(EFCreateError("/w/run.vy1", EACCES)));
    texts.push_back(TUiText("TSettings", NO_EVALUATION_ENTRY));
    texts.push_back(TUiText("TSettings", NO_KEY_TIMES));
    // The snapshot folder: one that cannot be made, and one that another
    // holder (a file description of its own, as another process has)
    // keeps, without and with its process id in the lock file.
    TUiText problem;
    testsupport::WriteFile(dir / "file", "x");
    EXPECT_FALSE(TSnapshotLock::Acquire((dir / "file").c_str(), problem));
    texts.push_back(problem);
    const std::string lockFile = dir / "held/" + SNAPSHOT_LOCK_NAME;
    std::filesystem::create_directories(dir / "held");
    for (const char* holder : {"", "4242\n"}) {
        testsupport::WriteFile(lockFile, holder);
        const int fd = open(lockFile.c_str(), O_RDWR);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(TSnapshotLock::Acquire((dir / "held").c_str(), problem));
        texts.push_back(problem);
        close(fd);
    }
    return texts;
}

// The window shows each of them in its language: through the translation
// system, with a translation in both languages, every argument filled in.
TEST(Form1Texts, TheLogicsQuestionsAndErrorsAreTranslatedInBothLanguages) {
    testsupport::TScratchDir dir("evolay-texts");
    const std::vector<TUiText> texts = LogicTexts(dir);
    {
        TTranslationCheck marking("evolay", "", true);
        for (const TUiText& t : texts)
            EXPECT_TRUE(WindowText(t).startsWith(QChar(MARK_OPEN))) << t.Plain();
    }
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const char* language : {"en", "ja"}) {
        TTranslationCheck check("evolay", QString::fromLatin1(language), false);
        for (const TUiText& t : texts) {
            const QString shown = WindowText(t);
            EXPECT_EQ(HasJapanese(shown), language[0] == 'j') << qPrintable(shown);
            EXPECT_FALSE(shown.contains(placeholder)) << qPrintable(shown);
            if (language[0] == 'e') {
                EXPECT_EQ(shown, ToQString(AnsiString(t.Plain())));
            }
        }
        EXPECT_TRUE(check.Missing().isEmpty())
            << language << ": " << qPrintable(check.Missing().join('\n'));
    }
    // The different problems give different texts.
    std::set<std::string> plain;
    for (const TUiText& t : texts) plain.insert(t.Plain());
    EXPECT_EQ(plain.size(), texts.size());
}

// What the logic writes into the memo and draws in the view passes through
// the translation system too: a search's steps, the view's headings and
// summary lines, an import with its analysis and fit report. No Japanese line
// is left without a pattern, every pattern has its translation, and the
// English window shows the English texts, the Japanese one the Japanese.
TEST(Form1Texts, TheMemoAndTheViewSpeakTheWindowsLanguage) {
    for (const char* language : {"en", "ja"}) {
        const bool english = language[0] == 'e';
        testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                          kFewSamples);
        TTranslationCheck check("evolay", QString::fromLatin1(language), false);
        TScriptedPrompts prompts;
        CWindowDriver driver;
        driver.SetSnapshotFolder(ws / "snaps");
        TForm1 form(driver, prompts);
        form.SetFirstSeed(1);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* spin = form.findChild<QSpinBox*>("DispRankUpDown");
        while (driver.mState != ST_IMPROVE) form.findChild<QAction*>("Step1")->trigger();
        for (int view : {int(VIEW_BEST), int(VIEW_FOLLOW), 0}) {
            spin->setValue(view);
            form.grab();  // draws the view
        }
        driver.Save("run.vy1");
        testsupport::WriteFile("text.txt", "\xb1\xb2\xb3\r\n");
        prompts.files = {{true, "run.vy1"}, {true, "text.txt"}};
        form.findChild<QAction*>("Import1")->trigger();
        form.grab();
        const QString memo = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        const QStringList unmatched = form.ShownTexts().TakeUnmatched();
        EXPECT_TRUE(unmatched.isEmpty()) << language << ": " << qPrintable(unmatched.join('\n'));
        EXPECT_TRUE(check.Missing().isEmpty())
            << language << ": " << qPrintable(check.Missing().join('\n'));
        const QStringList expected = english
                                         ? QStringList{"strokes ", "\nL ", "Fit report: run.vy1"}
                                         : QStringList{"打鍵数 ", "\n左", "適合レポート: run.vy1"};
        for (const QString& e : expected)
            EXPECT_TRUE(memo.contains(e)) << language << ": " << qPrintable(e) << "\n"
                                          << qPrintable(memo);
        form.Logic().Run().SetPosition(0);
    }
}

// The offer of the newest snapshot as the real dialog asks it, in Japanese
// and in English.
TEST(Form1Texts, TheResumeQuestionSpeaksTheWindowsLanguage) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("evolay/search/testdata"),
                                      kFewSamples);
    const testsupport::TProcessResult batch = testsupport::RunProgram(
        {EVOLAY_BINARY, "--batch", "--seed", "7", "--generations", "0"}, {"", {"LANG=C"}});
    ASSERT_EQ(batch.code, 0) << batch.err;
    for (const char* language : {"en", "ja"}) {
        TTranslationCheck check("evolay", QString::fromLatin1(language), false);
        TQtPrompts prompts;
        CWindowDriver driver;
        driver.SetSnapshotFolder("tmp");
        TForm1 form(driver, prompts);
        prompts.SetParent(&form);
        form.SetFirstSeed(1);
        const QString texts = ModalTexts([&] { form.show(); }).join('\n');
        const QString expected = language[0] == 'e' ? QStringLiteral("Continue the run of seed 7")
                                                    : QStringLiteral("シード 7 の探索を");
        EXPECT_TRUE(texts.contains(expected)) << qPrintable(texts);
        EXPECT_TRUE(check.Missing().isEmpty())
            << language << ": " << qPrintable(check.Missing().join('\n'));
        // Rejected, the offer is declined: a new run of the first seed.
        EXPECT_EQ(driver.mSeed, 1u);
    }
}

// The status bar: the hint and the seed before the first start; then the
// run's state as the track bar and the driver have it, whole also in the
// smallest window.
TEST_F(Form1Test, TheStatusBarShowsTheRunState) {
    auto* status = form->findChild<QLabel*>("StatusText");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains("F5")) << qPrintable(status->text());
    EXPECT_TRUE(status->text().contains("seed 1")) << qPrintable(status->text());
    QTest::keyClick(bar, Qt::Key_5);
    EXPECT_TRUE(status->text().startsWith(QString::fromUtf8("実行中  Power 50 %  世代 0")))
        << qPrintable(status->text());
    QTRY_VERIFY_WITH_TIMEOUT(form->Logic().Driver().Steps() > 0, 5000);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(status->text().startsWith(QString::fromUtf8("停止中  Power 0 %")))
        << qPrintable(status->text());
    // At the smallest size the status wraps: every line of it is shown.
    form->resize(form->minimumSizeHint());
    QTest::qWait(20);
    EXPECT_GT(status->heightForWidth(status->width()), status->fontMetrics().height());
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    EXPECT_LE(status->geometry().right(), form->width());

    TRunStatus s;
    s.neverStarted = false;
    s.running = true;
    s.powerPercent = 90;
    s.year = 12;
    s.state = ST_CHILDREN;
    s.hasProgress = true;
    s.progress = 40;
    s.bestAlive = true;
    s.bestScore = 98765;
    s.bestAge = 3;
    s.stepsPerSecond = 1234.4;
    s.runSeconds = 3725;
    s.seed = 4711;
    s.measuredPairs = 225;
    s.modelPairs = 1089;
    EXPECT_EQ(StatusBarText(s),
              QString::fromUtf8("実行中  Power 90 %  世代 12 子の生成 40/256  最良 98765 (3 世代前)"
                                "  1234 steps/s  1:02:05  seed 4711  実測時間: 225/1089 組"));
    // Held by a dialog, with a clock seed: the status says both.
    s.held = true;
    s.clockSeed = true;
    s.seedText = "abc";
    EXPECT_EQ(
        StatusBarText(s),
        QString::fromUtf8("ダイアログの間は待機中  Power 90 %  世代 12 子の生成 40/256  最良 98765 "
                          "(3 世代前)  1234 steps/s  1:02:05  seed 4711 (時計から: \"abc\" は数"
                          "ではありません)  実測時間: 225/1089 組"));
    // With PairEstimate=model the status says so, with the pairs' uncertainty.
    s.pricingModel = true;
    s.pairUncertaintyPercent = 12.4;
    EXPECT_TRUE(
        StatusBarText(s).endsWith(QString::fromUtf8("  モデル推定: 実測 225/1089 組, ±12 %")))
        << qPrintable(StatusBarText(s));
}

// The memo filter, off at first, hides the per-layout lines from then on.
TEST_F(Form1Test, TheMemoFilterHidesThePerLayoutLines) {
    QAction* filter = form->findChild<QAction*>("MemoFilter1");
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->isChecked());
    mprintf("12:00:00 St2InitIn 1\n");
    filter->setChecked(true);
    mprintf("12:00:01 St2InitIn 2\n");
    mprintf("kept line\n");
    const QString text = memo->toPlainText();
    EXPECT_TRUE(text.contains("St2InitIn 1"));
    EXPECT_FALSE(text.contains("St2InitIn 2"));
    EXPECT_TRUE(text.contains("kept line"));
}

// The options and the splitter a user left come back in the next window:
// the memo filter, the view, the Power (the search goes on) and the line
// between the layouts and the memo.
TEST_F(Form1Test, TheOptionsAndTheSplitterAreRememberedPerUser) {
    testsupport::TScratchDir dir("evolay_options");
    QSettings settings(QString::fromStdString(dir / "evolay.ini"), QSettings::IniFormat);
    auto* splitter = form->findChild<QSplitter*>("MainSplitter");
    ASSERT_NE(splitter, nullptr);
    form->findChild<QAction*>("MemoFilter1")->setChecked(true);
    form->findChild<QCheckBox*>("DispWaitBox")->setChecked(true);
    form->findChild<QRadioButton*>("IdxBtn")->setChecked(true);
    form->findChild<QSpinBox*>("DispRankUpDown")->setValue(7);
    bar->setValue(5);
    splitter->setSizes({250, 480});
    const QList<int> sizes = splitter->sizes();
    form->SaveOptions(settings);
    bar->setValue(0);

    form = std::make_unique<TForm1>(*driver, prompts);
    form->RestoreOptions(settings);
    form->show();
    bar = form->findChild<QSlider*>("MoveBar");
    EXPECT_TRUE(form->findChild<QAction*>("MemoFilter1")->isChecked());
    EXPECT_TRUE(form->Logic().Run().SparingView());
    EXPECT_TRUE(form->findChild<QRadioButton*>("IdxBtn")->isChecked());
    EXPECT_TRUE(form->Logic().ByIndex());
    EXPECT_EQ(form->Logic().DisplayNumber(), 7u);
    EXPECT_EQ(form->findChild<QSpinBox*>("DispRankUpDown")->value(), 7);
    EXPECT_EQ(form->Logic().Run().Position(), 5);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(form->findChild<QSplitter*>("MainSplitter")->sizes(), sizes);
    EXPECT_TRUE(prompts.errors.empty());
}

// The chart window follows the best score of the run as it improves.
TEST_F(Form1Test, TheScoreChartFollowsTheBestScore) {
    Trigger("Chart1");
    auto* chart = form->findChild<QWidget*>("ScoreChart");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    QTest::keyClick(bar, Qt::Key_0);
    QTRY_VERIFY_WITH_TIMEOUT(driver->mBest.alive, 20000);
    QTest::qWait(700);  // a status update notes the best
    QTest::keyClick(bar, Qt::Key_Escape);
    QImage drawn(chart->size(), QImage::Format_ARGB32);
    chart->render(&drawn);
    int blue = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (const QColor c = drawn.pixelColor(x, y); c.blue() > c.red() + 80) ++blue;
    EXPECT_GT(blue, 0) << "no line drawn";
}

// The chart's axes carry their units and the run's range, in the window's
// language: score in weighted ms from worst (top) to best, generations from
// the first noted to the last.
TEST(ScoreChart, TheAxesNameTheirUnitsAndTheRange) {
    const std::vector<TScorePoint> points = {{3, 1000, 1}, {8, 950, 20}, {13, 900, 65}};
    for (const char* language : {"en", "ja"}) {
        TTranslationCheck check("evolay", QString::fromLatin1(language), false);
        const TScoreChartTexts t = ScoreChartTexts(points);
        EXPECT_EQ((QStringList{t.scoreTicks[0], t.scoreTicks[1], t.scoreTicks[2]}),
                  (QStringList{"1000", "950", "900"}));
        EXPECT_EQ((QStringList{t.generationTicks[0], t.generationTicks[1], t.generationTicks[2]}),
                  (QStringList{"3", "8", "13"}));
        EXPECT_TRUE(t.scoreTitle.contains("ms")) << qPrintable(t.scoreTitle);
        EXPECT_TRUE(t.summary.contains("900") && t.summary.contains("0:01:05"))
            << qPrintable(t.summary);
        for (const QString& text : {t.scoreTitle, t.generationTitle, t.summary})
            EXPECT_EQ(HasJapanese(text), language[0] == 'j') << qPrintable(text);
        EXPECT_TRUE(check.Missing().isEmpty())
            << language << ": " << qPrintable(check.Missing().join('\n'));
    }
}

}  // namespace
