// The Help menu every window has: "Keys" (F1) lists the window's commands
// with their keys in a table (taken from its menus, so the list follows
// them), "About" says what the program is and its version.
#pragma once

#include <QString>

class QMainWindow;
class QMenu;

// The workbench's version ("0.1.0").
QString ProgramVersion();

// Adds the Help menu at the end of the window's menu bar. about: the
// program's description (translated by the caller).
QMenu* AddHelpMenu(QMainWindow* window, const QString& program, const QString& about);

// The lines of the Keys box: "caption<TAB>key" for every menu command of the
// window that has a key, in menu order, without the mnemonic marks.
QString KeyListText(QMainWindow* window);
