/*
 * Qt main window for the key-pair timing drill. It lays out the labels, the typing box, the pair
 * box, the AutoSave check and a read-only memo in a grid, and builds the File, Drill and Help
 * menus. It owns a CTapclockSession and passes the window itself as the session's view, so the
 * session's Show*, timer and option calls land on the methods below. Keystrokes from the typing
 * box go to the drill, and after each one the status bar is rebuilt from the session's progress,
 * plan phase and any automatic-save problem. The session's Show runs once, on the first showEvent.
 * Closing the window first asks the session whether unsaved samples may be dropped.
 */
#include "tapclock/window/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <optional>

#include "corelib/channels.h"
#include "formlib/canvas.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/key_router.h"
#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/sjis.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_help.h"
#include "formlib/qt/window_keys.h"

namespace {

// Names a new control and makes its designed size its least size, then returns the same pointer so
// that creating, naming and sizing fit one expression.
template <class W>
W* Sized(W* widget, const char* name, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMinimumSize(width, height);
    return widget;
}

}  // namespace

// Strips mnemonic markers. For example "S&ave && go&" becomes "Save & go&": "&a" gives "a", "&&"
// gives "&", and a lone "&" at the end is kept because no character follows it.
QString CaptionText(const AnsiString& caption) {
    const QString text = ToQString(caption);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&&" is "&"; "&x" is "x"
        out += text[i];
    }
    return out;
}

// With no prompts given, the session answers through mQtPrompts, this window's own dialogs. mMemo
// starts empty and is bound to the memo box only once that box exists.
TForm1::TForm1(QWidget* parent, TWindowPrompts* prompts)
    : QMainWindow(parent), mMemo(nullptr), mQtPrompts(this) {
    // What the session writes into the memo, in the window's language.
    mShownTexts.Add(
        "TapclockMemo",
        {
            QT_TRANSLATE_NOOP("TapclockMemo", "cannot read %1 in %2: %3 (no keys to drill)"),
            QT_TRANSLATE_NOOP("TapclockMemo",
                              "cannot read %1 in %2: %3 (starting from an unmeasured table)"),
            QT_TRANSLATE_NOOP("TapclockMemo",
                              "%1 in %2 is not a key-time file (line %3); it is left as it is, "
                              "starting from an unmeasured table"),
            QT_TRANSLATE_NOOP("TapclockMemo", "save"),
        });
    // The shared texts join this window's texts, and the set is installed for lookups. The
    // destructor uninstalls it, since mShownTexts dies with the window.
    AddSharedShownTexts(mShownTexts);
    InstallShownTexts(&mShownTexts);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowTitle(QStringLiteral("Tapclock")));
    setFont(FormFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
    const QFont fixed = FormFont(QStringLiteral("FixedSys"), -19);

    // The form's controls at their designed sizes as the least, in a grid that
    // follows the window: the lines and the memo take the width, the memo
    // the height.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    mLabel1 = Sized(new QLabel(client), "Label1", 250, 22);
    mLabel4 = Sized(new QLabel(client), "Label4", 250, 22);
    mLabel3 = Sized(new QLabel(client), "Label3", 140, 22);
    mLabel2 = Sized(new QLabel(client), "Label2", 60, 22);
    mEdit2 = Sized(new QLineEdit(client), "Edit2", 33, 27);
    // A minimum width of 0 lets the grid shrink the caption. The buddy makes Alt+P move focus to
    // the pair box.
    auto* pairLabel = Sized(new QLabel(tr("組(&P)"), client), "PairLabel", 0, 22);
    pairLabel->setBuddy(mEdit2);
    mEdit1 = Sized(new TTypingBox(client), "Edit1", 129, 27);
    mAutoSaveBox = Sized(new QCheckBox(tr("&AutoSave"), client), "AutoSaveBox", 97, 17);
    mMemo1 = Sized(new QPlainTextEdit(client), "Memo1", 241, 65);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(4);
    grid->addWidget(mLabel1, 0, 0, 1, 4);
    grid->addWidget(mLabel4, 1, 0, 1, 4);
    grid->addWidget(mLabel3, 2, 0);
    grid->addWidget(mLabel2, 2, 1);
    grid->addWidget(pairLabel, 2, 2, Qt::AlignRight);
    grid->addWidget(mEdit2, 2, 3);
    grid->addWidget(mEdit1, 3, 0, 1, 2);
    grid->addWidget(mAutoSaveBox, 3, 2, 1, 2);
    grid->addWidget(mMemo1, 4, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    mEdit1->setToolTip(tr("ここで組を打ちます (Space で次のドリル、Esc で中止)"));
    mEdit2->setToolTip(tr("この組だけを繰り返しドリルします (2 キー。空ならいつもの順)"));
    mAutoSaveBox->setToolTip(tr("5 回のドリルごとに save.log に保存します"));
    mMemo1->setToolTip(tr("読んだファイルと保存したファイル"));
    for (QWidget* w : {static_cast<QWidget*>(mLabel1), static_cast<QWidget*>(mLabel2),
                       static_cast<QWidget*>(mLabel3), static_cast<QWidget*>(mLabel4),
                       static_cast<QWidget*>(mEdit1), static_cast<QWidget*>(mEdit2)})
        w->setFont(fixed);
    mMemo1->setReadOnly(true);
    // What the drill measured and the keys to type are content, not captions.
    for (QWidget* w : {static_cast<QWidget*>(mLabel2), static_cast<QWidget*>(mLabel3),
                       static_cast<QWidget*>(mLabel4)})
        w->setProperty("content", true);
    // The memo wrapper is only created here. It starts receiving the session's messages once
    // showEvent emplaces the binding.
    mMemo = TQtMemo(mMemo1);
    mLabel1->setText(tr("Space で開始"));
    setFocusProxy(mEdit1);

    // The session is created after every widget because the view calls it makes write into those
    // widgets. The drill reference captured by the lambdas below stays valid as long as mSession,
    // which the window owns.
    mSession = std::make_unique<CTapclockSession>(*this, prompts ? *prompts : mQtPrompts);
    CDrill& drill = mSession->Drill();

    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    // Wraps a command into a slot that runs it under RunOrShowError, so each menu command gets the
    // same error handling.
    auto run = [](auto action) { return [action] { RunOrShowError(action); }; };
    // New and Open can replace the table, so the status is rebuilt after them. Save and Save As
    // leave the status to the plan timer.
    connect(AddSharedCommand(file, TSharedCommand::New), &QAction::triggered, this, run([this] {
                mSession->NewCommand();
                UpdateProgress();
            }));
    connect(AddSharedCommand(file, TSharedCommand::Open), &QAction::triggered, this, run([this] {
                mSession->OpenCommand();
                UpdateProgress();
            }));
    connect(AddSharedCommand(file, TSharedCommand::Save), &QAction::triggered, this,
            run([this] { mSession->SaveCommand(); }));
    connect(AddSharedCommand(file, TSharedCommand::SaveAs), &QAction::triggered, this,
            run([this] { mSession->SaveAsCommand(); }));
    // Recent paths become local 8-bit bytes through encodeName. mOnFileUsed turns them back
    // through decodeName, so a path the session reports reappears in the list the same way.
    AddRecentFilesMenu(file, mRecent, [this](const QString& path) {
        RunOrShowError(
            [&] { mSession->OpenFileCommand(str(QFile::encodeName(path).toStdString())); });
        UpdateProgress();
    });
    mSession->mOnFileUsed = [this](const str& path) {
        mRecent.Add(QFile::decodeName(QByteArray(path.c_str())));
    };
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    // Added through AddItem, Space and Esc also act as shortcuts of the window itself.
    connect(AddItem(file, "Start1", tr("開始(&R)"), QKeySequence(Qt::Key_Space)),
            &QAction::triggered, this, run([&drill] { drill.Start(); }));
    connect(AddItem(file, "Esc1", tr("中止(&E)"), QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, run([&drill] { drill.Esc(); }));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    // Close and Exit close the window, which asks about unsaved samples first.
    for (TSharedCommand c : {TSharedCommand::Close, TSharedCommand::Quit})
        connect(AddSharedCommand(file, c), &QAction::triggered, this, [this] { close(); });
    // The order of the drills: the plan for the workspace, or on request the
    // pairs with the fewest samples first.
    QMenu* order = menuBar()->addMenu(tr("ドリル(&D)"));
    order->setObjectName(QStringLiteral("Drill1"));
    mFewestFirst = order->addAction(tr("サンプルの少ない順(&W)"));
    mFewestFirst->setObjectName(QStringLiteral("FewestFirst1"));
    mFewestFirst->setCheckable(true);
    // toggled also fires when SetFewestFirst checks the item from code, so the session follows the
    // check either way. Setting the state it already has emits nothing.
    connect(mFewestFirst, &QAction::toggled, this, [this](bool on) {
        RunOrShowError([&] { mSession->SetFewestFirst(on); });
        UpdateProgress();
    });
    QMenu* help =
        AddHelpMenu(this, QStringLiteral("Tapclock"),
                    tr("Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に"
                       "書きます。Space で開始、Esc で中止。\n作業フォルダ: %1")
                        .arg(QDir::toNativeSeparators(QDir::currentPath())));
    // The arithmetic self-test, its result shown.
    QAction* test = help->addAction(tr("自己テスト(&T)"));
    test->setObjectName(QStringLiteral("Test1"));
    connect(test, &QAction::triggered, this, [this] {
        QMessageBox box(QMessageBox::Information, tr("自己テスト"),
                        ToQString(AnsiString(mSession->Test())), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("SelfTestBox"));
        box.exec();
    });

    // Space starts a drill from either box (a pair is two keys, never a
    // space); the boxes type everything else.
    auto* router = new TKeyRouter(this);
    router->Mark(mEdit1, TKeyFocus::NoSpaceBox);
    router->Mark(mEdit2, TKeyFocus::NoSpaceBox);

    mProgress = new QLabel(this);
    mProgress->setObjectName(QStringLiteral("ProgressLabel"));
    mProgress->setWordWrap(true);
    statusBar()->addWidget(mProgress, 1);
    statusBar()->setSizeGripEnabled(false);
    // A single-shot timer of 250 ms clears the red miss colour. Each ShowMiss restarts it, so
    // misses in quick succession keep the box red until 250 ms after the last one.
    mMissTimer.setSingleShot(true);
    mMissTimer.setInterval(250);
    connect(&mMissTimer, &QTimer::timeout, this, [this] { mEdit1->setStyleSheet(QString()); });

    connect(mEdit1, &TTypingBox::Keystroke, this,
            [this, &drill](const QString& text, quint64 timestamp) {
                RunOrShowError([&] {
                    // A timestamp of 0 passes no press time to the drill. Any other value is cast
                    // to 32 bits, keeping only the low part.
                    std::optional<uint32_t> pressed;
                    if (timestamp != 0) pressed = static_cast<uint32_t>(timestamp);
                    drill.Keystroke(str(QStringToSjis(text)), pressed);
                });
                // The status is rebuilt after every keystroke, including one whose handling raised
                // an error.
                UpdateProgress();
            });
    // While a drill runs, it is ticked about thirty times a second. The drill itself starts and
    // stops this timer through StartDisplayTimer and StopDisplayTimer.
    mDisplayTimer.setInterval(33);
    connect(&mDisplayTimer, &QTimer::timeout, this, [&drill] { drill.Tick(); });
    mPlanTimer.setInterval(500);
    // Polls every half second from construction, but does nothing before the first show. The label
    // is rewritten only when its text changed, so a plan finished in the background shows up
    // within 500 ms.
    connect(&mPlanTimer, &QTimer::timeout, this, [this] {
        if (mShown && mProgress->text() != StatusText()) UpdateProgress();
    });
    mPlanTimer.start();
}

void TForm1::SetFewestFirst(bool on) { mFewestFirst->setChecked(on); }

void TForm1::SaveOptions(QSettings& settings) const {
    settings.setValue(QStringLiteral("options/autoSave"), mAutoSaveBox->isChecked());
}

// When the setting is absent, AutoSave stays off.
void TForm1::RestoreOptions(const QSettings& settings) {
    mAutoSaveBox->setChecked(settings.value(QStringLiteral("options/autoSave"), false).toBool());
}

// Builds the progress line and the plan line. An automatic-save problem is put in front as its own
// line, with its newlines turned into spaces so that it stays a single line.
QString TForm1::StatusText() {
    QString text = ProgressLine(mSession->Progress()) + QLatin1Char('\n') +
                   PlanLine(mSession->PlanPhase(), mSession->PlanState());
    // The error box said it once; the status keeps saying it.
    if (const TUiText& problem = mSession->AutoSaveProblem(); !problem.empty())
        text = tr("AutoSave で保存できません: %1")
                   .arg(WindowText(problem).replace(QLatin1Char('\n'), QLatin1Char(' '))) +
               QLatin1Char('\n') + text;
    return text;
}

// The memo binding is released first, so nothing is written to the memo while the window's members
// are destroyed.
TForm1::~TForm1() {
    mMemoBinding.reset();
    InstallShownTexts(nullptr);
}

QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The window's shortcuts, also while the menu bar is hidden or closed.
    addAction(action);
    return action;
}

// Later show events, for example after a minimise, only pass through. The binding is emplaced
// before Show so that its messages about missing or refused files reach the memo box.
void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (mShown) return;
    mShown = true;
    mMemoBinding.emplace(&mMemo);
    RunOrShowError([this] { mSession->Show(); });
    UpdateProgress();
    mEdit1->setFocus();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // If MayDropUnsaved raises an error, mayClose stays false and the window stays open.
    bool mayClose = false;
    RunOrShowError([&] { mayClose = mSession->MayDropUnsaved(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    mDisplayTimer.stop();
    e->accept();
}

// The drill's texts arrive with doubled ampersands, so they are compared in that form. The pair
// wording is used only when the current pair is two bytes and also converts to two characters; a
// pair of multi-byte keys falls through to the plain caption.
void TForm1::ShowInstruction(const str& text) {
    // The drill's words in the window's language; the keys are shown as they are.
    const CDrill& drill = mSession->Drill();
    const QString current = ToQString(AnsiString(drill.Current()));
    const QString next = ToQString(AnsiString(drill.Next()));
    if (text == DoubleAmpersands(CDrill::IdleInstruction()))
        mLabel1->setText(tr("ドリルするキーの組がありません"));
    else if (drill.Current().size() == 2 && current.size() == 2 &&
             text == DoubleAmpersands(CDrill::Instruction(drill.Current(), drill.Next())))
        mLabel1->setText(
            next.size() == 2
                ? tr(" %1 %2 を連打 (次 %3 %4 )").arg(current[0], current[1], next[0], next[1])
                : tr(" %1 %2 を連打").arg(current[0], current[1]));
    else
        mLabel1->setText(CaptionText(text));
}
void TForm1::ShowMeasurement(const str& text) { mLabel4->setText(CaptionText(text)); }
void TForm1::ShowTarget(const str& text) { mLabel3->setText(CaptionText(text)); }
void TForm1::ShowElapsed(const str& text) {
    // The drill's stop mark is shown as the translated word for "stopped"; any other elapsed text
    // is shown as a caption.
    mLabel2->setText(text == CDrill::StopMark() ? tr("中止") : CaptionText(text));
}

void TForm1::ResetTypingBox() {
    mEdit1->clear();  // clear() does not emit textEdited: not a keystroke
    mEdit1->setFocus();
}

void TForm1::StartDisplayTimer() { mDisplayTimer.start(); }
void TForm1::StopDisplayTimer() { mDisplayTimer.stop(); }
// The pair box text is converted to the drill's byte strings. An empty box means the usual order.
str TForm1::FixedPair() const { return str(QStringToSjis(mEdit2->text())); }
bool TForm1::AutoSaveChecked() const { return mAutoSaveBox->isChecked(); }

void TForm1::ShowMiss() {
    // The box flashes red for a moment, with the bell.
    mEdit1->setStyleSheet(QStringLiteral("QLineEdit { background: #ff8080; }"));
    mMissTimer.start();
    QApplication::beep();
}

// FitProgressHeight runs even when building the status text raised an error.
void TForm1::UpdateProgress() {
    RunOrShowError([this] {
        const QString line = StatusText();
        mProgress->setText(line);
        mProgress->setToolTip(line);
    });
    FitProgressHeight();
}

// Before the label has been laid out, its width is 0, so the status bar's width is used instead.
// The max with 0 turns heightForWidth's -1, meaning no such height, into no minimum.
void TForm1::FitProgressHeight() {
    // The status bar lays its widgets out by their height hints alone; a
    // wrapped label needs the height of its lines at the width it gets.
    const int width = mProgress->width() > 0 ? mProgress->width() : statusBar()->width();
    mProgress->setMinimumHeight(std::max(0, mProgress->heightForWidth(width)));
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FitProgressHeight();
}

QString ProgressLine(const TProgress& p) {
    QString left;
    if (p.minutesLeft < 0)
        left = TForm1::tr("?");
    else if (p.measured >= p.pairs)
        left = TForm1::tr("nothing");
    else if (p.minutesLeft < 1)
        left = TForm1::tr("under a minute");
    else if (p.minutesLeft < 120)
        left = TForm1::tr("%1 min").arg(p.minutesLeft);
    else
        left = TForm1::tr("%1 h").arg(static_cast<double>(p.minutesLeft) / 60.0, 0, 'f', 1);
    return TForm1::tr("pairs measured %1 of %2, samples %3, about %4 left at your pace")
        .arg(p.measured)
        .arg(p.pairs)
        .arg(p.samples)
        .arg(left);
}

// Known shows the score's spread with one decimal and the possible improvement with two decimals.
// Any value outside the five phases gives an empty line.
QString PlanLine(CTapclockSession::TPlanPhase phase, const TPlanState& state) {
    using P = CTapclockSession::TPlanPhase;
    switch (phase) {
        case P::FewestFirst:
            return TForm1::tr("order: the fewest samples first (Drill menu)");
        case P::NoWorkspace:
            return TForm1::tr(
                "order: the fewest samples first (no Evolay.ini with its texts here to plan for)");
        case P::Planning:
            return TForm1::tr("order: planning the drills that decide the layout...");
        case P::Known:
            return TForm1::tr(
                       "the best layout's score is known to ±%1 %; more drilling may still "
                       "find a layout %2 % better")
                .arg(state.scoreSdPercent, 0, 'f', 1)
                .arg(state.expectedLossPercent, 0, 'f', 2);
        case P::Enough:
            return TForm1::tr(
                       "enough: more drilling would no longer change the layout (its score is "
                       "known to ±%1 %); the fewest samples come first now")
                .arg(state.scoreSdPercent, 0, 'f', 1);
    }
    return QString();
}
