#include "tapclock/window/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>
#include <optional>

#include "corelib/channels.h"
#include "formlib/canvas.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/key_router.h"
#include "formlib/qt/sjis.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_help.h"

namespace {

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

QString CaptionText(const AnsiString& caption) {
    const QString text = ToQString(caption);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&&" is "&"; "&x" is "x"
        out += text[i];
    }
    return out;
}

TForm1::TForm1(QWidget* parent, TWindowPrompts* prompts)
    : QMainWindow(parent), mMemo(nullptr), mQtPrompts(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowTitle(QStringLiteral("Tapclock")));
    setFont(FormFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
    const QFont fixed = FormFont(QStringLiteral("FixedSys"), -19);

    auto* client = new QWidget(this);
    client->setFixedSize(262, 185);
    setCentralWidget(client);
    mLabel1 = Place(new QLabel(client), "Label1", 8, 8, 250, 22);
    mLabel4 = Place(new QLabel(client), "Label4", 8, 32, 250, 22);
    mLabel3 = Place(new QLabel(client), "Label3", 8, 56, 140, 22);
    mLabel2 = Place(new QLabel(client), "Label2", 152, 56, 60, 22);
    mEdit2 = Place(new QLineEdit(client), "Edit2", 216, 48, 33, 27);
    mEdit1 = Place(new TTypingBox(client), "Edit1", 8, 80, 129, 27);
    mAutoSaveBox = Place(new QCheckBox(tr("&AutoSave"), client), "AutoSaveBox", 160, 88, 97, 17);
    mMemo1 = Place(new QPlainTextEdit(client), "Memo1", 8, 112, 241, 65);
    for (QWidget* w : {static_cast<QWidget*>(mLabel1), static_cast<QWidget*>(mLabel2),
                       static_cast<QWidget*>(mLabel3), static_cast<QWidget*>(mLabel4),
                       static_cast<QWidget*>(mEdit1), static_cast<QWidget*>(mEdit2)})
        w->setFont(fixed);
    mMemo1->setReadOnly(true);
    // What the drill measured and the keys to type are content, not captions.
    for (QWidget* w : {static_cast<QWidget*>(mLabel2), static_cast<QWidget*>(mLabel3),
                       static_cast<QWidget*>(mLabel4)})
        w->setProperty("content", true);
    mMemo = TQtMemo(mMemo1);
    mLabel1->setText(tr("Space で開始"));
    setFocusProxy(mEdit1);

    mSession = std::make_unique<CTapclockSession>(*this, prompts ? *prompts : mQtPrompts);
    CDrill& drill = mSession->Drill();

    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    auto run = [](auto action) { return [action] { RunOrShowError(action); }; };
    connect(AddItem(file, "New1", tr("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, run([this] {
                mSession->NewCommand();
                UpdateProgress();
            }));
    connect(AddItem(file, "Open1", tr("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, run([this] {
                mSession->OpenCommand();
                UpdateProgress();
            }));
    connect(AddItem(file, "Save1", tr("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, run([this] { mSession->SaveCommand(); }));
    connect(AddItem(file, "SaveAs1", tr("名前をつけて保存(&A)..."),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, run([this] { mSession->SaveAsCommand(); }));
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    connect(AddItem(file, "Start1", tr("開始(&R)"), QKeySequence(Qt::Key_Space)),
            &QAction::triggered, this, run([&drill] { drill.Start(); }));
    connect(AddItem(file, "Esc1", tr("中止(&E)"), QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, run([&drill] { drill.Esc(); }));
    connect(AddItem(file, "Test1", tr("test"), QKeySequence(Qt::Key_F2)), &QAction::triggered, this,
            run([this] { mSession->Test(); }));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    // Exit closes the window, which asks about unsaved samples first.
    connect(AddItem(file, "Exit1", tr("終了(&X)"), QKeySequence()), &QAction::triggered, this,
            [this] { close(); });
    AddHelpMenu(this, QStringLiteral("Tapclock"),
                tr("Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に"
                   "書きます。Space で開始、Esc で中止。\n作業フォルダ: %1")
                    .arg(QDir::toNativeSeparators(QDir::currentPath())));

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
    mMissTimer.setSingleShot(true);
    mMissTimer.setInterval(250);
    connect(&mMissTimer, &QTimer::timeout, this, [this] { mEdit1->setStyleSheet(QString()); });

    connect(mEdit1, &TTypingBox::Keystroke, this,
            [this, &drill](const QString& text, quint64 timestamp) {
                RunOrShowError([&] {
                    std::optional<uint32_t> pressed;
                    if (timestamp != 0) pressed = static_cast<uint32_t>(timestamp);
                    drill.Keystroke(str(QStringToSjis(text)), pressed);
                });
                UpdateProgress();
            });
    mDisplayTimer.setInterval(33);
    connect(&mDisplayTimer, &QTimer::timeout, this, [&drill] { drill.Tick(); });
}

TForm1::~TForm1() { mMemoBinding.reset(); }

QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The window's shortcuts, also while the menu bar is hidden or closed.
    addAction(action);
    return action;
}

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
    bool mayClose = false;
    RunOrShowError([&] { mayClose = mSession->MayDropUnsaved(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    mDisplayTimer.stop();
    e->accept();
}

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
    mLabel2->setText(text == CDrill::StopMark() ? tr("中止") : CaptionText(text));
}

void TForm1::ResetTypingBox() {
    mEdit1->clear();  // clear() does not emit textEdited: not a keystroke
    mEdit1->setFocus();
}

void TForm1::StartDisplayTimer() { mDisplayTimer.start(); }
void TForm1::StopDisplayTimer() { mDisplayTimer.stop(); }
str TForm1::FixedPair() const { return str(QStringToSjis(mEdit2->text())); }
bool TForm1::AutoSaveChecked() const { return mAutoSaveBox->isChecked(); }

void TForm1::ShowMiss() {
    // The box flashes red for a moment, with the bell.
    mEdit1->setStyleSheet(QStringLiteral("QLineEdit { background: #ff8080; }"));
    mMissTimer.start();
    QApplication::beep();
}

void TForm1::UpdateProgress() {
    RunOrShowError([this] {
        const QString line = ProgressLine(mSession->Progress());
        mProgress->setText(line);
        mProgress->setToolTip(line);
    });
    FitProgressHeight();
}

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
