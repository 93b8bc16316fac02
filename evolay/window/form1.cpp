/*
 * Builds the main window: a splitter with the run's bitmap view and a read-only memo, a panel of
 * controls, a wrapping status line and the menus. Every user action goes through Command, which
 * runs it on the logic (mLogic), shows an exception in the error box, refreshes the title and puts
 * a newly named run file on the recent list. The search advances in slices from a single-shot
 * timer: ScheduleSlice asks the run how long to wait, and SliceTimer runs one slice and schedules
 * the next, so the event loop keeps running in between. A half-second timer samples the run for
 * the status line and the score history. The memo binding, the logic's Show with its seed and the
 * restored options all wait for the first showEvent.
 */
#include "evolay/window/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "corelib/channels.h"
#include "evolay/window/score_chart.h"
#include "evolay/window/shown_texts.h"
#include "formlib/clock.h"
#include "formlib/qt/bitmap_view.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/key_router.h"
#include "formlib/qt/sjis.h"
#include "formlib/qt/start_size.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_help.h"
#include "formlib/qt/window_keys.h"
#include "formlib/qt/wrapping_label.h"

namespace {

// The view's natural width is FORM_WIDTH - MEMO_WIDTH = 392 pixels; the memo starts with the rest.
constexpr int FORM_WIDTH = 730;
constexpr int MEMO_WIDTH = 338;
constexpr int MEMO_MIN_WIDTH = 120;
constexpr int PANEL_HEIGHT = 55;

// A caption above a control, the label's mnemonic focusing the control.
QWidget* Labeled(const QString& caption, QWidget* control, QLabel** label = nullptr) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* l = new QLabel(caption);
    l->setBuddy(control);
    layout->addWidget(l);
    layout->addWidget(control);
    // The label is handed out only when the caller asks, so that it can be given an object name.
    if (label) *label = l;
    return box;
}

}  // namespace

// mShownTexts is declared before mLogic, so it is built before the logic and can be filled and
// installed first. The logic's callbacks are set last, once every widget they touch exists.
TForm1::TForm1(CWindowDriver& driver, TWindowPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), mLogic(driver, prompts) {
    // The memo's lines and the view's texts in the window's language.
    AddEvolayShownTexts(mShownTexts);
    // Installed for the whole program; the destructor takes it out again with nullptr.
    InstallShownTexts(&mShownTexts);
    setObjectName("Form1");
    setWindowTitle(WindowTitle(QStringLiteral("Evolay")));
    setFont(FormFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The layouts and the memo share the width; the user moves the line between them.
    mSplitter = new QSplitter(Qt::Horizontal);
    mSplitter->setObjectName("MainSplitter");
    mSplitter->setChildrenCollapsible(false);

    mView = new TBitmapView(&mLogic.View());
    mView->setObjectName("viewBitmap");
    // The layouts are drawn within this width and the bitmap's height; at that
    // size the view shows them pixel for pixel, larger or smaller it scales them.
    mView->SetNaturalSize(QSize(FORM_WIDTH - MEMO_WIDTH, VIEW_HEIGHT));
    // The figures under each layout are labelled where this width leaves room
    // (the labels are drawn in the window's language, see shown_texts.cpp).
    mLogic.SetSummaryLabels({FORM_WIDTH - MEMO_WIDTH, {}});
    mView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A click on the layouts takes the focus out of the key-time box.
    mView->setFocusPolicy(Qt::ClickFocus);
    mSplitter->addWidget(mView);

    mMemo = new QPlainTextEdit;
    mMemo->setObjectName("Memo1");
    mMemo->setToolTip(tr("探索の経過と記録"));
    mMemo->setReadOnly(true);
    mMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMemo->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -12));
    mMemo->setFocusPolicy(Qt::ClickFocus);
    mMemo->setMaximumBlockCount(MEMO_LINES);
    // A line of the fit report is a table row: it scrolls rather than breaks.
    mMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // In a small window the memo gives up width as the layouts do.
    mMemo->setMinimumWidth(MEMO_MIN_WIDTH);
    mSplitter->addWidget(mMemo);
    // The sink is made now, but the memo channel only writes into it from the first show on
    // (mMemoBinding).
    mMemoSink = std::make_unique<TQtMemo>(mMemo);
    // A wider or narrower window changes the view and the memo alike.
    mSplitter->setStretchFactor(0, FORM_WIDTH - MEMO_WIDTH);
    mSplitter->setStretchFactor(1, MEMO_WIDTH);
    mSplitter->setSizes({FORM_WIDTH - MEMO_WIDTH, MEMO_WIDTH});

    outer->addWidget(mSplitter, 1);
    outer->addWidget(BuildPanel());
    // The status line under the panel wraps rather than being cut in a
    // narrow window.
    mStatusText = new TWrappingLabel;
    mStatusText->setObjectName("StatusText");
    mStatusText->setContentsMargins(6, 2, 6, 2);
    outer->addWidget(mStatusText);
    setCentralWidget(central);
    BuildMenus();

    // The window's keys act from every control; the boxes type characters.
    auto* router = new TKeyRouter(this);
    // Marked boxes keep the keys they need for typing; the window's other keys still act from
    // them.
    router->Mark(mTapclockEdit, TKeyFocus::TextBox);
    router->Mark(mDispRank, TKeyFocus::NumberBox);

    mSliceTimer = new QTimer(this);
    mSliceTimer->setSingleShot(true);
    // Single-shot: ScheduleSlice restarts it after each slice with the wait the run asks for.
    mSliceTimer->setTimerType(Qt::PreciseTimer);
    connect(mSliceTimer, &QTimer::timeout, this, [this] { SliceTimer(); });

    // The window starts where the view shows the layouts pixel for pixel,
    // within the screen's free area (on a small screen or at a large scale
    // factor the view gives up size).
    resize(StartSize(QSize(FORM_WIDTH + mSplitter->handleWidth(), sizeHint().height())));
    mStatusTimer = new QTimer(this);
    // The status line, the score history and an open chart follow the run at this pace, even
    // between slices.
    mStatusTimer->setInterval(500);
    connect(mStatusTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
    mStatusTimer->start();

    mLogic.mOnViewChanged = [this] { mView->update(); };
    mLogic.mClearMemo = [this] { mMemo->clear(); };
    mLogic.mOnTitle = [this](const str& title) {
        setWindowTitle(QFile::decodeName(QByteArray(title.c_str())));
    };
    // The run reports every change of its position, including one it refuses or makes itself, and
    // the form follows it.
    mLogic.Run().mOnPosition = [this](int position) { PositionChanged(position); };
}

// The callbacks are cleared first so that the logic and the run can no longer call into a form
// whose members are going away. The memo binding is released before the sink it writes into.
TForm1::~TForm1() {
    mLogic.Run().mOnPosition = nullptr;
    mLogic.mOnViewChanged = nullptr;
    mLogic.mClearMemo = nullptr;
    mLogic.mOnTitle = nullptr;
    mMemoBinding.reset();
    InstallShownTexts(nullptr);
}

QWidget* TForm1::BuildPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel1");
    panel->setFixedHeight(PANEL_HEIGHT);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);

    mMoveBar = new QSlider(Qt::Horizontal);
    mMoveBar->setObjectName("MoveBar");
    // With single and page steps of 1, each arrow or page key moves the bar by one position.
    mMoveBar->setRange(0, BAR_MAX);
    mMoveBar->setValue(0);
    mMoveBar->setSingleStep(1);
    mMoveBar->setPageStep(1);
    mMoveBar->setTickPosition(QSlider::TicksBelow);
    mMoveBar->setTickInterval(1);
    mMoveBar->setMinimumWidth(150);
    mMoveBar->setToolTip(tr("探索に使う CPU の割合 (0 で停止、1/5/9/0 のキーでも)"));
    QLabel* label1 = nullptr;
    row->addWidget(Labeled(tr("CPU使用率(&P)"), mMoveBar, &label1));
    label1->setObjectName("Label1");
    // Not through Command: the run takes the position it allows and reports it through
    // mOnPosition, and PositionChanged puts the bar on that value. This is how a refused start
    // leaves the bar at 0.
    connect(mMoveBar, &QSlider::valueChanged, this,
            [this](int value) { mLogic.Run().SetPosition(value); });

    mDispRank = new QSpinBox;
    mDispRank->setObjectName("DispRankUpDown");
    // No wrapping, so at either end the box stays put.
    mDispRank->setRange(0, static_cast<int>(DISPLAY_MAX));
    mDispRank->setValue(0);
    mDispRank->setWrapping(false);
    mDispRank->setToolTip(tr("表示する配列の番号 (%1 で最良、%2 で探索中の配列を追う)")
                              .arg(VIEW_BEST)
                              .arg(VIEW_FOLLOW));
    row->addWidget(Labeled(tr("表示番号(&V)"), mDispRank));
    // Through Command, so an error goes to the error box and the title is refreshed.
    connect(mDispRank, &QSpinBox::valueChanged, this, [this](int value) {
        Command([&] { mLogic.SetDisplayNumber(static_cast<uint32_t>(value)); });
    });

    auto* radios = new QWidget;
    auto* radioColumn = new QVBoxLayout(radios);
    radioColumn->setContentsMargins(0, 0, 0, 0);
    radioColumn->setSpacing(0);
    mRankBtn = new QRadioButton(tr("順位で(&R)"));
    mRankBtn->setObjectName("RankBtn");
    mRankBtn->setChecked(true);
    mIdxBtn = new QRadioButton(tr("配列で(&I)"));
    mIdxBtn->setObjectName("IdxBtn");
    mRankBtn->setToolTip(tr("表示番号をスコアの順位として数えます"));
    mIdxBtn->setToolTip(tr("表示番号を集団の中の位置として数えます"));
    radioColumn->addWidget(mRankBtn);
    radioColumn->addWidget(mIdxBtn);
    row->addWidget(radios);
    // The two buttons share a parent and are exclusive, so checking either one toggles the index
    // button. Its one connection therefore sees both choices.
    connect(mIdxBtn, &QRadioButton::toggled, this,
            [this](bool on) { Command([&] { mLogic.SetByIndex(on); }); });

    mDispWaitBox = new QCheckBox(tr("表示控えめ(&D)"));
    mDispWaitBox->setObjectName("DispWaitBox");
    mDispWaitBox->setToolTip(tr("探索中の表示を減らして探索を速めます"));
    row->addWidget(mDispWaitBox);
    connect(mDispWaitBox, &QCheckBox::toggled, this,
            [this](bool on) { mLogic.Run().SetSparingView(on); });

    mTapclockEdit = new QLineEdit;
    mTapclockEdit->setObjectName("TapclockEdit");
    mTapclockEdit->setToolTip(tr("キー列を打って Enter: 打鍵時間ファイルでの時間をメモに書きます"));
    mTapclockEdit->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -12));
    row->addWidget(Labeled(tr("&Tapclockテスト"), mTapclockEdit));
    connect(mTapclockEdit, &QLineEdit::returnPressed, this, [this] {
        Command([&] {
            str text = ToAnsiString(mTapclockEdit->text()).Std();
            // The box is set to the text the command returns, which leaves it empty after a priced
            // key string (the test expects this).
            mTapclockEdit->setText(ToQString(AnsiString(mLogic.KeyTimeCommand(text))));
        });
    });
    row->addStretch(1);
    return panel;
}

void TForm1::BuildMenus() {
    auto add = [this](QMenu* menu, const char* caption, const QKeySequence& key, const char* name,
                      std::function<void()> action) {
        // Captions come marked with QT_TR_NOOP and are translated only here.
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(name);
        // An empty sequence means the action has no shortcut.
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, action] { Command(action); });
        return a;
    };
    // The commands every window shares, with their one key and wording.
    const auto shared = [this](QMenu* menu, TSharedCommand command, std::function<void()> action) {
        connect(AddSharedCommand(menu, command), &QAction::triggered, this,
                [this, action] { Command(action); });
    };
    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName("File1");
    shared(file, TSharedCommand::New, [this] { mLogic.NewCommand(); });
    shared(file, TSharedCommand::Open, [this] { mLogic.OpenCommand(); });
    shared(file, TSharedCommand::Save, [this] { mLogic.SaveCommand(); });
    shared(file, TSharedCommand::SaveAs, [this] { mLogic.SaveAsCommand(); });
    AddRecentFilesMenu(file, mRecent, [this](const QString& path) {
        // The path is turned into the local 8-bit file name that the logic's file commands take.
        Command([&] { mLogic.OpenFileCommand(str(QFile::encodeName(path).toStdString())); });
    });
    file->addSeparator();
    // Run toggles the search: from position 0 it goes to 1, from any other position to 0 (see the
    // track bar cases in the tests).
    add(file, QT_TR_NOOP("Run"), QKeySequence(Qt::Key_F5), "Run1",
        [this] { mLogic.Run().RunCommand(); });
    add(file, QT_TR_NOOP("Step"), QKeySequence(Qt::Key_F8), "Step1",
        [this] { mLogic.Run().StepCommand(); });
    add(file, QT_TR_NOOP("Pause"), QKeySequence(Qt::Key_Escape), "Pause1",
        [this] { mLogic.Run().PauseCommand(); });
    add(file, QT_TR_NOOP("Test"), QKeySequence(Qt::Key_F2), "Test1",
        [this] { mLogic.TestCommand(); });
    add(file, QT_TR_NOOP("Import"), QKeySequence(Qt::CTRL | Qt::Key_I), "Import1",
        [this] { mLogic.ImportCommand(); });
    file->addSeparator();
    // Close and Quit both go through closeEvent, so each asks about an unsaved run.
    shared(file, TSharedCommand::Close, [this] { close(); });
    shared(file, TSharedCommand::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("編集(&E)"));
    edit->setObjectName("Edit1");
    add(edit, QT_TR_NOOP("SelectAll"), QKeySequence(Qt::CTRL | Qt::Key_A), "SelectAll1",
        [this] { mMemo->selectAll(); });
    add(edit, QT_TR_NOOP("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), "Copy1",
        [this] { mMemo->copy(); });

    QMenu* power = menuBar()->addMenu(tr("Power"));
    power->setObjectName("Power1");
    struct Item {
        const char* caption;
        int tag;
        Qt::Key key;
        const char* name;
    };
    for (Item item : {Item{QT_TR_NOOP("10%"), 10, Qt::Key_1, "Power10"},
                      Item{QT_TR_NOOP("50%"), 50, Qt::Key_5, "Power50"},
                      Item{QT_TR_NOOP("90%"), 90, Qt::Key_9, "Power90"},
                      Item{QT_TR_NOOP("100%"), 100, Qt::Key_0, "Power100"}}) {
        // The tag is a percent; the run sets the bar to it, for example 10 gives position 1 and
        // 100 gives position 10.
        const int tag = item.tag;
        add(power, item.caption, QKeySequence(item.key), item.name,
            [this, tag] { mLogic.Run().PowerCommand(tag); });
    }

    // The display number's keys, window-wide; the box shows the number they give.
    // (Alt+V belongs to the display number's label.)
    QMenu* view = menuBar()->addMenu(tr("配列表示(&L)"));
    view->setObjectName("View1");
    struct ViewItem {
        const char* caption;
        TViewKey viewKey;
        Qt::Key key;
        const char* name;
    };
    for (ViewItem item :
         {ViewItem{QT_TR_NOOP("表示番号 +10(&U)"), TViewKey::PageUp, Qt::Key_PageUp, "ViewPageUp1"},
          ViewItem{QT_TR_NOOP("表示番号 -10(&D)"), TViewKey::PageDown, Qt::Key_PageDown,
                   "ViewPageDown1"},
          ViewItem{QT_TR_NOOP("先頭 (0)(&H)"), TViewKey::Home, Qt::Key_Home, "ViewHome1"},
          ViewItem{QT_TR_NOOP("最後 (257)(&E)"), TViewKey::End, Qt::Key_End, "ViewEnd1"}}) {
        const TViewKey viewKey = item.viewKey;
        add(view, item.caption, QKeySequence(item.key), item.name, [this, viewKey] {
            // The new number is worked out from the box's current value, and setting the box sends
            // it on to the logic. For example, PageUp from 0 gives 10, End gives 257, and PageDown
            // from 0 stays at 0.
            mDispRank->setValue(static_cast<int>(
                DisplayNumberAfterKey(static_cast<uint32_t>(mDispRank->value()), viewKey)));
        });
    }

    // Hides the memo's per-layout progress lines so that records stand out.
    view->addSeparator();
    mMemoFilter = view->addAction(tr("配列ごとの経過行を隠す(&L)"));
    QAction* filter = mMemoFilter;
    filter->setObjectName("MemoFilter1");
    filter->setCheckable(true);
    connect(filter, &QAction::toggled, this, [this](bool on) {
        // The filter only decides which new lines go into the memo; lines already shown stay.
        mMemoSink->SetLineFilter(on ? std::function<bool(std::string_view)>(IsLayoutProgressLine)
                                    : nullptr);
    });

    // The best score over the generations, in a window of its own.
    QAction* chart = view->addAction(tr("スコアの推移(&C)..."));
    chart->setObjectName("Chart1");
    connect(chart, &QAction::triggered, this, [this] {
        // Made once, on the first trigger, and owned by the form; each later trigger shows and
        // raises the same window.
        if (!mChartWindow) {
            mChartWindow = new TScoreChart(mScoreHistory, this);
            mChartWindow->setWindowFlag(Qt::Window);
            mChartWindow->setWindowTitle(tr("Evolay - スコアの推移"));
            mChartWindow->resize(mChartWindow->sizeHint());
            // Over the middle of the main window, not wherever the system puts it.
            QRect area(QPoint(), mChartWindow->size());
            area.moveCenter(frameGeometry().center());
            mChartWindow->move(area.topLeft());
        }
        mChartWindow->show();
        mChartWindow->raise();
    });

    AddHelpMenu(this, QStringLiteral("Evolay"),
                tr("Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。\n"
                   "CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。\n"
                   "作業フォルダ: %1")
                    .arg(QDir::toNativeSeparators(QDir::currentPath())));
}

void TForm1::Command(const std::function<void()>& action) {
    // A command that failed may have changed the run part-way, so the view is redrawn.
    if (!RunOrShowError(action)) mView->update();
    UpdateTitle();
    // A run file opened, saved or continued goes first on the recent list.
    if (mLogic.File() != mRecentNoted) {
        mRecentNoted = mLogic.File();
        if (!mRecentNoted.empty()) mRecent.Add(QFile::decodeName(QByteArray(mRecentNoted.c_str())));
    }
}

void TForm1::UpdateTitle() {
    // The run's file, a mark while it has unsaved changes, the program and
    // the working folder, as the logic words them.
    setWindowTitle(QFile::decodeName(QByteArray(mLogic.Title().c_str())));
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, for example after a minimize, must not show the logic again.
    if (mShown) return;
    mShown = true;
    // The binding comes before Show so that the lines the logic writes while it starts land in the
    // memo.
    mMemoBinding.emplace(mMemoSink.get());
    Command([this] { mLogic.Show(mHasFirstSeed ? mFirstSeed : GetTickCount()); });
    // Only after Show does the logic hold a run that can take up the restored view and Power.
    TakeUpOptions();
    UpdateStatus();
    ScheduleSlice();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // MayClose goes through Command because it can ask Save / Discard / Cancel and fail. Cancel or
    // an error leaves the window open.
    bool mayClose = false;
    Command([&] { mayClose = mLogic.MayClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The timer is stopped before CloseCommand so that no slice runs after the run has closed.
    mSliceTimer->stop();
    mLogic.CloseCommand();
    QMainWindow::closeEvent(event);
}

namespace {

// These keys name the values in the user's settings; changing one loses what users have saved
// under it.
const QString MEMO_FILTER_KEY = QStringLiteral("options/memoFilter");
const QString DISPLAY_NUMBER_KEY = QStringLiteral("options/displayNumber");
const QString BY_INDEX_KEY = QStringLiteral("options/byIndex");
const QString SPARING_VIEW_KEY = QStringLiteral("options/sparingView");
const QString POWER_KEY = QStringLiteral("options/power");
const QString SPLITTER_KEY = QStringLiteral("window/splitter");

}  // namespace

void TForm1::SaveOptions(QSettings& settings) const {
    settings.setValue(MEMO_FILTER_KEY, mMemoFilter->isChecked());
    settings.setValue(DISPLAY_NUMBER_KEY, mDispRank->value());
    settings.setValue(BY_INDEX_KEY, mIdxBtn->isChecked());
    settings.setValue(SPARING_VIEW_KEY, mDispWaitBox->isChecked());
    // The Power is saved as the bar's position, not as a percent.
    settings.setValue(POWER_KEY, mMoveBar->value());
    settings.setValue(SPLITTER_KEY, mSplitter->saveState());
}

void TForm1::RestoreOptions(const QSettings& settings) {
    mMemoFilter->setChecked(settings.value(MEMO_FILTER_KEY, false).toBool());
    // These two take effect at once through their signals: the memo filter on the sink, the
    // sparing view on the run.
    mDispWaitBox->setChecked(settings.value(SPARING_VIEW_KEY, false).toBool());
    {
        // The run takes the view up when it is shown (TakeUpOptions).
        const QSignalBlocker number(mDispRank), rank(mRankBtn), index(mIdxBtn);
        // A stored value outside the box's range is pulled inside it, for example 999 to
        // DISPLAY_MAX and -3 to 0.
        mDispRank->setValue(std::clamp(settings.value(DISPLAY_NUMBER_KEY, 0).toInt(), 0,
                                       static_cast<int>(DISPLAY_MAX)));
        (settings.value(BY_INDEX_KEY, false).toBool() ? mIdxBtn : mRankBtn)->setChecked(true);
    }
    // Kept aside rather than put on the bar, so that restoring never starts a search by itself.
    mRestoredPower = std::clamp(settings.value(POWER_KEY, 0).toInt(), 0, BAR_MAX);
    mSplitter->restoreState(settings.value(SPLITTER_KEY).toByteArray());
    // Before the first show, showEvent calls TakeUpOptions instead.
    if (mShown) TakeUpOptions();
}

void TForm1::TakeUpOptions() {
    const auto number = static_cast<uint32_t>(mDispRank->value());
    const bool byIndex = mIdxBtn->isChecked();
    // Only a real difference runs a command, so an unchanged view costs no redraw or title update.
    if (number != mLogic.DisplayNumber() || byIndex != mLogic.ByIndex())
        Command([&] {
            // The mode comes first so that the number is taken in the mode that was saved with it.
            mLogic.SetByIndex(byIndex);
            mLogic.SetDisplayNumber(number);
        });
    // A remembered Power goes on searching where the run may search; it
    // never brings up a refusal by itself.
    if (mRestoredPower > 0 && mLogic.MaySearch()) mLogic.Run().SetPosition(mRestoredPower);
    // Cleared so that a later call never restarts a Power the user has since changed.
    mRestoredPower = 0;
}

void TForm1::PositionChanged(int position) {
    // The comparison keeps an equal value from sending valueChanged back to the run.
    if (mMoveBar->value() != position) mMoveBar->setValue(position);
    ScheduleSlice();
    UpdateStatus();
}

void TForm1::UpdateStatus() {
    // The meter works rates such as steps per second out of successive samples and the millisecond
    // clock.
    TRunStatus status = mStatusMeter.Sample(mLogic.Driver(), mLogic.Run(), timeGetTime());
    status.clockSeed = mLogic.ClockSeed();
    status.seedText = mLogic.ClockSeedText();
    mStatusText->SetText(StatusBarText(status));
    mScoreHistory.Note(status);
    // A hidden chart is not redrawn; it gets the history when it is shown.
    if (mChartWindow && mChartWindow->isVisible()) mChartWindow->update();
}

QString StatusBarText(const TRunStatus& s) {
    if (s.neverStarted)
        return TForm1::tr("停止中 - Power: 1/5/9/0 または F5 で開始  (seed %1)").arg(s.seed);
    static const char* const phases[] = {
        QT_TRANSLATE_NOOP("TForm1", "開始"),      QT_TRANSLATE_NOOP("TForm1", "ランダム配列"),
        QT_TRANSLATE_NOOP("TForm1", "改良"),      QT_TRANSLATE_NOOP("TForm1", "重複チェック"),
        QT_TRANSLATE_NOOP("TForm1", "子の生成"),  QT_TRANSLATE_NOOP("TForm1", "終了"),
        QT_TRANSLATE_NOOP("TForm1", "不明な状態")};
    // The states up to ST_CHILDREN index the array directly, ST_END takes the sixth caption and
    // any other state the last. QT_TRANSLATE_NOOP only marks the captions; tr(phase) translates
    // them here.
    const char* phase = s.state <= ST_CHILDREN ? phases[s.state]
                        : s.state == ST_END    ? phases[5]
                                               : phases[6];
    QString text = (s.held      ? TForm1::tr("ダイアログの間は待機中")
                    : s.running ? TForm1::tr("実行中")
                                : TForm1::tr("停止中")) +
                   TForm1::tr("  Power %1 %").arg(s.powerPercent) +
                   TForm1::tr("  世代 %1 %2").arg(s.year).arg(TForm1::tr(phase));
    // For example, progress 40 is shown as 40/256.
    if (s.hasProgress) text += QStringLiteral(" %1/%2").arg(s.progress).arg(GENE_MAX);
    text += s.bestAlive ? TForm1::tr("  最良 %1 (%2 世代前)").arg(s.bestScore).arg(s.bestAge)
                        : TForm1::tr("  最良 -");
    // No decimals: 1234.4 steps/s is shown as 1234.
    text += TForm1::tr("  %1 steps/s").arg(s.stepsPerSecond, 0, 'f', 0);
    const auto seconds = static_cast<qulonglong>(s.runSeconds);
    // For example, 3725 seconds gives 3725 / 3600 = 1 hour, 3725 / 60 % 60 = 2 and 3725 % 60 = 5,
    // shown as 1:02:05; hours are not padded.
    text += QStringLiteral("  %1:%2:%3")
                .arg(seconds / 3600)
                .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // When the seed was taken from the clock, the text the user gave for it is quoted as not being
    // a number.
    if (s.clockSeed)
        text += TForm1::tr("  seed %1 (時計から: \"%2\" は数ではありません)")
                    .arg(s.seed)
                    .arg(ToQString(AnsiString(s.seedText)));
    else
        text += TForm1::tr("  seed %1").arg(s.seed);
    // Which pair times price the scores, and how much of them was measured.
    text += s.pricingModel
                ? TForm1::tr("  モデル推定: 実測 %1/%2 組, ±%3 %")
                      .arg(s.measuredPairs)
                      .arg(s.modelPairs)
                      .arg(s.pairUncertaintyPercent, 0, 'f', 0)
                : TForm1::tr("  実測時間: %1/%2 組").arg(s.measuredPairs).arg(s.modelPairs);
    return text;
}

void TForm1::ScheduleSlice() {
    // Before the first show the logic has not started a run, so no slice is timed.
    if (!mShown) return;
    const int wait = mLogic.Run().WaitBeforeSlice();
    // A negative wait means the run does not want slices, so the timer stops. A running timer is
    // left alone, so that the frequent calls from the status and position updates do not keep
    // putting the next slice off.
    if (wait < 0)
        mSliceTimer->stop();
    else if (!mSliceTimer->isActive())
        mSliceTimer->start(wait);
}

void TForm1::SliceTimer() {
    // A driver that failed is paused; its error is shown. The progress lines of
    // the slice go into the memo in one insertion at its end.
    const bool ran = RunOrShowError([this] {
        // While the hold lasts, the slice's memo lines are gathered and go into the memo in one
        // insertion when it ends.
        TQtMemo::THold hold(*mMemoSink);
        mLogic.Run().RunSlice();
    });
    // A failed slice sets the position to 0, which pauses the run and, through mOnPosition, puts
    // the bar at 0.
    if (!ran) mLogic.Run().SetPosition(0);
    ScheduleSlice();
}
