// What a window remembers per user between runs: its size, the sizes of its
// splitters and its options (the memo filter, the view). They are kept in
// $XDG_CONFIG_HOME/kana-workbench/<program>.ini (~/.config when unset), read
// when the window is made and written when it closes. A size that no longer
// fits the screen's free area is cut to it.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class QMainWindow;

// The settings file of the program (the folder is made when written).
std::unique_ptr<QSettings> WindowSettings(const QString& program);

// Resizes the window to its remembered size, if one is remembered.
void RestoreWindowSize(QMainWindow* window, const QString& program);
// Remembers the window's size (not while maximised or full screen).
void SaveWindowSize(QMainWindow* window, const QString& program);
