#include "tapview/window/view_form.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>

#include "formlib/qt/error_box.h"

TViewForm::TViewForm(const str& folder, QWidget* parent)
    : QMainWindow(parent),
      mView(folder),
      mBitmapView(new TBitmapView(&mBitmap, this)),
      mStatus(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Form1"));
    mBitmapView->setObjectName(QStringLiteral("BitmapView"));
    setCentralWidget(mBitmapView);
    mStatus->setObjectName(QStringLiteral("StatusLabel"));
    mStatus->setWordWrap(true);  // the whole folder name stays readable in a narrow window
    statusBar()->addWidget(mStatus, 1);
    statusBar()->hide();

    QMenu* menu = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence key;
        std::function<void()> action;
    };
    const Item items[] = {
        {"Next1", "&Next", QKeySequence(Qt::Key_Right), [this] { mView.Move(TMove::Next); }},
        {"Prev1", "&Prev", QKeySequence(Qt::Key_Left), [this] { mView.Move(TMove::Prev); }},
        {"Up1", "&Up", QKeySequence(Qt::Key_Up), [this] { mView.Move(TMove::Up); }},
        {"Down1", "&Down", QKeySequence(Qt::Key_Down), [this] { mView.Move(TMove::Down); }},
        {"Reload1", "Reload", QKeySequence(Qt::Key_F5), [this] { mView.Reload(); }},
        {"View1", "View", QKeySequence(Qt::Key_F2), [this] { mView.NextView(); }},
    };
    for (const Item& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, this, [this, run = item.action] { Command(run); });
    }

    resize(492, 357);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TViewForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mStarted) return;
    mStarted = true;
    Command([this] { mView.Start(); });
}

void TViewForm::Command(const std::function<void()>& action) {
    // The command and the redraw fail apart: a failed reload still shows what
    // the view holds now.
    RunOrShowError(action);
    UpdateStatus();
    RunOrShowError([this] { mView.Draw(mBitmap); });
    mBitmapView->update();
}

void TViewForm::UpdateStatus() {
    QString text = MissingFilesText(mView);
    mStatus->setText(text);
    statusBar()->setVisible(!text.isEmpty());
}

QString MissingFilesText(const CKeyView& view) {
    if (view.MissingFiles().empty()) return QString();
    QStringList names;
    for (const str& name : view.MissingFiles()) names << QString::fromLocal8Bit(name.c_str());
    QString folder = QDir(QString::fromLocal8Bit(view.Folder().c_str())).absolutePath();
    return QStringLiteral(
               "cannot read %1 in %2 (to view another folder, start tapview there: "
               "cd FOLDER && tapview)")
        .arg(names.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder));
}
