// File > Recent files: the files a window opened or saved last, newest
// first. The list is kept per user in the window's settings file
// (WindowSettings, key "recent/files") and read again before every change
// and every showing of the menu, so that two windows of one program add to
// one list. Paths are kept absolute and clean; the same file is listed once.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMenu;

inline constexpr int RECENT_FILES_MAX = 8;

class TRecentFiles {
public:
    // settings: where the list is kept; null keeps it in memory only (the
    // window tests). limit: the most files listed.
    explicit TRecentFiles(std::unique_ptr<QSettings> settings = nullptr,
                          int limit = RECENT_FILES_MAX);
    ~TRecentFiles();
    TRecentFiles(const TRecentFiles&) = delete;
    TRecentFiles& operator=(const TRecentFiles&) = delete;

    // Keeps the list in settings from now on (what is there is read).
    void KeepIn(std::unique_ptr<QSettings> settings);
    // Puts the file first; the same file further down goes, so do files that
    // no longer exist, and the oldest beyond the limit. "" is ignored.
    void Add(const QString& path);
    // Takes the file off the list.
    void Remove(const QString& path);
    // The listed files that exist, newest first.
    QStringList Files();

private:
    void Read();
    void Write();

    std::unique_ptr<QSettings> mSettings;
    int mLimit;
    QStringList mFiles;
};

// The absolute, clean form of path that the list keeps.
QString RecentFilePath(const QString& path);

// Adds the submenu "Recent files" to menu. It is filled from recent.Files()
// each time it opens ("&1 name  folder", the path as tooltip; a disabled
// "(none)" when empty); choosing a file calls open with its path. recent
// must outlive the menu.
QMenu* AddRecentFilesMenu(QMenu* menu, TRecentFiles& recent,
                          std::function<void(const QString& path)> open);
