// TForm1: Evolay's window. On the left the view bitmap of the run, on the
// right the memo of progress lines and reports, at the bottom the processor
// share track bar and the view controls; menus for the file, run, analysis
// and Power commands. Every event is forwarded to TEvolayForm; the driver's
// time slices run from a timer, so the event loop keeps running between
// them. Child widgets carry the names the tests look them up by.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "corelib/channels.h"
#include "evolay/app/evolay_form.h"
#include "evolay/app/run_status.h"
#include "formlib/qt/qt_memo.h"
#include "formlib/qt/recent_files.h"
#include "formlib/qt/shown_text.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSettings;
class QSplitter;
class QSlider;
class QSpinBox;
class QTimer;
class TBitmapView;
class TWrappingLabel;

// Lines the memo keeps; older ones are dropped as new ones come.
inline constexpr int MEMO_LINES = 20000;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The driver and the prompts must outlive the form.
    TForm1(CWindowDriver& driver, TWindowPrompts& prompts, QWidget* parent = nullptr);
    ~TForm1() override;

    TEvolayForm& Logic() { return mLogic; }
    const TShownTexts& ShownTexts() const { return mShownTexts; }
    // The run files opened or saved last (File > Recent files); kept in
    // memory until the program gives it the user's settings.
    TRecentFiles& RecentFiles() { return mRecent; }
    // The seed of the first run when the window is first shown (default: the
    // tick count at that moment).
    void SetFirstSeed(uint32_t seed) {
        mFirstSeed = seed;
        mHasFirstSeed = true;
    }
    // The options a user keeps between runs, in the program's settings
    // (WindowSettings): the memo filter, the view (display number, by rank
    // or by position, sparing view), the Power and the splitter between the
    // layouts and the memo. Restored before the first show (or after it);
    // the run takes up the view once it is shown, and the Power only when it
    // may search without a refusal (an empty folder stays stopped, without
    // an error box).
    void SaveOptions(QSettings& settings) const;
    void RestoreOptions(const QSettings& settings);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildPanel();
    // Follows a new track bar position: starts or stops the slice timer.
    void PositionChanged(int position);
    void ScheduleSlice();
    // Gives the run the restored view and Power (RestoreOptions).
    void TakeUpOptions();
    void UpdateStatus();
    // The title: the program, the working folder and the run's file.
    void UpdateTitle();
    void SliceTimer();
    // Runs a command; an exception it raises goes to the error box.
    void Command(const std::function<void()>& action);

    TShownTexts mShownTexts;
    TEvolayForm mLogic;
    TRecentFiles mRecent;
    str mRecentNoted;  // the run file last put on the recent list
    QPlainTextEdit* mMemo = nullptr;
    std::unique_ptr<TQtMemo> mMemoSink;
    // The memo channel writes into the memo from the first show on.
    std::optional<TMemoBinding> mMemoBinding;
    QSplitter* mSplitter = nullptr;
    QAction* mMemoFilter = nullptr;
    int mRestoredPower = 0;
    TBitmapView* mView = nullptr;
    QSlider* mMoveBar = nullptr;
    QSpinBox* mDispRank = nullptr;
    QRadioButton* mRankBtn = nullptr;
    QRadioButton* mIdxBtn = nullptr;
    QCheckBox* mDispWaitBox = nullptr;
    QLineEdit* mTapclockEdit = nullptr;
    QTimer* mSliceTimer = nullptr;
    QTimer* mStatusTimer = nullptr;
    TWrappingLabel* mStatusText = nullptr;
    TRunStatusMeter mStatusMeter;
    TScoreHistory mScoreHistory;
    QWidget* mChartWindow = nullptr;
    bool mShown = false;
    bool mHasFirstSeed = false;
    uint32_t mFirstSeed = 0;
};

// The status bar's text in the window's language: "Running  Power 50 %  gen 12
// children 40/256  best 98765 (age 3)  1.2k steps/s  0:01:05  seed 4711", and
// on a first start the hint how to start.
QString StatusBarText(const TRunStatus& status);
