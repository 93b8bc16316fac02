// The recent-files list: newest first, each file once, files that are gone
// left out, at most the limit; kept in a settings file that two windows
// share; shown as a submenu that opens the chosen file.
#include "formlib/qt/recent_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "formlib/qt/qt_test_app.h"
#include "testsupport/scratch_dir.h"

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    // Makes the file in the scratch folder and returns its path.
    QString Touch(const char* name) {
        const QString path = QString::fromStdString(mDir / name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    std::unique_ptr<QSettings> Settings() {
        return std::make_unique<QSettings>(QString::fromStdString(mDir / "program.ini"),
                                           QSettings::IniFormat);
    }
    testsupport::TScratchDir mDir{"recent_files"};
};

TEST_F(RecentFilesTest, NewestFirstEachFileOnceAtMostTheLimit) {
    const QString a = Touch("a.log"), b = Touch("b.log"), c = Touch("c.log"), d = Touch("d.log");
    TRecentFiles recent(nullptr, 3);
    for (const QString& f : {a, b, a, c, d}) recent.Add(f);
    EXPECT_EQ(recent.Files(), (QStringList{d, c, a}));
    // Another spelling of the same file is the same entry.
    recent.Add(QString::fromStdString(mDir / "sub/../c.log"));
    EXPECT_EQ(recent.Files(), (QStringList{c, d, a}));
    recent.Add(QString());
    recent.Remove(d);
    EXPECT_EQ(recent.Files(), (QStringList{c, a}));
}

TEST_F(RecentFilesTest, FilesThatAreGoneAreLeftOutAndMakeRoom) {
    const QString a = Touch("a.log"), b = Touch("b.log"), c = Touch("c.log");
    TRecentFiles recent(nullptr, 2);
    recent.Add(a);
    recent.Add(b);
    ASSERT_TRUE(QFile::remove(b));
    EXPECT_EQ(recent.Files(), (QStringList{a}));
    recent.Add(c);  // the missing b goes, a stays within the limit
    EXPECT_EQ(recent.Files(), (QStringList{c, a}));
    // A folder is not a file to open.
    recent.Add(QString::fromStdString(mDir.Path()));
    EXPECT_EQ(recent.Files(), (QStringList{c}));
}

TEST_F(RecentFilesTest, TwoWindowsOfAProgramShareOneListKeptInTheSettings) {
    const QString a = Touch("a.log"), b = Touch("b.log");
    TRecentFiles first(Settings()), second(Settings());
    first.Add(a);
    second.Add(b);
    EXPECT_EQ(first.Files(), (QStringList{b, a}));
    TRecentFiles later(nullptr);
    later.KeepIn(Settings());
    EXPECT_EQ(later.Files(), (QStringList{b, a}));
}

TEST_F(RecentFilesTest, TheSubmenuListsTheFilesAndOpensTheChosenOne) {
    const QString a = Touch("a.log"), amp = Touch("R&D.log");
    TRecentFiles recent(nullptr);
    QMenu file;
    QStringList opened;
    QMenu* sub = AddRecentFilesMenu(&file, recent, [&](const QString& p) { opened << p; });
    emit sub->aboutToShow();
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_FALSE(sub->actions()[0]->isEnabled());  // "(none)"

    recent.Add(a);
    recent.Add(amp);
    emit sub->aboutToShow();
    ASSERT_EQ(sub->actions().size(), 2);
    EXPECT_TRUE(sub->actions()[0]->text().startsWith(QStringLiteral("&1 R&&D.log  (")));
    EXPECT_TRUE(sub->actions()[1]->text().startsWith(QStringLiteral("&2 a.log  (")));
    sub->actions()[1]->trigger();
    EXPECT_EQ(opened, (QStringList{a}));
}

}  // namespace
