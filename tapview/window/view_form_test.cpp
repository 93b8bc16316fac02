#include "tapview/window/view_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QStatusBar>
#include <QTest>

#include "formlib/qt/error_box.h"
#include "formlib/qt/qt_test_app.h"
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
    EXPECT_FALSE(form.statusBar()->isVisible());
    EXPECT_EQ(form.View().Table().KeyList(), "abc");
    EXPECT_EQ(form.Bitmap().PixelAt(CKeyView::CellRect(0, 1).Right - 3, 60),
              RGB(255, 170, 170));  // (a, b): the one average, score 50
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewFormTest, TheMenuKeysMoveTheSelectionAndSwitchTheView) {
    WriteFile(dir / "AllKey.txt", "abc\r\ndef\r\n");
    TViewForm form{str(dir.Path())};
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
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

}  // namespace
