// Tapclock's window: the drill's labels, the typing box, the fixed pair box,
// the AutoSave check box and the memo at their places, the File menu with its
// shortcuts, and the 33 ms display tick. It only forwards events to the
// session (tapclock/session.h) and shows what the drill tells it; the
// session decides the questions and messages, which come through the
// window's prompts. Closing it, New and Open ask first when measured samples
// are not saved.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "corelib/channels.h"
#include "formlib/qt/qt_memo.h"
#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/recent_files.h"
#include "formlib/qt/shown_text.h"
#include "tapclock/drill.h"
#include "tapclock/session.h"
#include "tapclock/window/typing_box.h"

class QAction;
class QSettings;

class TForm1 : public QMainWindow, public TDrillView {
    Q_OBJECT
public:
    // prompts: the window's dialogs, Qt's own when null (tests pass scripted
    // ones); they must outlive the window.
    explicit TForm1(QWidget* parent = nullptr, TWindowPrompts* prompts = nullptr);
    ~TForm1() override;

    CTapclockSession& Session() { return *mSession; }
    // The table files opened or saved last (File > Recent files); kept in
    // memory until the program gives it the user's settings.
    TRecentFiles& RecentFiles() { return mRecent; }
    // Drill > Fewest samples first (the option --fewest-first).
    void SetFewestFirst(bool on);
    // The AutoSave box a user keeps between runs, in the program's settings
    // (WindowSettings).
    void SaveOptions(QSettings& settings) const;
    void RestoreOptions(const QSettings& settings);

    // TDrillView
    void ShowInstruction(const str& text) override;
    void ShowMeasurement(const str& text) override;
    void ShowTarget(const str& text) override;
    void ShowElapsed(const str& text) override;
    void ResetTypingBox() override;
    void StartDisplayTimer() override;
    void StopDisplayTimer() override;
    str FixedPair() const override;
    bool AutoSaveChecked() const override;
    void ShowMiss() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut);
    // The progress line below the boxes follows every change of the table.
    void UpdateProgress();
    // The progress line and the order line, as the status shows them.
    QString StatusText();
    // The progress line wraps: it is kept as high as its lines need at the
    // window's width, however narrow, so that none is cut off.
    void FitProgressHeight();
    QLabel* mLabel1;
    QLabel* mLabel2;
    QLabel* mLabel3;
    QLabel* mLabel4;
    QLineEdit* mEdit2;
    TTypingBox* mEdit1;
    QCheckBox* mAutoSaveBox;
    QPlainTextEdit* mMemo1;
    QLabel* mProgress;
    QTimer mMissTimer;
    TQtMemo mMemo;
    // The memo channel writes into the memo from the first show on.
    std::optional<TMemoBinding> mMemoBinding;
    QTimer mDisplayTimer;
    // Looks now and then whether a plan made off the window's thread is done.
    QTimer mPlanTimer;
    QAction* mFewestFirst;
    bool mShown = false;
    TQtPrompts mQtPrompts;
    // The memo's lines in the window's language.
    TShownTexts mShownTexts;
    TRecentFiles mRecent;
    std::unique_ptr<CTapclockSession> mSession;
};

// A form library caption as Qt shows it in a label: "&&" is one "&", a
// single "&" (a mnemonic mark) is dropped. Shift-JIS in, Unicode out.
QString CaptionText(const AnsiString& caption);

// The progress line: "pairs measured 12 of 1089, samples 40, about 35 min
// left at your pace", in the window's language.
QString ProgressLine(const TProgress& p);

// The order line below it: how well the best layout's score is known, or
// that more drilling would no longer change the layout, or why the drill
// takes the fewest samples first; in the window's language.
QString PlanLine(CTapclockSession::TPlanPhase phase, const TPlanState& state);
