#include "tapclock/window/form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corelib/scripted_prompts.h"
#include "formlib/clock.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/translation_check.h"
#include "formlib/qt/window_keys.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test runs the window in a scratch working folder (the program uses
// fixed file names there) and sees the error boxes instead of showing them.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        mOldHandler = SetErrorBoxHandler([this](const AnsiString& m) { mErrors += m.Std(); });
    }
    void TearDown() override {
        mForm.reset();
        SetErrorBoxHandler(mOldHandler);
    }

    static void Write(const char* name, const std::string& bytes) {
        testsupport::WriteFile(name, bytes);
    }
    static std::string Read(const char* name) { return testsupport::ReadFile(name); }
    // A shown, active window drilling the fixed pair.
    void Open(const char* keys, const char* fixedPair) {
        Write("AllKey.txt", keys);
        mForm = std::make_unique<TForm1>(nullptr, &mPrompts);
        mForm->show();
        mForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mForm.get()));
        Child<QLineEdit>("Edit2")->setText(QString::fromUtf8(fixedPair));
    }
    template <class W>
    W* Child(const char* name) const {
        W* w = mForm->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* label) const { return Child<QLabel>(label)->text(); }
    QLineEdit* Edit1() const { return Child<QLineEdit>("Edit1"); }
    uint64_t Count(char a, char b) { return mForm->Session().Table().PairRecord(a, b).count; }
    // A key press with the window system's time stamp, as the platform
    // delivers it.
    void Press(char c, quint64 timestamp) {
        QKeyEvent press(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier,
                        QString(QChar(c)));
        press.setTimestamp(timestamp);
        QApplication::sendEvent(Edit1(), &press);
    }

    testsupport::TScratchDir mDir{"tapclock_form_test"};
    testsupport::TWorkingDir mInDir{mDir.Path()};
    TErrorBoxHandler mOldHandler;
    std::string mErrors;
    TScriptedPrompts mPrompts;
    std::unique_ptr<TForm1> mForm;
};

TEST_F(FormTest, TypingAFullDrillAddsThreeSamplesAndAmpersandsShowAsTheCharacter) {
    Open("&a\r\n", "&a");
    EXPECT_TRUE(Edit1()->hasFocus());
    // No save.log: the memo says so, naming the folder.
    EXPECT_TRUE(Child<QPlainTextEdit>("Memo1")->toPlainText().contains(
        QString::fromStdString("cannot read save.log in " + mDir.Path())));

    QTest::keyClick(Edit1(), Qt::Key_Space);
    EXPECT_EQ(Text("Label1"), QStringLiteral(" & a を連打 (次 & a )"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("&a&a&a"));
    QTest::keyClicks(Edit1(), QStringLiteral("&a&a&"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("a"));
    EXPECT_EQ(Count('&', 'a'), 2u);
    QTest::keyClicks(Edit1(), QStringLiteral("a"));
    EXPECT_EQ(Count('&', 'a'), 3u);
    EXPECT_EQ(Text("Label3"), QStringLiteral("&a&a&a"));  // the next drill
    EXPECT_TRUE(Text("Label4").startsWith(QStringLiteral("dt=")));
    EXPECT_EQ(Edit1()->text(), QString());
}

TEST_F(FormTest, SpaceAndEscWorkWhileTheTypingBoxHasTheFocus) {
    Open("ab\r\n", "ab");
    QTest::keyClick(Edit1(), Qt::Key_Space);
    QTest::keyClicks(Edit1(), QStringLiteral("ax"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("babab"));
    EXPECT_EQ(Edit1()->text(), QStringLiteral("x"));  // a wrong key stays
    QTest::keyClick(Edit1(), Qt::Key_Escape);
    EXPECT_EQ(Text("Label2"), QStringLiteral("中止"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("babab"));  // the drill goes on

    QTest::keyClick(Edit1(), Qt::Key_Space);  // the next drill, not a typed blank
    EXPECT_EQ(Text("Label3"), QStringLiteral("ababab"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("0"));
    EXPECT_EQ(Edit1()->text(), QString());
    EXPECT_TRUE(Edit1()->hasFocus());
}

TEST_F(FormTest, KeyPressTimeStampsGiveTheIntervalWhateverTheHandlingDelay) {
    TFakeClock clock(7000);
    TScopedClock useClock(clock);
    Open("ab\r\n", "ab");
    QTest::keyClick(Edit1(), Qt::Key_Space);
    Press('a', 1000);
    clock.Advance(200);  // the event loop was busy
    Press('b', 1060);
    EXPECT_EQ(mForm->Session().Table().PairRecord('a', 'b').total, 60u);
    EXPECT_EQ(Text("Label4"), QStringLiteral("dt=60 avr=60"));
    // Without time stamps the clock at handling measures.
    Press('a', 0);
    clock.Advance(35);
    Press('b', 0);
    EXPECT_EQ(mForm->Session().Table().PairRecord('a', 'b').total, 95u);
}

// The window's questions come from the session through its prompts: closing
// asks about unsaved samples, and each answer does what it says.
TEST_F(FormTest, ClosingWithUnsavedSamplesAsksSaveDiscardOrCancel) {
    struct CloseCase {
        const char* name;
        int repetitions;                    // measured before closing
        std::optional<TSaveChoice> answer;  // none: no question expected
        bool closed;
        const char* saved;  // what save.log then holds for the pair, or nullptr for no file
    };
    const std::vector<CloseCase> cases = {
        {"nothing measured: no question", 0, std::nullopt, true, nullptr},
        {"Cancel keeps the window", 1, TSaveChoice::Cancel, false, nullptr},
        {"Discard closes without saving", 1, TSaveChoice::Discard, true, nullptr},
        {"Save writes the table and closes", 2, TSaveChoice::Save, true, "ab 2 "},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        mPrompts = TScriptedPrompts();
        Open("ab\r\n", "ab");
        QTest::keyClick(Edit1(), Qt::Key_Space);
        for (int i = 0; i < c.repetitions; ++i) QTest::keyClicks(Edit1(), QStringLiteral("ab"));
        if (c.answer) mPrompts.saveChoices.push_back(*c.answer);
        EXPECT_EQ(mForm->close(), c.closed);
        EXPECT_EQ(mPrompts.saveQuestions.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(mForm->isVisible(), !c.closed);
        if (c.saved) {
            EXPECT_NE(Read("save.log").find(c.saved), std::string::npos) << Read("save.log");
        } else {
            EXPECT_FALSE(fs::exists("save.log"));
        }
        fs::remove_all("save.log");
    }
}

// Exit closes the window through the same question; New asks it too.
TEST_F(FormTest, ExitAndNewAskBeforeDroppingUnsavedSamples) {
    Open("ab\r\n", "ab");
    QTest::keyClick(Edit1(), Qt::Key_Space);
    QTest::keyClicks(Edit1(), QStringLiteral("ab"));
    mPrompts.saveChoices = {TSaveChoice::Cancel, TSaveChoice::Cancel, TSaveChoice::Save};
    QTest::keyClick(Edit1(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Count('a', 'b'), 1u);
    Child<QAction>("Exit1")->trigger();
    EXPECT_TRUE(mForm->isVisible());
    Child<QAction>("Exit1")->trigger();
    EXPECT_FALSE(mForm->isVisible());
    EXPECT_EQ(mPrompts.saveQuestions.size(), 3u);
    EXPECT_NE(Read("save.log").find("ab 1 "), std::string::npos);
}

// Save As writes the chosen file, names it in the memo, and later Saves go
// there; Open reads the chosen file; a cancelled dialog changes nothing; a
// file that is not a key-time table is refused and stays as it was. The
// files opened and saved are listed under Recent files.
TEST_F(FormTest, SaveAsAndOpenUseTheChosenFile) {
    Open("ab\r\n", "ab");
    QTest::keyClick(Edit1(), Qt::Key_Space);
    QTest::keyClicks(Edit1(), QStringLiteral("ab"));
    Child<QAction>("SaveAs1")->trigger();  // no file answer: cancelled
    EXPECT_FALSE(std::filesystem::exists("mine.log"));
    EXPECT_EQ(mForm->Session().Unsaved(), 1u);

    mPrompts.files.push_back({true, "mine.log"});
    Child<QAction>("SaveAs1")->trigger();
    EXPECT_NE(Read("mine.log").find("ab 1 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("save.log"));
    EXPECT_EQ(mForm->Session().Unsaved(), 0u);
    const QString memo = Child<QPlainTextEdit>("Memo1")->toPlainText();
    EXPECT_TRUE(memo.contains(QDir::current().absoluteFilePath("mine.log"))) << qPrintable(memo);

    const std::string frequencies = "\xAE\xB3\t31775\r\n";
    Write("freq.txt", frequencies);
    mPrompts.files.push_back({true, "freq.txt"});
    Child<QAction>("Open1")->trigger();
    ASSERT_EQ(mPrompts.errors.size(), 1u);
    EXPECT_NE(mPrompts.errors[0].find("\"freq.txt\" is not a key-time file"), std::string::npos);
    EXPECT_EQ(Count('a', 'b'), 1u);
    Child<QAction>("Save1")->trigger();
    EXPECT_EQ(Read("freq.txt"), frequencies);

    Write("other.log", "ab 7 700\r\n");
    mPrompts.files.push_back({true, "other.log"});
    Child<QAction>("Open1")->trigger();
    EXPECT_EQ(Count('a', 'b'), 7u);
    Child<QAction>("Save1")->trigger();
    EXPECT_NE(Read("other.log").find("ab 7 700"), std::string::npos);

    // The files opened or saved, newest first (the refused one is not
    // there); choosing one opens it.
    const QString here = QDir::current().absolutePath();
    EXPECT_EQ(mForm->RecentFiles().Files(), (QStringList{here + "/other.log", here + "/mine.log"}));
    auto* recent = Child<QMenu>("RecentFiles1");
    emit recent->aboutToShow();
    Child<QAction>("RecentFile2")->trigger();
    EXPECT_EQ(Count('a', 'b'), 1u);
    EXPECT_EQ(mForm->Session().TableFile(),
              str(QFile::encodeName(here + "/mine.log").toStdString()));
}

// A wrong key flashes the typing box; Space in the pair box starts a drill
// (a pair never holds a space) while its letters still type; the progress
// line counts the measured pairs.
TEST_F(FormTest, FeedbackOfAWrongKeyThePairBoxAndTheProgressLine) {
    Open("ab\r\n", "");
    auto* pairBox = Child<QLineEdit>("Edit2");
    pairBox->setFocus();
    QTest::keyClicks(pairBox, QStringLiteral("ab"));
    QTest::keyClick(pairBox, Qt::Key_Space);
    EXPECT_EQ(pairBox->text(), QStringLiteral("ab"));
    EXPECT_EQ(mForm->Session().Drill().Target(), "ababab");
    EXPECT_TRUE(Edit1()->hasFocus());

    EXPECT_TRUE(Edit1()->styleSheet().isEmpty());
    QTest::keyClicks(Edit1(), QStringLiteral("x"));
    EXPECT_TRUE(Edit1()->styleSheet().contains(QStringLiteral("background"))) << "no flash";
    QTRY_VERIFY_WITH_TIMEOUT(Edit1()->styleSheet().isEmpty(), 2000);

    // The repetition with the miss is not timed; the next one is.
    QTest::keyClicks(Edit1(), QStringLiteral("abab"));
    const QString progress = Child<QLabel>("ProgressLabel")->text();
    EXPECT_TRUE(progress.startsWith(QStringLiteral("pairs measured 1 of 4, samples 1")))
        << qPrintable(progress);
}

// In a workspace the status's order line comes with the plan made off the
// window's thread, without a drill to wait for; Drill > Fewest samples first
// switches the order and says so.
TEST_F(FormTest, TheStatusSaysHowWellTheScoreIsKnownAndTheMenuSwitchesTheOrder) {
    Write("Evolay.ini", "[Evolay]\r\nTapclock=save.log\r\nsample00=one.txt 100 1\r\n");
    Write("one.txt", "\xB1\xB2\t1000\r\n");
    Open("aoeu\r\n", "");
    QTRY_VERIFY_WITH_TIMEOUT(
        Text("ProgressLabel").contains(QStringLiteral("the best layout's score is known to ±")),
        20000);
    auto* fewest = mForm->findChild<QAction*>("FewestFirst1");
    ASSERT_NE(fewest, nullptr);
    fewest->trigger();
    EXPECT_TRUE(mForm->Session().FewestFirst());
    EXPECT_TRUE(Text("ProgressLabel").endsWith(QStringLiteral("(Drill menu)")))
        << qPrintable(Text("ProgressLabel"));
    mForm->SetFewestFirst(false);
    EXPECT_FALSE(mForm->Session().FewestFirst());
}

TEST(PlanLine, GivesTheScoresUncertaintyAndSaysWhenDrillingIsDone) {
    TPlanState s;
    s.planned = true;
    s.scoreSdPercent = 2.345;
    s.expectedLossPercent = 0.456;
    using P = CTapclockSession::TPlanPhase;
    EXPECT_EQ(PlanLine(P::Known, s),
              QStringLiteral("the best layout's score is known to ±2.3 %; more drilling may "
                             "still find a layout 0.46 % better"));
    EXPECT_TRUE(PlanLine(P::Enough, s)
                    .startsWith(QStringLiteral("enough: more drilling would no longer change "
                                               "the layout (its score is known to ±2.3 %)")));
}

TEST(ProgressLine, WordsTheTimeLeft) {
    struct Case {
        TProgress p;
        const char* text;
    };
    for (const Case& c : {
             Case{{0, 4, 0, -1}, "pairs measured 0 of 4, samples 0, about ? left at your pace"},
             Case{{1, 4, 3, 0}, "pairs measured 1 of 4, samples 3, about under a minute left"},
             Case{{2, 9, 3, 35}, "pairs measured 2 of 9, samples 3, about 35 min left"},
             Case{{2, 900, 3, 150}, "pairs measured 2 of 900, samples 3, about 2.5 h left"},
             Case{{4, 4, 9, 0}, "pairs measured 4 of 4, samples 9, about nothing left"},
         }) {
        EXPECT_TRUE(ProgressLine(c.p).startsWith(QString::fromUtf8(c.text)))
            << qPrintable(ProgressLine(c.p));
    }
}

// The progress line is read in full at the window's narrowest: its longest
// form (a big table, no pace yet) in both languages lies inside the window
// with every line it wraps into, and that width fits a 1366 x 768 screen.
TEST_F(FormTest, TheProgressLineIsWholeAtTheNarrowestWindow) {
    const std::string keys = "',.pyfgcrl/\r\naoeuidhtns-\r\n;qjkxbmwvz\\\r\n";
    std::string log;
    for (char a : keys)
        for (char b : keys)
            if (a > ' ' && b > ' ')
                log += std::string{a, b} + (a == 'a' && b == 'a' ? " 0 0\r\n" : " 30 3000\r\n");
    Write("AllKey.txt", keys);
    Write("save.log", log);
    for (const char* language : {"en", "ja"}) {
        InstallTranslations(QStringLiteral("tapclock"), QString::fromLatin1(language));
        TForm1 form;
        form.show();
        form.resize(form.minimumSizeHint().width(), form.height());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
        auto* label = form.findChild<QLabel*>("ProgressLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains(QStringLiteral("1088"))) << qPrintable(label->text());
        EXPECT_LE(form.width(), 1366 - 16) << language;
        const QRect inWindow(label->mapTo(&form, QPoint(0, 0)), label->size());
        EXPECT_TRUE(form.rect().contains(inWindow))
            << language << " label " << inWindow.x() << "," << inWindow.y() << " "
            << inWindow.width() << "x" << inWindow.height() << " in " << form.width() << "x"
            << form.height();
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << language << ": " << qPrintable(label->text());
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << language;
        EXPECT_EQ(label->toolTip(), label->text());
    }
    RemoveTranslations();
}

// Every caption of the window and its dialogs goes through the translation
// system, and both shipped languages have all of them: in English no
// Japanese is left; in Japanese the specified captions show.
// The keys and wordings every window shares; no key or mnemonic twice. The
// self-test under Help shows its result.
TEST_F(FormTest, TheSharedCommandsHaveTheirKeysAndTheSelfTestShowsItsResult) {
    Open("ab\r\n", "");
    EXPECT_EQ(SharedKeyProblems(
                  mForm.get(), {TSharedCommand::New, TSharedCommand::Open, TSharedCommand::Save,
                                TSharedCommand::SaveAs, TSharedCommand::Close, TSharedCommand::Quit,
                                TSharedCommand::Keys}),
              QStringList());
    EXPECT_EQ(ControlsWithoutToolTip(mForm.get()), QStringList());
    const QStringList shown = ModalTexts([&] { mForm->findChild<QAction*>("Test1")->trigger(); });
    EXPECT_TRUE(shown.join('\n').contains(QStringLiteral("80! = 10^119")))
        << qPrintable(shown.join('\n'));
}

// The AutoSave box a user left comes back in the next window.
TEST_F(FormTest, AutoSaveIsRememberedPerUser) {
    QSettings settings(QStringLiteral("tapclock.ini"), QSettings::IniFormat);
    Open("ab\r\n", "");
    Child<QCheckBox>("AutoSaveBox")->setChecked(true);
    mForm->SaveOptions(settings);
    mForm = std::make_unique<TForm1>(nullptr, &mPrompts);
    EXPECT_FALSE(mForm->AutoSaveChecked());
    mForm->RestoreOptions(settings);
    EXPECT_TRUE(mForm->AutoSaveChecked());
}

TEST_F(FormTest, EveryTextIsTranslatedInBothLanguages) {
    Write("AllKey.txt", "ab\r\n");
    auto texts = [](TForm1& form) {
        QStringList all = WindowTexts(&form);
        all += ModalTexts([&] { form.findChild<QAction*>("About1")->trigger(); });
        all += ModalTexts([&] { form.findChild<QAction*>("HelpKeys1")->trigger(); });
        return all;
    };
    {
        TTranslationCheck marking("tapclock", "", true);
        TForm1 form;
        form.show();
        EXPECT_EQ(UnmarkedTexts(&form), QStringList());
        const QStringList about =
            ModalTexts([&] { form.findChild<QAction*>("About1")->trigger(); });
        EXPECT_GE(about.size(), 2) << "the About box did not come";
        for (const QString& t : about) {
            if (!t.startsWith(QStringLiteral("title: "))) {
                EXPECT_TRUE(t.contains(QChar(MARK_OPEN))) << qPrintable(t);
            }
        }
    }
    for (const char* language : {"en", "ja"}) {
        TTranslationCheck check("tapclock", QString::fromLatin1(language), false);
        TForm1 form;
        form.show();
        const QStringList all = texts(form);
        EXPECT_EQ(check.Missing(), QStringList()) << language;
        // The memo names the missing save.log in the window's language too.
        const QString memo = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        EXPECT_TRUE(memo.contains(language[0] == 'e'
                                      ? QStringLiteral("(starting from an unmeasured table)")
                                      : QStringLiteral("(未測定の表から始めます)")))
            << qPrintable(memo);
        if (language[0] == 'e') EXPECT_FALSE(HasJapanese(memo)) << qPrintable(memo);
        EXPECT_TRUE(all.contains(QStringLiteral("Exit1: ") + (language[0] == 'e'
                                                                  ? QStringLiteral("E&xit")
                                                                  : QStringLiteral("終了(&X)"))))
            << qPrintable(all.join('\n'));
        if (language[0] == 'e')
            for (const QString& t : all) {
                if (!t.startsWith(QStringLiteral("title: "))) {
                    EXPECT_FALSE(HasJapanese(t)) << qPrintable(t);
                }
            }
    }
}

}  // namespace
