#include "kanadojo/window/form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <memory>

#include "corelib/scripted_prompts.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/qt/screen_fit_test.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/translation_check.h"
#include "formlib/qt/window_keys.h"
#include "kanadojo/dojo_test_files.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// The window on the test layout (か a, い o, ゛ n) and the text ｶｲ ｶﾞｲ, in a
// scratch working folder; error boxes are collected instead of shown.
class DojoFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        mOldHandler = SetErrorBoxHandler([this](const AnsiString& m) { mErrors += m.Std(); });
        WriteDojoTestFiles();
        str problem;
        ASSERT_TRUE(mDojo.Load("best.txt", "text.txt", "", problem)) << problem;
        mForm = std::make_unique<TDojoForm>(mDojo, &mPrompts);
        mForm->show();
        mForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mForm.get()));
    }
    void TearDown() override {
        mForm.reset();
        SetErrorBoxHandler(mOldHandler);
    }
    template <class W>
    W* Child(const char* name) const {
        W* w = mForm->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* label) const { return Child<QLabel>(label)->text(); }
    void Press(char c, quint64 timestamp) {
        QKeyEvent press(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier,
                        QString(QChar(c)));
        press.setTimestamp(timestamp);
        QApplication::sendEvent(Child<QLabel>("LineLabel"), &press);
    }

    testsupport::TScratchDir mDir{"kanadojo_form_test"};
    testsupport::TWorkingDir mInDir{mDir.Path()};
    TErrorBoxHandler mOldHandler;
    std::string mErrors;
    CDojo mDojo;
    TScriptedPrompts mPrompts;
    std::unique_ptr<TDojoForm> mForm;
};

TEST_F(DojoFormTest, KeysTypeTheLineAndSpaceGoesOn) {
    EXPECT_TRUE(Child<QLabel>("LineLabel")->hasFocus());
    const char* keys = "aoano";  // かいがい
    for (int i = 0; keys[i] != 0; ++i) {
        if (i == 2) Press('q', 1000 + 100 * i - 50);  // a wrong key before が
        Press(keys[i], 1000 + 100 * i);
    }
    EXPECT_TRUE(mDojo.Line().Finished());
    EXPECT_TRUE(Text("TypedLabel").contains(QStringLiteral("かいがい")));
    EXPECT_TRUE(Text("LineLabel").contains(QStringLiteral("color:#c62828\">が")));
    QTest::keyClick(Child<QLabel>("LineLabel"), Qt::Key_Space);
    EXPECT_FALSE(mDojo.Line().Finished());
    EXPECT_EQ(mDojo.LastLine().kana, 4u);
    EXPECT_TRUE(Text("FiguresLabel").contains(QStringLiteral("accuracy 75.0 %")));
    // a-o, o-a (the wrong q between o and a breaks that pair), a-n, n-o.
    EXPECT_EQ(testsupport::ReadFile("practice.log"), "an 1 100\r\nao 1 100\r\nno 1 100\r\n");
    EXPECT_TRUE(mErrors.empty()) << mErrors;
}

TEST_F(DojoFormTest, TheLessonMenuSwitchesTheMode) {
    Child<QAction>("Lesson1")->trigger();
    EXPECT_TRUE(Text("ModeLabel").startsWith(QStringLiteral("Lesson")));
    EXPECT_EQ(mDojo.Mode(), TPracticeMode::Lesson);
    Child<QAction>("Free1")->trigger();
    EXPECT_EQ(mDojo.Mode(), TPracticeMode::Free);
}

// Closing mid-line asks first: Cancel keeps the window, Save keeps the session.
TEST_F(DojoFormTest, ClosingMidLineAsksAndSaveKeepsTheSession) {
    Press('a', 1000);
    Press('o', 1180);
    mPrompts.saveChoices = {TSaveChoice::Cancel, TSaveChoice::Save};
    EXPECT_FALSE(mForm->close());
    EXPECT_TRUE(mForm->isVisible());
    EXPECT_FALSE(std::filesystem::exists("practice.log"));
    EXPECT_TRUE(mForm->close());
    EXPECT_EQ(mPrompts.saveQuestions.size(), 2u);
    EXPECT_EQ(testsupport::ReadFile("practice.log"), "ao 1 180\r\n");
    const std::string sessions = testsupport::ReadFile("practice-sessions.txt");
    TSessionRecord r;
    ASSERT_TRUE(ParseSessionLine(sessions.substr(0, sessions.find('\r')), r)) << sessions;
    EXPECT_EQ(r.figures.keys, 2u);
}

// Recent files lists the pair practised, newest first; choosing a layout
// practises it with the text in use. The practice mode is remembered in the
// settings and given back to the next window.
TEST_F(DojoFormTest, RecentFilesAndTheRememberedMode) {
    const QString here = QDir::currentPath();
    EXPECT_EQ(mForm->RecentFiles().Files(), (QStringList{here + "/text.txt", here + "/best.txt"}));
    testsupport::WriteFile("best2.txt", testsupport::ReadFile("best.txt"));
    mForm->RecentFiles().Add(here + "/best2.txt");
    emit mForm->findChild<QMenu*>("RecentFiles1")->aboutToShow();
    Child<QAction>("RecentFile1")->trigger();
    EXPECT_EQ(mDojo.LayoutPath(), str((here + "/best2.txt").toStdString()));
    EXPECT_EQ(mDojo.TextPath(), "text.txt");
    EXPECT_TRUE(mForm->windowTitle().endsWith(QStringLiteral("best2.txt + text.txt")));

    Child<QAction>("Lesson1")->trigger();
    QSettings settings(QStringLiteral("options.ini"), QSettings::IniFormat);
    mForm->SaveOptions(settings);
    mForm.reset();
    mDojo.SetMode(TPracticeMode::Free);
    TDojoForm again(mDojo, &mPrompts);
    again.RestoreOptions(settings);
    EXPECT_EQ(mDojo.Mode(), TPracticeMode::Lesson);
    EXPECT_TRUE(again.findChild<QLabel*>("ModeLabel")->text().startsWith(QStringLiteral("Lesson")));
}

// The chart's two titles sit side by side at any width: whole when there is
// room, cut short with an ellipsis when the chart is narrow, never over each
// other nor beyond the chart.
TEST_F(DojoFormTest, TheChartTitlesNeverOverlap) {
    const QFontMetrics metrics(Child<QWidget>("Chart")->font());
    for (int width : {900, 200, 120, 60, 10}) {
        SCOPED_TRACE(width);
        const std::vector<TChartTitle> t = TProgressChart::Titles(metrics, width);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_FALSE(t[0].rect.intersects(t[1].rect));
        for (const TChartTitle& title : t) {
            EXPECT_GE(title.rect.left(), 0);
            EXPECT_LE(title.rect.right(), width);
            EXPECT_LE(metrics.horizontalAdvance(title.text), title.rect.width() + 1);
        }
        if (width == 900) {
            EXPECT_EQ(t[0].text, QStringLiteral("かな/分 (セッションごと)"));
            EXPECT_EQ(t[1].text, QStringLiteral("正確さ"));
        }
    }
}

// Every caption of the window, its Help boxes and its memo lines go through
// the translation system, with a translation in both languages: no Japanese
// is left in English, and the Japanese window shows its Japanese captions.
TEST_F(DojoFormTest, EveryTextIsTranslatedInBothLanguages) {
    mForm.reset();
    {
        TTranslationCheck marking("kanadojo", "", true);
        TDojoForm form(mDojo);
        EXPECT_EQ(UnmarkedTexts(&form), QStringList());
    }
    for (const char* language : {"en", "ja"}) {
        const bool english = language[0] == 'e';
        TTranslationCheck check("kanadojo", QString::fromLatin1(language), false);
        TDojoForm form(mDojo);
        form.show();
        form.findChild<QAction*>("Lesson1")->trigger();
        QStringList all = WindowTexts(&form);
        form.findChild<QAction*>("Free1")->trigger();
        all += WindowTexts(&form);
        all += ModalTexts([&] { form.findChild<QAction*>("About1")->trigger(); });
        all += ModalTexts([&] { form.findChild<QAction*>("HelpKeys1")->trigger(); });
        EXPECT_TRUE(check.Missing().isEmpty())
            << language << ": " << qPrintable(check.Missing().join('\n'));
        EXPECT_TRUE(all.contains(english ? QStringLiteral("Practice1: &Practice")
                                         : QStringLiteral("Practice1: 練習(&P)")))
            << qPrintable(all.join('\n'));
        if (english) {
            for (const QString& t : all) {
                // The lesson names its kana, data shown as they are.
                if (!t.startsWith(QStringLiteral("title: ")) && !t.startsWith("ModeLabel: Lesson"))
                    EXPECT_FALSE(HasJapanese(t)) << qPrintable(t);
            }
        }
        EXPECT_EQ(SharedKeyProblems(
                      &form, {TSharedCommand::Open, TSharedCommand::Save, TSharedCommand::Close,
                              TSharedCommand::Quit, TSharedCommand::Keys}),
                  QStringList());
        EXPECT_EQ(ControlsWithoutToolTip(&form), QStringList());
    }
}

}  // namespace

// The window opens whole on a 1366 x 768 screen and on a 1600 x 1000 screen
// at twice the scale (each in a child process with that screen).
TEST(DojoFormScreen, FitsSmallAndScaledScreens) {
    ExpectPassesOnSmallScreens("DojoFormTest.DISABLED_FitsTheScreen");
}

TEST_F(DojoFormTest, DISABLED_FitsTheScreen) {
    // A line far wider than the screen wraps instead of widening the window.
    testsupport::WriteFile("long.txt", std::string(120, '\xB6') + "\r\n");
    str problem;
    ASSERT_TRUE(mDojo.Load("best.txt", "long.txt", "", problem)) << problem;
    mForm = std::make_unique<TDojoForm>(mDojo);
    mForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mForm.get()));
    QTest::qWait(20);
    const QRect room = mForm->screen()->availableGeometry();
    std::printf("screen %dx%d, window %dx%d, minimum %dx%d\n", room.width(), room.height(),
                mForm->width(), mForm->height(), mForm->minimumSizeHint().width(),
                mForm->minimumSizeHint().height());
    EXPECT_TRUE(room.contains(mForm->frameGeometry()));
    EXPECT_LE(mForm->minimumSizeHint().width(), room.width());
    EXPECT_LE(mForm->minimumSizeHint().height(), room.height());
}
