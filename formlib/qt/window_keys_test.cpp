// The shared key table's check finds each kind of fault on a made-up window,
// and none on a window built from the table.
#include "formlib/qt/window_keys.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include "formlib/qt/qt_test_app.h"

namespace {

// Adds three commands from the table to a named File menu; the check, told to expect exactly those
// three, must then report nothing.
TEST(WindowKeys, AWindowBuiltFromTheTableHasNoProblem) {
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    for (TSharedCommand c : {TSharedCommand::Open, TSharedCommand::Save, TSharedCommand::Quit})
        AddSharedCommand(file, c);
    EXPECT_EQ(SharedKeyProblems(&window,
                                {TSharedCommand::Open, TSharedCommand::Save, TSharedCommand::Quit}),
              QStringList());
    // The action's object name and key come from the table's row, so the Save row gives Save1 with
    // Ctrl+S.
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("Save1"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
    // The window has the shortcuts even while the menu bar is hidden.
    EXPECT_EQ(window.actions().size(), 3);
}

// Builds one window with a missing command, a wrong key and wording, a key bound twice and two
// mnemonic clashes, and expects one problem line for each.
TEST(WindowKeys, EachFaultIsNamed) {
    QMainWindow window;
    window.setObjectName(QStringLiteral("Form"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    AddSharedCommand(file, TSharedCommand::Save);
    QAction* saveAs = file->addAction(QStringLiteral("Save &as..."));  // wording, key
    // Not added from the table, so its key and wording are compared with the SaveAs row and differ
    // in both.
    saveAs->setObjectName(QStringLiteral("SaveAs1"));
    saveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    QAction* again = file->addAction(QStringLiteral("&Save again"));  // Alt+S twice in File
    again->setObjectName(QStringLiteral("Again1"));
    QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    auto* edit = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("&Value"), &window);  // Alt+V twice
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(edit);
    // Quit is expected but never added, so its object name Exit1 is reported missing.
    const QStringList problems = SharedKeyProblems(
        &window, {TSharedCommand::Save, TSharedCommand::SaveAs, TSharedCommand::Quit});
    const QStringList expected = {
        QStringLiteral("Exit1 is missing"),
        QStringLiteral("SaveAs1 has the key Ctrl+S, not Ctrl+Shift+S"),
        QStringLiteral("Ctrl+S is Save1 and SaveAs1"),
        QStringLiteral("File1: Alt+S is Save1 and Again1"),
        QStringLiteral("Form: Alt+V is View1 menu and Label1"),
    };
    // Checked with contains, so neither the order of the lines nor any further lines matter.
    for (const QString& e : expected)
        EXPECT_TRUE(problems.contains(e)) << qPrintable(e) << "\n"
                                          << qPrintable(problems.join('\n'));
    // The wording problem's full text is not pinned; exactly one line may contain this phrase.
    EXPECT_TRUE(problems.filter(QStringLiteral("SaveAs1 reads")).size() == 1)
        << qPrintable(problems.join('\n'));
}

}  // namespace
