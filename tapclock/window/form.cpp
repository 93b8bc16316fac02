#include "tapclock/window/form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

#include "corelib/channels.h"
#include "formlib/canvas.h"
#include "formlib/qt/error_box.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/sjis.h"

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

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), mMemo(nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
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
    mAutoSaveBox =
        Place(new QCheckBox(QStringLiteral("&AutoSave"), client), "AutoSaveBox", 160, 88, 97, 17);
    mMemo1 = Place(new QPlainTextEdit(client), "Memo1", 8, 112, 241, 65);
    for (QWidget* w : {static_cast<QWidget*>(mLabel1), static_cast<QWidget*>(mLabel2),
                       static_cast<QWidget*>(mLabel3), static_cast<QWidget*>(mLabel4),
                       static_cast<QWidget*>(mEdit1), static_cast<QWidget*>(mEdit2)})
        w->setFont(fixed);
    mMemo1->setReadOnly(true);
    mMemo = TQtMemo(mMemo1);
    mLabel1->setText(QStringLiteral("Space で開始"));
    setFocusProxy(mEdit1);

    mSession = std::make_unique<CTapclockSession>(*this);
    mSession->SetErrorHandler([](const std::exception& e) { ShowErrorBox(e); });
    CDrill& drill = mSession->Drill();

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    auto run = [](auto action) { return [action] { RunOrShowError(action); }; };
    connect(
        AddItem(file, "New1", QStringLiteral("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, run([this] {
            if (MayDropUnsaved()) mSession->New();
        }));
    connect(
        AddItem(file, "Open1", QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, run([this] {
            if (MayDropUnsaved()) mSession->Open();
        }));
    connect(AddItem(file, "Save1", QStringLiteral("上書き保存(&S)"),
                    QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, run([this] { mSession->Save(); }));
    AddItem(file, "SaveAs1", QStringLiteral("名前をつけて保存(&A)..."), QKeySequence());
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    connect(AddItem(file, "Start1", QStringLiteral("開始(&R)"), QKeySequence(Qt::Key_Space)),
            &QAction::triggered, this, run([&drill] { drill.Start(); }));
    connect(AddItem(file, "Esc1", QStringLiteral("中止(&E)"), QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, run([&drill] { drill.Esc(); }));
    connect(AddItem(file, "Test1", QStringLiteral("test"), QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, run([this] { mSession->Test(); }));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    AddItem(file, "Exit1", QStringLiteral("終了(&X)"), QKeySequence());

    connect(mEdit1, &TTypingBox::Keystroke, this,
            [this, &drill](const QString& text, quint64 timestamp) {
                RunOrShowError([&] {
                    std::optional<uint32_t> pressed;
                    if (timestamp != 0) pressed = static_cast<uint32_t>(timestamp);
                    drill.Keystroke(str(QStringToSjis(text)), pressed);
                });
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
    mEdit1->setFocus();
}

bool TForm1::MayDropUnsaved() {
    const uint64_t unsaved = mSession->Unsaved();
    if (unsaved == 0) return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("%1 measured samples are not saved in save.log.").arg(unsaved),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedBox"));
    box.setInformativeText(QStringLiteral("Save them before they are dropped?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return mSession->Save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void TForm1::closeEvent(QCloseEvent* e) {
    bool mayClose = false;
    RunOrShowError([&] { mayClose = MayDropUnsaved(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    mDisplayTimer.stop();
    e->accept();
}

void TForm1::ShowInstruction(const str& text) { mLabel1->setText(CaptionText(text)); }
void TForm1::ShowMeasurement(const str& text) { mLabel4->setText(CaptionText(text)); }
void TForm1::ShowTarget(const str& text) { mLabel3->setText(CaptionText(text)); }
void TForm1::ShowElapsed(const str& text) { mLabel2->setText(CaptionText(text)); }

void TForm1::ResetTypingBox() {
    mEdit1->clear();  // clear() does not emit textEdited: not a keystroke
    mEdit1->setFocus();
}

void TForm1::StartDisplayTimer() { mDisplayTimer.start(); }
void TForm1::StopDisplayTimer() { mDisplayTimer.stop(); }
str TForm1::FixedPair() const { return str(QStringToSjis(mEdit2->text())); }
bool TForm1::AutoSaveChecked() const { return mAutoSaveBox->isChecked(); }
