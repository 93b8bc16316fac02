#include "tapview/window/view_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "formlib/qt/bitmap_view.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/qt/screen_fit_test.h"
#include "formlib/qt/translation_check.h"
#include "formlib/qt/window_keys.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::TScratchDir;
using testsupport::WriteFile;

class ViewFormTest : public ::testing::Test {
protected:
    ViewFormTest() {
        old = SetErrorBoxHandler([this](const AnsiString& m) { errors.push_back(m.Std()); });
    }
    ~ViewFormTest() override { SetErrorBoxHandler(old); }

    QString Status(const TViewForm& form) const {
        return form.findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
    }
    void Key(TViewForm& form, Qt::Key key) { QTest::keyClick(&form, key); }

    TScratchDir dir{"tapview-form"};
    TErrorBoxHandler old;
    std::vector<std::string> errors;
};

TEST_F(ViewFormTest, AMissingKeyListOrKeyTimeFileIsNamedWithTheFolder) {
    TViewForm form{str(dir.Path())};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(Status(form), QStringLiteral("cannot read AllKey.txt, AllHomeL.txt, AllHomeR.txt, "
                                           "AllL.txt, AllR.txt, save.log in ") +
                                QString::fromStdString(dir.Path()) +
                                QStringLiteral(" (to view another folder, start tapview there: "
                                               "cd FOLDER && tapview)"));
    EXPECT_TRUE(form.statusBar()->isVisible());

    // Put in place and reloaded with F5: the view fills, the status line goes.
    for (const char* name : {"AllHomeL.txt", "AllHomeR.txt", "AllL.txt", "AllR.txt"})
        WriteFile(dir / name, "");
    WriteFile(dir / "AllKey.txt", "abc\r\n");
    WriteFile(dir / "save.log", "ab 2 300\r\n");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Key(form, Qt::Key_F5);
    EXPECT_EQ(Status(form), QString());
    // The status bar stays for the colour legend.
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("LegendLabel"))->isVisible());
    EXPECT_EQ(form.View().Table().KeyList(), "abc");
    EXPECT_EQ(form.Bitmap().PixelAt(CKeyView::CellRect(0, 1).Right - 3, 60),
              RGB(255, 170, 170));  // (a, b): the one average, score 50
    EXPECT_TRUE(errors.empty());
}

// At its first size the window shows the keyboard pixel for pixel, as the
// bitmap holds it, with numbers at least as large as the window's text.
TEST_F(ViewFormTest, StartsWithTheKeyboardPixelForPixel) {
    WriteFile(dir / "AllKey.txt", "abc\r\ndef\r\n");
    for (const char* name : {"AllHomeL.txt", "AllHomeR.txt", "AllL.txt", "AllR.txt", "save.log"})
        WriteFile(dir / name, "");
    TViewForm form{str(dir.Path())};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* view = form.findChild<TBitmapView*>(QStringLiteral("BitmapView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(form.width(), 492);
    EXPECT_EQ(view->size(), QSize(492, 316));
    EXPECT_EQ(view->Scale(), 1);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, ToQImage(form.Bitmap()).copy(0, 0, 492, 316));
    EXPECT_GE(form.View().NumberHeight(), QFontInfo(form.font()).pixelSize());
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("StatusLabel"))->isVisible());

    // A wider window: the keyboard in the middle, the same on either side.
    form.resize(2 * form.width(), form.height());
    QTest::qWait(20);
    EXPECT_EQ(view->Scale(), 1);
    TPoint corner;
    const int side = (view->viewport()->width() - 492) / 2;
    ASSERT_TRUE(view->BitmapPoint(QPoint(side, 0), corner));
    EXPECT_EQ(corner, (TPoint{0, 0}));
}

// With files missing at the first size, their names and the folder are shown
// whole above the keyboard, not cut to a column beside the legend.
TEST_F(ViewFormTest, TheMissingFilesLineIsWholeAtTheFirstSize) {
    TViewForm form{str(dir.Path())};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    auto* line = form.findChild<QLabel*>(QStringLiteral("StatusLabel"));
    ASSERT_TRUE(line->isVisible());
    EXPECT_GE(line->width(), form.width() - 2);
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_GT(line->heightForWidth(line->width()), 2 * line->fontMetrics().height());
}

// The view a user left comes back in the next window.
TEST_F(ViewFormTest, TheViewIsRememberedPerUser) {
    WriteFile(dir / "AllKey.txt", "abc\r\n");
    QSettings settings(QString::fromStdString(dir / "tapview.ini"), QSettings::IniFormat);
    {
        TViewForm form{str(dir.Path())};
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.findChild<QAction*>(QStringLiteral("ViewMode2"))->trigger();
        form.SaveOptions(settings);
    }
    TViewForm form{str(dir.Path())};
    form.RestoreOptions(settings);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.View().ViewMode(), CKeyView::VIEW_STDDEV);
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("ViewMode2"))->isChecked());
}

// The window on the screens of small laptops: 1366 x 768 at scale 1 and
// 1600 x 1000 at scale 2 (800 x 500 in the window's pixels): it starts within
// the screen's free area and shows the keyboard whole, pixel for pixel.
TEST(ViewFormScreen, TheWindowFitsSmallScreensAtScaleOneAndTwo) {
    ExpectPassesOnSmallScreens("ViewFormTest.DISABLED_FitsTheScreen");
}

TEST_F(ViewFormTest, DISABLED_FitsTheScreen) {
    WriteFile(dir / "AllKey.txt", "abc\r\ndef\r\n");
    for (const char* name : {"AllHomeL.txt", "AllHomeR.txt", "AllL.txt", "AllR.txt", "save.log"})
        WriteFile(dir / name, "");
    TViewForm form{str(dir.Path())};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* view = form.findChild<TBitmapView*>(QStringLiteral("BitmapView"));
    ASSERT_NE(view, nullptr);
    const QRect room = form.screen()->availableGeometry();
    std::printf("screen %dx%d, window %dx%d, view %dx%d at scale %g (pixel ratio %g)\n",
                room.width(), room.height(), form.width(), form.height(), view->width(),
                view->height(), view->Scale(), view->devicePixelRatioF());
    EXPECT_TRUE(room.contains(form.frameGeometry()));
    EXPECT_EQ(view->Scale(), 1);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

TEST_F(ViewFormTest, TheMenuKeysMoveTheSelectionAndSwitchTheView) {
    WriteFile(dir / "AllKey.txt", "abc\r\ndef\r\n");
    TViewForm form{str(dir.Path())};
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("tapview - ")))
        << qPrintable(form.windowTitle());
    EXPECT_EQ(form.Bitmap().Width(), 640);

    struct Step {
        Qt::Key key;
        int selected;
        int mode;
    };
    const Step steps[] = {
        {Qt::Key_Left, 5, 0}, {Qt::Key_Right, 0, 0}, {Qt::Key_Down, 3, 0}, {Qt::Key_Up, 0, 0},
        {Qt::Key_Up, 3, 0},   {Qt::Key_F2, 3, 1},    {Qt::Key_F2, 3, 2},   {Qt::Key_F2, 3, 0},
    };
    for (const Step& s : steps) {
        Key(form, s.key);
        EXPECT_EQ(form.View().Selected(), s.selected) << int(s.key);
        EXPECT_EQ(form.View().ViewMode(), s.mode);
    }
    // Every command redraws: the selected key 'd' is now framed in blue.
    const TRect d = CKeyView::CellRect(1, 0);
    EXPECT_EQ(form.Bitmap().PixelAt(d.Left, d.Top), clBlue);

    auto* view1 = form.findChild<QAction*>(QStringLiteral("View1"));
    ASSERT_NE(view1, nullptr);
    EXPECT_EQ(view1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(errors.empty());
}

// A click on a key selects it (a click beside the keys changes nothing); the
// view shown is checked in the menu, whether chosen there or with F2; the
// lines of save.log that could not be read are counted in the status line.
TEST_F(ViewFormTest, ClickSelectsAKeyTheMenuChecksTheViewAndUnreadLinesAreCounted) {
    for (const char* name : {"AllHomeL.txt", "AllHomeR.txt", "AllL.txt", "AllR.txt"})
        WriteFile(dir / name, "");
    WriteFile(dir / "AllKey.txt", "abc\r\ndef\r\n");
    WriteFile(dir / "save.log", "ab 2 300\r\nnot a pair\r\n");
    TViewForm form{str(dir.Path())};
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(Status(form), QStringLiteral("1 line(s) of save.log could not be read"));

    auto* view = form.findChild<TBitmapView*>(QStringLiteral("BitmapView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Scale(), 1);
    const TRect e = CKeyView::CellRect(1, 1);  // 'e'
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(e.Left + 5, e.Top + 5));
    EXPECT_EQ(form.View().Selected(), 4);
    EXPECT_EQ(form.Bitmap().PixelAt(e.Left, e.Top), clBlue) << "the selected key's frame";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(form.View().Selected(), 4);
    // In a window twice as large the keys are twice as large, and a click
    // finds its key there.
    form.resize(2 * form.width(), 2 * form.height());
    QTest::qWait(20);
    ASSERT_EQ(view->Scale(), 2);
    const TRect c = CKeyView::CellRect(0, 2);  // 'c'
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2 * c.Left + 50, 2 * c.Top + 2));
    EXPECT_EQ(form.View().Selected(), 2);
    form.resize(form.width() / 2, form.height() / 2);

    auto checked = [&] {
        int mode = -1;
        for (int m = 0; m < 3; ++m)
            if (form.findChild<QAction*>(QStringLiteral("ViewMode%1").arg(m))->isChecked()) {
                EXPECT_EQ(mode, -1) << "two views checked";
                mode = m;
            }
        return mode;
    };
    EXPECT_EQ(checked(), 0);
    Key(form, Qt::Key_F2);
    EXPECT_EQ(form.View().ViewMode(), 1);
    EXPECT_EQ(checked(), 1);
    form.findChild<QAction*>(QStringLiteral("ViewMode2"))->trigger();
    EXPECT_EQ(form.View().ViewMode(), 2);
    EXPECT_EQ(checked(), 2);
}

// Every caption of the window and its dialogs goes through the translation
// system, and both shipped languages have all of them.
// The keys and wordings every window shares; no key or mnemonic twice.
// A cell's tip names its pair, and for an estimate how uncertain it is.
TEST(CellTip, SaysMeasuredOrEstimatedWithTheUncertainty) {
    CKeyView::TCellInfo cell;
    EXPECT_EQ(CellTip(cell), QString());
    cell.valid = true;
    cell.first = 'a';
    cell.second = 'o';
    cell.count = 3;
    cell.measuredMs = 212;
    cell.modelMs = 220;
    cell.sdPercent = 9.04;
    EXPECT_EQ(CellTip(cell), QStringLiteral("a o: 212 ms, 3 samples (model 220 ms ±9.0 %)"));
    cell.count = 0;
    cell.estimated = true;
    cell.modelMs = 231;
    cell.sdPercent = 18.04;
    EXPECT_EQ(CellTip(cell), QStringLiteral("a o: not measured; estimated 231 ms ±18.0 %"));
}

TEST_F(ViewFormTest, TheSharedCommandsHaveTheirKeys) {
    TViewForm form{str(dir.Path())};
    EXPECT_EQ(SharedKeyProblems(
                  &form, {TSharedCommand::Close, TSharedCommand::Quit, TSharedCommand::Keys}),
              QStringList());
    EXPECT_EQ(ControlsWithoutToolTip(&form), QStringList());
}

TEST_F(ViewFormTest, EveryTextIsTranslatedInBothLanguages) {
    auto about = [](TViewForm& f) {
        return ModalTexts([&] { f.findChild<QAction*>(QStringLiteral("About1"))->trigger(); });
    };
    {
        TTranslationCheck marking("tapview", "", true);
        TViewForm form{str(dir.Path())};
        EXPECT_EQ(UnmarkedTexts(&form), QStringList());
        const QStringList texts = about(form);
        EXPECT_GE(texts.size(), 2) << "the About box did not come";
        for (const QString& t : texts) {
            if (!t.startsWith(QStringLiteral("title: "))) {
                EXPECT_TRUE(t.contains(QChar(MARK_OPEN))) << qPrintable(t);
            }
        }
    }
    for (const char* language : {"en", "ja"}) {
        TTranslationCheck check("tapview", QString::fromLatin1(language), false);
        TViewForm form{str(dir.Path())};
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QStringList all = WindowTexts(&form) + about(form);
        EXPECT_EQ(check.Missing(), QStringList()) << language;
        // The folder is empty: the status line names the files it cannot read.
        const QString status = Status(form);
        EXPECT_TRUE(status.contains(language[0] == 'e' ? QStringLiteral("cannot read")
                                                       : QStringLiteral("を読めません")))
            << qPrintable(status);
        if (language[0] == 'e')
            for (const QString& t : all) {
                if (!t.startsWith(QStringLiteral("title: "))) {
                    EXPECT_FALSE(HasJapanese(t)) << qPrintable(t);
                }
            }
    }
}

}  // namespace
