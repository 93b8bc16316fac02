#include "evolay/window/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "corelib/channels.h"
#include "formlib/clock.h"
#include "formlib/qt/bitmap_view.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/sjis.h"

namespace {

constexpr int FORM_WIDTH = 730, FORM_HEIGHT = 583;
constexpr int MEMO_WIDTH = 338;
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
    if (label) *label = l;
    return box;
}

}  // namespace

TForm1::TForm1(CWindowDriver& driver, TWindowPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), mLogic(driver, prompts) {
    setObjectName("Form1");
    setWindowTitle("Form1");
    setFont(FormFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
    resize(FORM_WIDTH, FORM_HEIGHT);

    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);

    mView = new TBitmapView(&mLogic.View());
    mView->setObjectName("viewBitmap");
    // The layouts are drawn within this width; a wider window widens the memo.
    mView->setFixedWidth(FORM_WIDTH - MEMO_WIDTH);
    mView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    top->addWidget(mView);

    mMemo = new QPlainTextEdit;
    mMemo->setObjectName("Memo1");
    mMemo->setReadOnly(true);
    mMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMemo->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -12));
    mMemo->setFocusPolicy(Qt::ClickFocus);
    mMemo->setMaximumBlockCount(MEMO_LINES);
    mMemo->setMinimumWidth(MEMO_WIDTH);
    top->addWidget(mMemo, 1);
    mMemoSink = std::make_unique<TQtMemo>(mMemo);

    outer->addLayout(top, 1);
    outer->addWidget(BuildPanel());
    setCentralWidget(central);
    BuildMenus();

    mSliceTimer = new QTimer(this);
    mSliceTimer->setSingleShot(true);
    mSliceTimer->setTimerType(Qt::PreciseTimer);
    connect(mSliceTimer, &QTimer::timeout, this, [this] { SliceTimer(); });

    mLogic.mOnViewChanged = [this] { mView->update(); };
    mLogic.mClearMemo = [this] { mMemo->clear(); };
    mLogic.mOnTitle = [this](const str& title) {
        setWindowTitle(QFile::decodeName(QByteArray(title.c_str())));
    };
    mLogic.Run().mOnPosition = [this](int position) { PositionChanged(position); };
}

TForm1::~TForm1() {
    mLogic.Run().mOnPosition = nullptr;
    mLogic.mOnViewChanged = nullptr;
    mLogic.mClearMemo = nullptr;
    mLogic.mOnTitle = nullptr;
    mMemoBinding.reset();
}

QWidget* TForm1::BuildPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel1");
    panel->setFixedHeight(PANEL_HEIGHT);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);

    mMoveBar = new QSlider(Qt::Horizontal);
    mMoveBar->setObjectName("MoveBar");
    mMoveBar->setRange(0, BAR_MAX);
    mMoveBar->setValue(0);
    mMoveBar->setSingleStep(1);
    mMoveBar->setPageStep(1);
    mMoveBar->setTickPosition(QSlider::TicksBelow);
    mMoveBar->setTickInterval(1);
    mMoveBar->setMinimumWidth(150);
    QLabel* label1 = nullptr;
    row->addWidget(Labeled(QString::fromUtf8("CPU使用率(&P)"), mMoveBar, &label1));
    label1->setObjectName("Label1");
    connect(mMoveBar, &QSlider::valueChanged, this,
            [this](int value) { mLogic.Run().SetPosition(value); });

    mDispRank = new QSpinBox;
    mDispRank->setObjectName("DispRankUpDown");
    mDispRank->setRange(0, static_cast<int>(DISPLAY_MAX));
    mDispRank->setValue(0);
    mDispRank->setWrapping(false);
    mDispRank->installEventFilter(this);
    row->addWidget(Labeled(QString::fromUtf8("表示番号(&V)"), mDispRank));
    connect(mDispRank, &QSpinBox::valueChanged, this, [this](int value) {
        Command([&] { mLogic.SetDisplayNumber(static_cast<uint32_t>(value)); });
    });

    auto* radios = new QWidget;
    auto* radioColumn = new QVBoxLayout(radios);
    radioColumn->setContentsMargins(0, 0, 0, 0);
    radioColumn->setSpacing(0);
    mRankBtn = new QRadioButton(QString::fromUtf8("順位で(&R)"));
    mRankBtn->setObjectName("RankBtn");
    mRankBtn->setChecked(true);
    mIdxBtn = new QRadioButton(QString::fromUtf8("配列で(&I)"));
    mIdxBtn->setObjectName("IdxBtn");
    radioColumn->addWidget(mRankBtn);
    radioColumn->addWidget(mIdxBtn);
    row->addWidget(radios);
    connect(mIdxBtn, &QRadioButton::toggled, this,
            [this](bool on) { Command([&] { mLogic.SetByIndex(on); }); });

    mDispWaitBox = new QCheckBox(QString::fromUtf8("表示控えめ(&D)"));
    mDispWaitBox->setObjectName("DispWaitBox");
    row->addWidget(mDispWaitBox);
    connect(mDispWaitBox, &QCheckBox::toggled, this,
            [this](bool on) { mLogic.Run().SetSparingView(on); });

    mTapclockEdit = new QLineEdit;
    mTapclockEdit->setObjectName("TapclockEdit");
    mTapclockEdit->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -12));
    row->addWidget(Labeled(QString::fromUtf8("&Tapclockテスト"), mTapclockEdit));
    connect(mTapclockEdit, &QLineEdit::returnPressed, this, [this] {
        Command([&] {
            str text = ToAnsiString(mTapclockEdit->text()).Std();
            mTapclockEdit->setText(ToQString(AnsiString(mLogic.KeyTimeCommand(text))));
        });
    });
    row->addStretch(1);
    return panel;
}

void TForm1::BuildMenus() {
    auto add = [this](QMenu* menu, const char* caption, const QKeySequence& key, const char* name,
                      std::function<void()> action) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, action] { Command(action); });
        return a;
    };
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
    add(file, "新規作成(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), "New1",
        [this] { mLogic.NewCommand(); });
    add(file, "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O), "Open1",
        [this] { mLogic.OpenCommand(); });
    add(file, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), "Save1",
        [this] { mLogic.SaveCommand(); });
    add(file, "名前を付けて保存(&A)...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "SaveAs1",
        [this] { mLogic.SaveAsCommand(); });
    file->addSeparator();
    add(file, "Run", QKeySequence(Qt::Key_F5), "Run1", [this] { mLogic.Run().RunCommand(); });
    add(file, "Step", QKeySequence(Qt::Key_F8), "Step1", [this] { mLogic.Run().StepCommand(); });
    add(file, "Pause", QKeySequence(Qt::Key_Escape), "Pause1",
        [this] { mLogic.Run().PauseCommand(); });
    add(file, "Test", QKeySequence(Qt::Key_F2), "Test1", [this] { mLogic.TestCommand(); });
    add(file, "Import", QKeySequence(Qt::CTRL | Qt::Key_I), "Import1",
        [this] { mLogic.ImportCommand(); });
    file->addSeparator();
    add(file, "終了(&X)", QKeySequence(), "Exit1", [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("編集(&E)"));
    add(edit, "SelectAll", QKeySequence(Qt::CTRL | Qt::Key_A), "SelectAll1",
        [this] { mMemo->selectAll(); });
    add(edit, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy1", [this] { mMemo->copy(); });

    QMenu* power = menuBar()->addMenu("Power");
    struct Item {
        const char* caption;
        int tag;
        Qt::Key key;
        const char* name;
    };
    for (Item item :
         {Item{"10%", 10, Qt::Key_1, "Power10"}, Item{"50%", 50, Qt::Key_5, "Power50"},
          Item{"90%", 90, Qt::Key_9, "Power90"}, Item{"100%", 100, Qt::Key_0, "Power100"}}) {
        const int tag = item.tag;
        add(power, item.caption, QKeySequence(item.key), item.name,
            [this, tag] { mLogic.Run().PowerCommand(tag); });
    }
}

void TForm1::Command(const std::function<void()>& action) {
    if (!RunOrShowError(action)) mView->update();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mShown) return;
    mShown = true;
    mMemoBinding.emplace(mMemoSink.get());
    Command([this] { mLogic.Show(mHasFirstSeed ? mFirstSeed : GetTickCount()); });
    ScheduleSlice();
}

void TForm1::closeEvent(QCloseEvent* event) {
    mSliceTimer->stop();
    mLogic.CloseCommand();
    QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mDispRank && event->type() == QEvent::KeyPress) {
        TViewKey key = TViewKey::Other;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_PageUp:
                key = TViewKey::PageUp;
                break;
            case Qt::Key_PageDown:
                key = TViewKey::PageDown;
                break;
            case Qt::Key_Home:
                key = TViewKey::Home;
                break;
            case Qt::Key_End:
                key = TViewKey::End;
                break;
            default:
                break;
        }
        if (key != TViewKey::Other) {
            mDispRank->setValue(static_cast<int>(
                DisplayNumberAfterKey(static_cast<uint32_t>(mDispRank->value()), key)));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::PositionChanged(int position) {
    if (mMoveBar->value() != position) mMoveBar->setValue(position);
    ScheduleSlice();
}

void TForm1::ScheduleSlice() {
    if (!mShown) return;
    const int wait = mLogic.Run().WaitBeforeSlice();
    if (wait < 0)
        mSliceTimer->stop();
    else if (!mSliceTimer->isActive())
        mSliceTimer->start(wait);
}

void TForm1::SliceTimer() {
    // A driver that failed is paused; its error is shown. The progress lines of
    // the slice go into the memo in one insertion at its end.
    const bool ran = RunOrShowError([this] {
        TQtMemo::THold hold(*mMemoSink);
        mLogic.Run().RunSlice();
    });
    if (!ran) mLogic.Run().SetPosition(0);
    ScheduleSlice();
}
