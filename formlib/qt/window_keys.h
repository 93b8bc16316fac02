// The commands every window shares, each with one key and one wording in
// all four windows: File's New, Open, Save, Save As, Close and Exit, and
// Help's Keys. A window adds them with AddSharedCommand, so that Ctrl+S
// saves and "名前を付けて保存" reads the same everywhere.
//
// SharedKeyProblems checks a window against the table and against itself:
// a missing shared command, a key or wording that differs from the table, a
// key bound twice, a mnemonic used twice among the menu bar's titles and the
// window's labels and buttons (they share Alt), or twice in one menu.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QAction;
class QMainWindow;
class QMenu;

enum class TSharedCommand { New, Open, Save, SaveAs, Close, Quit, Keys };

struct TSharedKey {
    TSharedCommand command;
    const char* objectName;  // the action's object name in every window
    const char* caption;     // source text in the context "WindowKeys"
    QKeySequence key;
};

// The table's row of a command.
const TSharedKey& SharedKey(TSharedCommand command);

// Adds the command to the menu with its name, translated caption and key,
// also as a shortcut of the window that holds the menu (so that it works
// while the menu bar is hidden).
QAction* AddSharedCommand(QMenu* menu, TSharedCommand command);

// The problems of the window described above, one line each (empty when
// none). expected: the shared commands the window must have.
QStringList SharedKeyProblems(QMainWindow* window, std::initializer_list<TSharedCommand> expected);
