#include "formlib/qt/start_size.h"

#include <QGuiApplication>
#include <QScreen>

QSize StartSize(QSize wanted) {
    // What a window manager's frame and title bar usually take.
    const QSize frame(16, 48);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return wanted.boundedTo(screen->availableGeometry().size() - frame);
    return wanted;
}
