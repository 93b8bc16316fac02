// Kanadojo's window: the line to type (hiragana, the next kana marked, the
// kana with a wrong key in red), the text as typed, the keyboard with the
// layout's kana and the next keys lit, the figures of the line and the
// session, the progress over sessions as a chart, and the memo. It only
// forwards key presses (with the window system's time stamps) and menu
// commands to the logic (kanadojo/dojo.h) and shows its state.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "corelib/channels.h"
#include "formlib/qt/qt_memo.h"
#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/recent_files.h"
#include "formlib/qt/shown_text.h"
#include "kanadojo/dojo.h"
#include "kanadojo/dojo_window.h"
#include "kanadojo/next_drills.h"

class QSvgRenderer;

// The keyboard picture, scaled to the widget.
class TKeyboardView : public QWidget {
    Q_OBJECT
public:
    explicit TKeyboardView(QWidget* parent = nullptr);
    void SetSvg(const str& svg);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSvgRenderer* mRenderer;
};

// A title of the chart: where it is drawn, and its text as it fits there.
struct TChartTitle {
    QRect rect;
    QString text;
};

// Kana per minute and accuracy of each session, oldest left.
class TProgressChart : public QWidget {
    Q_OBJECT
public:
    explicit TProgressChart(QWidget* parent = nullptr);
    void SetSessions(std::vector<CFigures> sessions);
    // The two titles above the chart (speed left, accuracy right) in a chart
    // of that width: side by side, never over each other.
    static std::vector<TChartTitle> Titles(const QFontMetrics& metrics, int width);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<CFigures> mSessions;
};

// Takes the keyboard: printable keys and Space/Enter, with their time stamps.
class TTypingArea : public QLabel {
    Q_OBJECT
public:
    explicit TTypingArea(QWidget* parent = nullptr);

signals:
    // key: the character; timestamp: the key press's time in ms (the window
    // system's clock), 0 when the event carries none.
    void Key(char key, quint64 timestamp);
    void Advance();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TDojoForm : public QMainWindow {
    Q_OBJECT
public:
    // dojo is loaded; it must outlive the form, which starts it. The
    // window's questions go to prompts, Qt's dialogs when null. next plans
    // the pairs of the next drill (the working folder's workspace when null).
    explicit TDojoForm(CDojo& dojo, TWindowPrompts* prompts = nullptr,
                       std::unique_ptr<CNextDrills> next = nullptr, QWidget* parent = nullptr);
    ~TDojoForm() override;

    // Shows the logic's state.
    void Refresh();

    // File > Recent files (in memory until main keeps it in the settings).
    TRecentFiles& RecentFiles() { return mRecent; }
    // The options the window remembers per user (the practice mode).
    void RestoreOptions(QSettings& settings);
    void SaveOptions(QSettings& settings) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Key(char key, quint64 timestamp);
    // After another pair was opened: the recent files, the title, the view.
    void Opened();

    TShownTexts mShownTexts;
    CDojo& mDojo;
    TQtPrompts mQtPrompts;
    CDojoWindow mLogic;
    TRecentFiles mRecent;
    std::unique_ptr<CNextDrills> mNext;
    QTimer* mPlanTimer;
    QLabel* mModeLabel;
    TTypingArea* mLineLabel;
    QLabel* mTypedLabel;
    TKeyboardView* mKeyboard;
    QLabel* mFiguresLabel;
    TProgressChart* mChart;
    QPlainTextEdit* mMemo1;
    TQtMemo mMemo;
    std::optional<TMemoBinding> mMemoBinding;
};
