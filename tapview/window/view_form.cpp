#include "tapview/window/view_form.h"

#include <QAction>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QToolTip>
#include <QVBoxLayout>

#include "formlib/qt/error_box.h"
#include "formlib/qt/start_size.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_help.h"
#include "formlib/qt/window_keys.h"
#include "formlib/qt/wrapping_label.h"

namespace {

// The window's width, and the height of the keyboard's view in it, at which
// the keyboard is drawn pixel for pixel.
constexpr int FORM_WIDTH = 492;
constexpr int VIEW_HEIGHT = 316;

}  // namespace

TViewForm::TViewForm(const str& folder, QWidget* parent)
    : QMainWindow(parent),
      mView(folder),
      mBitmapView(new TBitmapView(&mBitmap)),
      mStatus(new TWrappingLabel),
      mLegend(new QLabel(this)),
      mViewGroup(new QActionGroup(this)) {
    setWindowTitle(WindowTitle(QStringLiteral("tapview")));
    mBitmapView->setObjectName(QStringLiteral("BitmapView"));
    // A window wider than the keyboard at its scale shows it in the middle.
    mBitmapView->SetAlignment(Qt::AlignHCenter);
    // Above the keyboard, the files that could not be read, wrapped to the
    // window's width (the whole folder name stays readable); hidden when
    // all was read.
    mStatus->setObjectName(QStringLiteral("StatusLabel"));
    mStatus->setContentsMargins(6, 4, 6, 4);
    mStatus->hide();
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mStatus);
    column->addWidget(mBitmapView, 1);
    setCentralWidget(central);
    // What the colours of the cells say (CKeyView::ScoreColor).
    mLegend->setObjectName(QStringLiteral("LegendLabel"));
    mLegend->setText(
        tr("<span style='background:#00ffff'>&nbsp;速い (40 以下)&nbsp;</span> "
           "<span style='background:#ffaaaa'>&nbsp;平均 (50)&nbsp;</span> "
           "<span style='background:#ff0000'>&nbsp;遅い (70 以上)&nbsp;</span> "
           "<span style='background:#c0c0c0'>&nbsp;未測定&nbsp;</span> "
           "<span style='background:#c0c0c0;color:#800080'><i>&nbsp;推定&nbsp;</i></span>"));
    statusBar()->addPermanentWidget(mLegend);
    // A click on a key selects it.
    mBitmapView->mOnClick = [this](TPoint at) {
        const int key = mView.KeyAt(at.x, at.y);
        if (key >= 0) Command([this, key] { mView.Select(key); });
    };
    // A cell's pair in a tip, with the uncertainty of its time.
    mBitmapView->viewport()->installEventFilter(this);
    // The numbers at the size of the window's text.
    mView.SetNumberHeight(QFontInfo(font()).pixelSize());

    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    for (TSharedCommand c : {TSharedCommand::Close, TSharedCommand::Quit})
        connect(AddSharedCommand(file, c), &QAction::triggered, this, [this] { close(); });
    QMenu* menu = menuBar()->addMenu(tr("表示(&V)"));
    menu->setObjectName(QStringLiteral("View1Menu"));
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence key;
        std::function<void()> action;
    };
    const Item items[] = {
        {"Next1", QT_TR_NOOP("&Next"), QKeySequence(Qt::Key_Right),
         [this] { mView.Move(TMove::Next); }},
        {"Prev1", QT_TR_NOOP("&Prev"), QKeySequence(Qt::Key_Left),
         [this] { mView.Move(TMove::Prev); }},
        {"Up1", QT_TR_NOOP("&Up"), QKeySequence(Qt::Key_Up), [this] { mView.Move(TMove::Up); }},
        {"Down1", QT_TR_NOOP("&Down"), QKeySequence(Qt::Key_Down),
         [this] { mView.Move(TMove::Down); }},
        {"Reload1", QT_TR_NOOP("Reload"), QKeySequence(Qt::Key_F5), [this] { mView.Reload(); }},
        {"View1", QT_TR_NOOP("View"), QKeySequence(Qt::Key_F2), [this] { mView.NextView(); }},
    };
    for (const Item& item : items) {
        QAction* action = menu->addAction(tr(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, this, [this, run = item.action] { Command(run); });
    }
    // The three views, the shown one checked; View (F2) goes round them.
    menu->addSeparator();
    const char* const views[] = {QT_TR_NOOP("Time (平均時間)"), QT_TR_NOOP("DataCnt (測定回数)"),
                                 QT_TR_NOOP("StdDev (偏差値)")};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* action = menu->addAction(tr(views[mode]));
        action->setObjectName(QStringLiteral("ViewMode%1").arg(mode));
        action->setCheckable(true);
        action->setData(mode);
        mViewGroup->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, mode] { Command([this, mode] { mView.SetViewMode(mode); }); });
    }

    AddHelpMenu(this, QStringLiteral("tapview"),
                tr("tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。\n"
                   "作業フォルダ: %1")
                    .arg(QDir::toNativeSeparators(QDir::currentPath())));

    // The keyboard is drawn pixel for pixel at the view's natural size, and
    // larger or smaller with the window; the window starts at that size,
    // within the screen's free area, in the middle of the screen.
    mBitmapView->SetNaturalSize(QSize(FORM_WIDTH, VIEW_HEIGHT));
    resize(StartSize(QSize(FORM_WIDTH, sizeHint().height())));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TViewForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mStarted) return;
    mStarted = true;
    Command([this] {
        mView.Start();
        if (mRestoredView >= 0) mView.SetViewMode(mRestoredView);
    });
}

void TViewForm::SaveOptions(QSettings& settings) const {
    settings.setValue(QStringLiteral("options/view"), mView.ViewMode());
}

void TViewForm::RestoreOptions(const QSettings& settings) {
    mRestoredView = settings.value(QStringLiteral("options/view"), -1).toInt();
    if (mStarted) Command([this] { mView.SetViewMode(mRestoredView); });
}

bool TViewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mBitmapView->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        TPoint at;
        const QString tip = mBitmapView->BitmapPoint(help->pos(), at)
                                ? CellTip(mView.CellInfo(mView.KeyAt(at.x, at.y)))
                                : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, mBitmapView->viewport());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString CellTip(const CKeyView::TCellInfo& cell) {
    if (!cell.valid) return QString();
    const QString pair =
        QStringLiteral("%1 %2").arg(QChar::fromLatin1(cell.first), QChar::fromLatin1(cell.second));
    if (cell.estimated)
        return TViewForm::tr("%1: not measured; estimated %2 ms ±%3 %")
            .arg(pair)
            .arg(cell.modelMs)
            .arg(cell.sdPercent, 0, 'f', 1);
    if (cell.count == 0) return TViewForm::tr("%1: not measured").arg(pair);
    QString tip = TViewForm::tr("%1: %2 ms, %3 samples")
                      .arg(pair)
                      .arg(cell.measuredMs)
                      .arg(static_cast<qulonglong>(cell.count));
    if (cell.modelMs)
        tip +=
            TViewForm::tr(" (model %1 ms ±%2 %)").arg(cell.modelMs).arg(cell.sdPercent, 0, 'f', 1);
    return tip;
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
    const QString missing = MissingFilesText(mView);
    mStatus->SetText(missing);
    mStatus->setVisible(!missing.isEmpty());
    for (QAction* a : mViewGroup->actions()) a->setChecked(a->data().toInt() == mView.ViewMode());
}

QString MissingFilesText(const CKeyView& view) {
    QString unread;
    if (const int n = view.Table().UnreadLines(); n > 0)
        unread = TViewForm::tr("%1 line(s) of %2 could not be read")
                     .arg(n)
                     .arg(QString::fromLatin1(KEY_TIME_FILE));
    if (view.MissingFiles().empty()) return unread;
    QStringList names;
    for (const str& name : view.MissingFiles()) names << QString::fromLocal8Bit(name.c_str());
    QString folder = QDir(QString::fromLocal8Bit(view.Folder().c_str())).absolutePath();
    QString text = TViewForm::tr(
                       "cannot read %1 in %2 (to view another folder, start tapview there: "
                       "cd FOLDER && tapview)")
                       .arg(names.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder));
    if (!unread.isEmpty()) text += QStringLiteral("; ") + unread;
    return text;
}
