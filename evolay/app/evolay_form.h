// Everything Evolay's window does, without the widgets: the run control, the
// view bitmap and what it shows, the file commands, Import, Test, the
// key-time test box and the snapshot written on closing. The Qt form only
// forwards its events here and shows the view bitmap and the memo; the
// dialogs come through TWindowPrompts. Messages go to the memo channel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "corelib/prompts.h"
#include "corelib/str.h"
#include "corelib/ui_text.h"
#include "engine/settings.h"
#include "evolay/app/run_control.h"
#include "evolay/app/window_driver.h"
#include "formlib/canvas.h"
#include "formlib/fcreate_error.h"
#include "layout/run_file.h"

inline constexpr int VIEW_WIDTH = 640;
inline constexpr int VIEW_HEIGHT = 480;
inline constexpr uint32_t DISPLAY_MAX = VIEW_FOLLOW;  // highest display number

// Keys of the display-number box.
enum class TViewKey { PageUp, PageDown, Home, End, Other };
// Page Up +10, Page Down -10 (within 0..DISPLAY_MAX), Home 0, End
// DISPLAY_MAX; other keys leave the number.
uint32_t DisplayNumberAfterKey(uint32_t number, TViewKey key);

// The seed of New from the text of the input box: the text as a whole
// decimal integer (sign allowed, 32 bits), the tick count when the text is
// not one or is 0. False when that gives 0 too (nothing is started).
bool SeedFromText(const str& text, uint32_t tick, uint32_t& seed);

// The run file in folder that a snapshot continues: the newest (by time of
// change) ".vy1" file holding a whole run of the snapshot's seed at a
// generation not beyond the snapshot's; "" when there is none.
str RunFileOfSnapshot(const str& folder, const TRunFile& snapshot);

// The window's title: the file of the run (its name, or "new run"), a '*'
// while the run has changes that are not saved, and the workspace folder.
str WindowTitle(const str& workspace, const str& file, bool changed);

// The questions and errors of the window's dialogs, translated by the window
// in the context "TEvolayForm" (corelib/ui_text.h).
// An age in words: "40 seconds", "5 minutes", "3 hours", "2 days".
TUiText AgeText(std::time_t seconds);
// The offer of the snapshot at path, saved age seconds ago, on start.
TUiText ResumeQuestion(const TRunFile& file, std::time_t age, const str& path);
// Before a changed run is replaced; file "" for a run that has none.
TUiText SaveQuestion(uint32_t seed, uint32_t year, const str& file);
// Why the file at path is refused: its name and the reader's problem.
TUiText FileProblem(const str& path, const TRunFile& file);
// A run file whose driver state the steps cannot go on from.
TUiText UnknownStateProblem(const str& path, uint32_t state);
// A file that could not be written.
TUiText WriteProblem(const EFileStreamError& e);

class TEvolayForm {
public:
    // The driver and the prompts must outlive the form logic. While the
    // form logic lives, the problems of every settings load (a missing
    // Evolay.ini, key-time or sample file) go to the memo channel, and a run
    // or step with no evaluation entry or no key time loaded is refused with
    // the error box (NO_EVALUATION_ENTRY, NO_KEY_TIMES).
    TEvolayForm(CWindowDriver& driver, TWindowPrompts& prompts);
    ~TEvolayForm();
    TEvolayForm(const TEvolayForm&) = delete;
    TEvolayForm& operator=(const TEvolayForm&) = delete;

    CWindowDriver& Driver() { return mDriver; }
    TRunControl& Run() { return mRun; }
    const TBitmap& View() const { return mView; }
    TBitmap& View() { return mView; }
    TFileDialog& OpenDialog() { return mOpenDialog; }
    TFileDialog& SaveDialog() { return mSaveDialog; }
    const uint32_t* TriangularCounts() const { return mTriangular; }

    // The window is shown: view bitmap sized, dialogs start in the working
    // folder, the snapshot folder is locked when it exists (else with the
    // first search; when another process holds it the error box says so and
    // the run is refused), and the run starts:
    // the newest snapshot of the folder when there is one and the user
    // accepts the offer to continue it, else a new run with seed.
    void Show(uint32_t seed);
    // True when a search may start now without a refusal (the snapshot
    // folder is not another process's, texts and key times are loaded); asks
    // nothing. The window takes up a remembered Power only then.
    bool MaySearch() const;
    // Fills the view white, draws the driver's view and shows it.
    void RefreshView();
    // The labels of the figures under each layout of the view (none at first).
    void SetSummaryLabels(TSummaryLabels labels) { mSummaryLabels = std::move(labels); }

    uint32_t DisplayNumber() const { return mDisplayNumber; }
    void SetDisplayNumber(uint32_t number);
    bool ByIndex() const { return mByIndex; }
    void SetByIndex(bool byIndex);

    // File commands. New and Open first ask Save / Discard / Cancel when
    // the run has changed since it was last saved (Cancel, or a failed
    // save, leaves everything as it was), then clear the memo
    // (mClearMemo). Errors go to the error box and leave the run, the memo
    // and the view as they were: a file that cannot be written, or for Open
    // one that holds no whole run (ReadRunFile) or a driver state the steps
    // cannot go on from.
    void NewCommand();
    void OpenCommand();
    // Open of a file chosen without the dialog (File > Recent files): the
    // same question first, the same refusals.
    void OpenFileCommand(const str& path);
    // Ctrl+S: writes the run to the file it was opened from or last saved
    // to, without a dialog; a run without such a file (a new one) goes to
    // SaveAsCommand. A run continued from a snapshot (offered on start or
    // opened) keeps the run file the snapshot continues (RunFileOfSnapshot)
    // and is written there; the snapshot itself is never the target. A file
    // that changed on disk since it was loaded or saved is left as it is:
    // the error box says so and Save As is offered. True when saved.
    bool SaveCommand();
    // Asks for a file name (the dialog starts in the working folder) and
    // saves there; an existing file that is not a run file is left as it
    // is (error box). True when the run was saved.
    bool SaveAsCommand();
    // True when the run changed since it was started, opened or saved.
    bool Changed() const;
    // The file the run came from or was saved to ("" for a new run).
    const str& File() const { return mFile; }
    // The window title for the current state (WindowTitle).
    str Title() const;
    // Holds the search while its dialogs are open (the Power stays; the
    // status says the search waits), shows a layout from a file (a run's best layout or a
    // bare layout section; any other file goes to the error box) and
    // analyses a text with it. The text dialog starts empty in the working
    // folder.
    void ImportCommand();
    // Draws the keyboard's first-stroke times and adds 2^20 draws of the
    // parent selection to the histogram, which it prints.
    void TestCommand();
    // Enter in the key-time test box: prints the text's stroke time. Returns
    // the box's new text (empty).
    str KeyTimeCommand(const str& text);
    // The window is about to close: a changed run asks Save / Discard /
    // Cancel as New and Open do; true when the window may close (closing
    // still writes the snapshot, CloseCommand). A window that closes on its
    // own (TWindowPrompts::Closing) asks nothing.
    bool MayClose();
    // The seed text of the last New that was not a number and gave the
    // clock seed ("" when the seed was given): the status names it.
    const str& ClockSeedText() const { return mClockSeedText; }
    bool ClockSeed() const { return mClockSeed; }
    // The window closes: writes a snapshot of the run (the file a later Open
    // continues from) and names it, or the failure, on mReport. A run that
    // never started (the empty window) writes nothing.
    void CloseCommand();

    // The view bitmap changed and should be shown again.
    std::function<void()> mOnViewChanged;
    // Empties the memo.
    std::function<void()> mClearMemo;
    // The title changed (called with the new title).
    std::function<void(const str& title)> mOnTitle;
    // Where closing names the snapshot (the memo is going away with the window).
    std::FILE* mReport = stderr;

private:
    // Why nothing can be searched (NO_EVALUATION_ENTRY, NO_KEY_TIMES), null
    // when the settings loaded something to search.
    const char* DataRefusal() const;
    void ViewChanged();
    void ClearMemo();
    // Asks before a changed run is replaced; true when it may be.
    bool MayReplaceRun();
    // Loads the run file at path in place of the run (OpenCommand).
    void OpenRun(const str& path);
    // Offers the newest snapshot of the folder; true when it was loaded.
    bool OfferNewestSnapshot();
    // Takes a loaded or saved file as the run's file, unchanged from now on.
    void SetFile(const str& path);
    // Takes a run loaded from path: a snapshot gives the run file it
    // continues (changed: the snapshot is ahead of it), any other file
    // itself.
    void TakeLoadedRun(const str& path, const TRunFile& file);
    // True when mFile still holds what was loaded from or saved to it (or
    // does not exist).
    bool FileUnchangedOnDisk() const;
    void TitleChanged();

    // What tells a changed run: the driver's counters and state words.
    struct TRunMark {
        uint64_t steps;
        uint32_t seed, year, state;
        uint32_t data[6];
        bool operator==(const TRunMark&) const = default;
    };
    TRunMark Mark() const;

    CWindowDriver& mDriver;
    TWindowPrompts& mPrompts;
    TSettingsSink mOldSettingsSink;
    TRunControl mRun;
    TBitmap mView;
    TFileDialog mOpenDialog, mSaveDialog;
    str mFile;                   // the run's file, "" for a new run
    bool mFileWritable = false;  // Ctrl+S may write mFile (no snapshot)
    std::string mFileBytes;      // what mFile held when loaded or saved
    bool mClockSeed = false;
    str mClockSeedText;
    TRunMark mSavedMark{};
    TUiText mLockProblem;  // why the snapshot folder is not ours, empty when it is
    str mTitle;
    uint32_t mDisplayNumber = 0;
    bool mByIndex = false;
    TSummaryLabels mSummaryLabels;
    // Histogram of the Test command: results 0..255 and the total in the
    // last entry, kept for the life of the window.
    uint32_t mTriangular[257] = {};
};
