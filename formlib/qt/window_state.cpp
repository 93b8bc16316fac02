/*
 * Keeps a window's size in a per-program INI file under the user's configuration folder and gives
 * it back fitted to the screen.
 */
#include "formlib/qt/window_state.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

std::unique_ptr<QSettings> WindowSettings(const QString& program) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    // The program name is lower-cased, so names differing only in case share one file.
    return std::make_unique<QSettings>(
        base + QStringLiteral("/kana-workbench/") + program.toLower() + QStringLiteral(".ini"),
        QSettings::IniFormat);
}

void RestoreWindowSize(QMainWindow* window, const QString& program) {
    const QSize size = WindowSettings(program)->value(QStringLiteral("window/size")).toSize();
    // A missing or zero-area value leaves the window as it is.
    if (!size.isValid() || size.isEmpty()) return;
    QSize room = size;
    if (const QScreen* screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        room = room.boundedTo(screen->availableGeometry().size());
    // Cut to the screen's free area first, then grown to the minimum size hint, so the minimum
    // wins on a smaller screen.
    window->resize(room.expandedTo(window->minimumSizeHint()));
}

void SaveWindowSize(QMainWindow* window, const QString& program) {
    if (window->isMaximized() || window->isFullScreen()) return;
    auto settings = WindowSettings(program);
    settings->setValue(QStringLiteral("window/size"), window->size());
    settings->sync();
}
