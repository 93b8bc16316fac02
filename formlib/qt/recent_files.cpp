/*
 * Keeps the recent-files list in mFiles, mirrored in the settings under KEY when a QSettings is
 * set. Each public operation first calls Read, so an entry written by another window through the
 * same file is seen. Add and Remove write back at once, so each window's change is built on the
 * other's. The submenu is rebuilt from Files() each time it is about to show.
 */
#include "formlib/qt/recent_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString KEY = QStringLiteral("recent/files");

}  // namespace

QString RecentFilePath(const QString& path) {
    // cleanPath removes "." and "..", so "dir/sub/../c.log" and "dir/c.log" give the same string;
    // that is what lets Add and Remove match a file by plain comparison.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

TRecentFiles::TRecentFiles(std::unique_ptr<QSettings> settings, int limit)
    : mSettings(std::move(settings)), mLimit(limit) {
    // With null settings Read does nothing and the list starts empty.
    Read();
}

TRecentFiles::~TRecentFiles() = default;

void TRecentFiles::KeepIn(std::unique_ptr<QSettings> settings) {
    mSettings = std::move(settings);
    Read();
}

void TRecentFiles::Read() {
    if (!mSettings) return;
    // Another window of the program may have changed the file meanwhile.
    mSettings->sync();
    mFiles = mSettings->value(KEY).toStringList();
}

void TRecentFiles::Write() {
    if (!mSettings) return;
    mSettings->setValue(KEY, mFiles);
    mSettings->sync();
}

void TRecentFiles::Add(const QString& path) {
    if (path.isEmpty()) return;
    Read();
    const QString file = RecentFilePath(path);
    // The new file goes first, then the old entries that are not it and are still regular files
    // (folders fail isFile), and the list is cut at mLimit. With limit 3 and {d, c, a}, adding c
    // gives {c, d, a}.
    QStringList files{file};
    for (const QString& f : mFiles)
        if (f != file && QFileInfo(f).isFile()) files << f;
    while (files.size() > mLimit) files.removeLast();
    mFiles = files;
    Write();
}

void TRecentFiles::Remove(const QString& path) {
    Read();
    // The list is written only when an entry was actually removed.
    if (mFiles.removeAll(RecentFilePath(path)) > 0) Write();
}

QStringList TRecentFiles::Files() {
    Read();
    QStringList files;
    // Missing files are left out of the result but stay in mFiles until the next Add drops them.
    for (const QString& f : mFiles)
        if (QFileInfo(f).isFile()) files << f;
    return files;
}

QMenu* AddRecentFilesMenu(QMenu* menu, TRecentFiles& recent,
                          std::function<void(const QString& path)> open) {
    QMenu* sub =
        menu->addMenu(QCoreApplication::translate("RecentFiles", "最近使ったファイル(&F)"));
    sub->setObjectName(QStringLiteral("RecentFiles1"));
    sub->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    // sub is the connection's context, so the slot lives only as long as the submenu; recent is
    // captured by reference.
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, &recent, open] {
        sub->clear();
        const QStringList files = recent.Files();
        if (files.isEmpty()) {
            QAction* none = sub->addAction(QCoreApplication::translate("RecentFiles", "(なし)"));
            none->setObjectName(QStringLiteral("RecentFileNone"));
            none->setEnabled(false);
            return;
        }
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QFileInfo info(files[i]);
            // A file name may hold '&'; only the number is a mnemonic.
            QString name = info.fileName();
            // "R&D.log" becomes "R&&D.log", which the menu shows as "R&D.log" without making D a
            // mnemonic.
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QString folder = QDir::toNativeSeparators(info.path());
            folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction* a =
                sub->addAction(QStringLiteral("&%1 %2  (%3)").arg(i + 1).arg(name, folder));
            a->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
            a->setToolTip(QDir::toNativeSeparators(files[i]));
            // The path is copied into the slot, so each action opens its own file even after the
            // list changes.
            const QString path = files[i];
            QObject::connect(a, &QAction::triggered, sub, [open, path] { open(path); });
        }
    });
    return sub;
}
