/*
 * Builds the Qt practice window: an SVG keyboard picture, a chart of speed and accuracy per
 * session, a focusable label that turns key presses into signals, and the main form. The form
 * wires menus, the typing label and a timer to the dojo logic. Every user action goes to mLogic
 * and then to Refresh, which rebuilds a whole view from mDojo and the next-drills state and pushes
 * it into each widget. The next drills are planned off the window's thread and polled every 200 ms
 * until a plan arrives.
 */
#include "kanadojo/window/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <ctime>

#include "formlib/clock.h"
#include "formlib/qt/fonts.h"
#include "formlib/qt/sjis.h"
#include "formlib/qt/start_size.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_help.h"
#include "formlib/qt/window_keys.h"
#include "kanadojo/dojo_view.h"
#include "kanatype/layout_picture.h"

namespace {

QString Utf8(const str& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Whole numbers only; for example, 123.6 is shown as 124.
QString Rate(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// The renderer is a Qt child of the view and is deleted with it.
TKeyboardView::TKeyboardView(QWidget* parent) : QWidget(parent), mRenderer(new QSvgRenderer(this)) {
    // Half the drawn size at the least, so that the window fits a small screen.
    setMinimumSize(KEYBOARD_WIDTH / 2, KEYBOARD_HEIGHT / 2);
}

void TKeyboardView::SetSvg(const str& svg) {
    mRenderer->load(QByteArray(svg.data(), qsizetype(svg.size())));
    update();
}

void TKeyboardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Scales the drawing's fixed size to fit the widget while keeping its proportions, then
    // centres it, so any spare width or height is split evenly on both sides.
    QSizeF size(KEYBOARD_WIDTH, KEYBOARD_HEIGHT);
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QPointF corner((width() - size.width()) / 2, (height() - size.height()) / 2);
    mRenderer->render(&p, QRectF(corner, size));
}

TProgressChart::TProgressChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(120); }

void TProgressChart::SetSessions(std::vector<CFigures> sessions) {
    mSessions = std::move(sessions);
    update();
}

std::vector<TChartTitle> TProgressChart::Titles(const QFontMetrics& metrics, int width) {
    // The accuracy's name whole at the right; the speed's name left of it,
    // cut short with an ellipsis when the chart is too narrow for both.
    const QString speed = tr("かな/分 (セッションごと)");
    const QString accuracy = tr("正確さ");
    const int gap = 8;
    // The accuracy title is capped at the width less 8, keeping a 4-pixel margin on each side;
    // std::max keeps the cap from going negative on a very narrow chart.
    const int accuracyWidth = std::min(metrics.horizontalAdvance(accuracy), std::max(0, width - 8));
    const QRect right(width - 4 - accuracyWidth, 0, accuracyWidth, metrics.height());
    // The speed title gets the space between a 4-pixel margin and the gap before the accuracy
    // title, never a negative width, and elidedText shortens it to fit.
    const QRect left(4, 0, std::max(0, right.left() - gap - 4), metrics.height());
    return {{left, metrics.elidedText(speed, Qt::ElideRight, left.width())},
            {right, metrics.elidedText(accuracy, Qt::ElideRight, right.width())}};
}

void TProgressChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Below the titles, with room for the axes' labels beside and at the
    // bottom, so that no two labels meet.
    const double h = p.fontMetrics().height();
    // The 44 pixels on each side hold the 40-pixel labels drawn at x 0 and at area.right() + 4,
    // and the top leaves 1.5 font heights for the titles.
    const QRectF area = QRectF(rect()).adjusted(44, 1.5 * h + 4, -44, -h / 2 - 4);
    p.setPen(QColor(0x8a, 0x8a, 0x8a));
    p.drawRect(area);
    // The speed axis runs to at least 60, or to 10 % above the fastest session, so the highest
    // point stays below the frame's top.
    double top = 60;
    for (const CFigures& f : mSessions) top = std::max(top, f.KanaPerMinute() * 1.1);
    const auto label = [&](double x, double y, Qt::Alignment side, const QString& text) {
        p.drawText(QRectF(x, y - h / 2, 40, h), side | Qt::AlignVCenter, text);
    };
    label(0, area.top(), Qt::AlignRight, Rate(top));
    label(0, area.bottom(), Qt::AlignRight, QStringLiteral("0"));
    label(area.right() + 4, area.top(), Qt::AlignLeft, QStringLiteral("100 %"));
    label(area.right() + 4, area.bottom(), Qt::AlignLeft, QStringLiteral("50 %"));
    const std::vector<TChartTitle> titles = Titles(p.fontMetrics(), width());
    p.setPen(QColor(0x1f, 0x57, 0xc3));
    p.drawText(titles[0].rect, Qt::AlignLeft, titles[0].text);
    p.setPen(QColor(0x2e, 0x7d, 0x32));
    p.drawText(titles[1].rect, Qt::AlignRight, titles[1].text);
    if (mSessions.empty()) return;
    // With one session the step is 0 and its point sits at the left edge; n sessions are spread
    // over n - 1 intervals.
    const double step = mSessions.size() > 1 ? area.width() / double(mSessions.size() - 1) : 0;
    QPainterPath speed, accuracy;
    for (size_t i = 0; i < mSessions.size(); ++i) {
        const double x = area.left() + step * double(i);
        const double ys = area.bottom() - area.height() * mSessions[i].KanaPerMinute() / top;
        // Accuracy uses a 50 % to 100 % scale, and lower values are pinned to the bottom; for
        // example, 0.75 falls halfway up.
        const double acc = std::clamp(mSessions[i].Accuracy(), 0.5, 1.0);
        const double ya = area.bottom() - area.height() * (acc - 0.5) / 0.5;
        i == 0 ? speed.moveTo(x, ys) : speed.lineTo(x, ys);
        i == 0 ? accuracy.moveTo(x, ya) : accuracy.lineTo(x, ya);
        p.setPen(QColor(0x1f, 0x57, 0xc3));
        p.drawEllipse(QPointF(x, ys), 2.5, 2.5);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x57, 0xc3), 2));
    p.drawPath(speed);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.5, Qt::DashLine));
    p.drawPath(accuracy);
}

TTypingArea::TTypingArea(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void TTypingArea::keyPressEvent(QKeyEvent* e) {
    // Presses with Control, Alt or Meta get the label's default handling and are never typed.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QLabel::keyPressEvent(e);
        return;
    }
    // Space and Enter move on to the next line instead of typing, so they never reach the logic as
    // keys.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit Advance();
        return;
    }
    const QString text = e->text();
    // Only a single printable ASCII character is passed on, with the event's time stamp; anything
    // else, such as composed text, gets the default handling.
    if (text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7F) {
        emit Key(static_cast<char>(text[0].unicode()), e->timestamp());
        return;
    }
    QLabel::keyPressEvent(e);
}

TDojoForm::TDojoForm(CDojo& dojo, TWindowPrompts* prompts, std::unique_ptr<CNextDrills> next,
                     QWidget* parent)
    : QMainWindow(parent),
      mDojo(dojo),
      mQtPrompts(this),
      mLogic(dojo, prompts ? *prompts : mQtPrompts),
      mNext(next ? std::move(next) : std::make_unique<CNextDrills>()),
      mPlanTimer(new QTimer(this)),
      mMemo(nullptr) {
    // The memo's lines in the window's language.
    mShownTexts.Add("ShownText", {
                                     QT_TRANSLATE_NOOP("ShownText",
                                                       "cannot read %1: it is left as it is and "
                                                       "this session is not kept"),
                                     QT_TRANSLATE_NOOP("ShownText",
                                                       "cannot read %1: it is left as it is and "
                                                       "no key times are kept"),
                                 });
    // The table is installed for the window's life and removed again in the destructor.
    AddSharedShownTexts(mShownTexts);
    InstallShownTexts(&mShownTexts);
    setObjectName(QStringLiteral("DojoForm"));
    setFont(FormFont(QStringLiteral("ＭＳ Ｐゴシック"), -13));

    auto* client = new QWidget(this);
    auto* box = new QVBoxLayout(client);
    setCentralWidget(client);
    mModeLabel = new QLabel(client);
    mModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    mModeLabel->setWordWrap(true);
    mModeLabel->setTextFormat(Qt::PlainText);
    mLineLabel = new TTypingArea(client);
    mLineLabel->setObjectName(QStringLiteral("LineLabel"));
    mLineLabel->setProperty("content", true);  // the text to type
    mLineLabel->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -30));
    mLineLabel->setTextFormat(Qt::RichText);
    mLineLabel->setMinimumHeight(48);
    // A long line wraps rather than widening the window beyond the screen.
    mLineLabel->setWordWrap(true);
    mTypedLabel = new QLabel(client);
    mTypedLabel->setObjectName(QStringLiteral("TypedLabel"));
    mTypedLabel->setFont(FormFont(QStringLiteral("ＭＳ ゴシック"), -20));
    mTypedLabel->setTextFormat(Qt::RichText);
    mTypedLabel->setWordWrap(true);
    mKeyboard = new TKeyboardView(client);
    mKeyboard->setObjectName(QStringLiteral("Keyboard"));
    mFiguresLabel = new QLabel(client);
    mFiguresLabel->setObjectName(QStringLiteral("FiguresLabel"));
    mFiguresLabel->setTextFormat(Qt::RichText);
    mChart = new TProgressChart(client);
    mChart->setObjectName(QStringLiteral("Chart"));
    mMemo1 = new QPlainTextEdit(client);
    mMemo1->setObjectName(QStringLiteral("Memo1"));
    mMemo1->setToolTip(tr("読んだファイルと保存したファイル"));
    mMemo1->setReadOnly(true);
    mMemo1->setFocusPolicy(Qt::NoFocus);
    mMemo1->setMaximumHeight(60);
    box->addWidget(mModeLabel);
    box->addWidget(mLineLabel);
    box->addWidget(mTypedLabel);
    box->addWidget(mKeyboard, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(mFiguresLabel, 1);
    lower->addWidget(mChart, 1);
    box->addLayout(lower);
    box->addWidget(mMemo1);
    // Within the screen's free area on a small screen or at a large scale.
    resize(StartSize(QSize(900, 640)));
    // Focus given to the window passes on to the typing label, so keys reach it without a click.
    setFocusProxy(mLineLabel);
    mLineLabel->setFocus();

    // mMemo wraps the memo box and is bound for the window's life; the destructor resets the
    // binding first.
    mMemo = TQtMemo(mMemo1);
    mMemoBinding.emplace(&mMemo);

    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    connect(AddSharedCommand(file, TSharedCommand::Open), &QAction::triggered, this, [this] {
        // Only a successful open redoes the recent files, the title and the view.
        if (mLogic.OpenCommand(std::time(nullptr))) Opened();
    });
    QAction* save = AddSharedCommand(file, TSharedCommand::Save);
    connect(save, &QAction::triggered, this, [this] { mLogic.Save(); });
    AddRecentFilesMenu(file, mRecent, [this](const QString& path) {
        // The path is encoded with the file system's encoding, which Opened reverses with
        // decodeName.
        if (mLogic.OpenRecent(str(QFile::encodeName(path).toStdString()), std::time(nullptr)))
            Opened();
    });
    file->addSeparator();
    // Close and Quit both close this window, so closeEvent decides through MayClose whether the
    // window really closes.
    for (TSharedCommand c : {TSharedCommand::Close, TSharedCommand::Quit})
        connect(AddSharedCommand(file, c), &QAction::triggered, this, &QWidget::close);

    QMenu* mode = menuBar()->addMenu(tr("練習(&P)"));
    mode->setObjectName(QStringLiteral("Practice1"));
    QAction* freeMode = mode->addAction(tr("自由練習 (全文)(&F)"));
    freeMode->setObjectName(QStringLiteral("Free1"));
    freeMode->setShortcut(QKeySequence(Qt::Key_F5));
    QAction* lessons = mode->addAction(tr("レッスン (頻出かな)(&L)"));
    lessons->setObjectName(QStringLiteral("Lesson1"));
    lessons->setShortcut(QKeySequence(Qt::Key_F6));
    AddHelpMenu(this, QStringLiteral("Kanadojo"),
                tr("Kanadojo: 配列を自分のテキストで練習します。キーの組の時間は作業フォルダの "
                   "practice.log に、練習の記録は practice-sessions.txt に書きます。\n"
                   "作業フォルダ: %1")
                    .arg(QDir::toNativeSeparators(QDir::currentPath())));
    // The actions are also added to the window, so their shortcuts act on it.
    for (QAction* a : {freeMode, lessons}) addAction(a);
    connect(freeMode, &QAction::triggered, this, [this] {
        mLogic.SetMode(TPracticeMode::Free);
        Refresh();
    });
    connect(lessons, &QAction::triggered, this, [this] {
        mLogic.SetMode(TPracticeMode::Lesson);
        Refresh();
    });

    connect(mLineLabel, &TTypingArea::Key, this, &TDojoForm::Key);
    connect(mLineLabel, &TTypingArea::Advance, this, [this] {
        mLogic.Advance();
        Refresh();
    });

    // The dojo starts with the current time before the first Opened, which reads its paths for the
    // title and the recent files.
    mDojo.Start(std::time(nullptr));
    Opened();
    // The next drill's plan, made off the window's thread: polled until done.
    connect(mPlanTimer, &QTimer::timeout, this, [this] {
        // Poll is true only once, when a started plan has finished or failed; the timer then stops
        // and the view shows the result.
        if (!mNext->Poll()) return;
        mPlanTimer->stop();
        Refresh();
    });
    // Start reads the workspace on this thread, before the timer begins polling.
    mNext->Start();
    mPlanTimer->start(200);
}

void TDojoForm::Opened() {
    // Both the layout file and the text file go to the recent files.
    for (const str& path : {mDojo.LayoutPath(), mDojo.TextPath()})
        mRecent.Add(QFile::decodeName(QByteArray(path.c_str())));
    setWindowTitle(
        WindowTitle(QStringLiteral("Kanadojo"),
                    QFileInfo(QFile::decodeName(mDojo.LayoutPath().c_str())).fileName() +
                        QStringLiteral(" + ") +
                        QFileInfo(QFile::decodeName(mDojo.TextPath().c_str())).fileName()));
    Refresh();
}

void TDojoForm::RestoreOptions(QSettings& settings) {
    // Only the stored word lesson changes the mode; any other value, or none, leaves the mode as
    // it is.
    if (settings.value(QStringLiteral("practice/mode")).toString() == QStringLiteral("lesson")) {
        mLogic.SetMode(TPracticeMode::Lesson);
        Refresh();
    }
}

void TDojoForm::SaveOptions(QSettings& settings) const {
    settings.setValue(QStringLiteral("practice/mode"), mDojo.Mode() == TPracticeMode::Lesson
                                                           ? QStringLiteral("lesson")
                                                           : QStringLiteral("free"));
}

TDojoForm::~TDojoForm() {
    // The memo binding and the shown texts are removed before the widgets they point into are
    // destroyed.
    mMemoBinding.reset();
    InstallShownTexts(nullptr);
}

void TDojoForm::Key(char key, quint64 timestamp) {
    // Without a window-system time stamp, the millisecond clock at handling.
    const uint32_t ms = timestamp != 0 ? static_cast<uint32_t>(timestamp) : timeGetTime();
    mLogic.Key(key, ms);
    Refresh();
}

void TDojoForm::Refresh() {
    // translate uses the translations installed for the application when the view is rebuilt.
    const TDojoView view = DojoView(
        mDojo,
        [](const char* context, const char* source) {
            return QCoreApplication::translate(context, source).toStdString();
        },
        mNext->State());
    mModeLabel->setText(Utf8(view.mode));
    mLineLabel->setText(Utf8(view.line));
    mTypedLabel->setText(Utf8(view.typed));
    mKeyboard->SetSvg(view.keyboard);
    mFiguresLabel->setText(Utf8(view.figures));
    mChart->SetSessions(view.sessions);
}

void TDojoForm::closeEvent(QCloseEvent* e) {
    // Closing goes ahead only when the logic allows it; otherwise the event is ignored and the
    // window stays open.
    if (mLogic.MayClose())
        e->accept();
    else
        e->ignore();
}
