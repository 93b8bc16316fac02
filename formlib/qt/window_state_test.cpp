// A window's size is remembered per user and given back at the next start;
// a remembered size larger than the screen is cut to the screen's free area.
#include "formlib/qt/window_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdlib>

#include "formlib/qt/qt_test_app.h"
#include "testsupport/scratch_dir.h"

namespace {

TEST(WindowState, TheSizeIsRememberedPerProgramAndCutToTheScreen) {
    testsupport::TScratchDir dir("window_state");
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1), 0);
    {
        QMainWindow window;
        window.resize(QSize(410, 270));
        RestoreWindowSize(&window, QStringLiteral("Evolay"));  // nothing remembered yet
        EXPECT_EQ(window.size(), QSize(410, 270));
        window.resize(QSize(523, 311));
        SaveWindowSize(&window, QStringLiteral("Evolay"));
    }
    QMainWindow again, other;
    again.resize(QSize(100, 100));
    other.resize(QSize(100, 100));
    RestoreWindowSize(&again, QStringLiteral("Evolay"));
    RestoreWindowSize(&other, QStringLiteral("tapview"));
    EXPECT_EQ(again.size(), QSize(523, 311));
    EXPECT_EQ(other.size(), QSize(100, 100));  // another program's own file
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir / "kana-workbench/evolay.ini")));

    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    WindowSettings(QStringLiteral("Evolay"))
        ->setValue(QStringLiteral("window/size"), room + QSize(500, 500));
    RestoreWindowSize(&again, QStringLiteral("Evolay"));
    EXPECT_LE(again.width(), room.width());
    EXPECT_LE(again.height(), room.height());
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
