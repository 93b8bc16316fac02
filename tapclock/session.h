// The drill program apart from its window: the pair table, the drill and the
// menu commands (New, Open, Save, Save As, Test, closing) on the fixed files
// "AllKey.txt" and "save.log" of the working directory. It decides every
// question and message of the window and asks them through TWindowPrompts.
// It never writes over a file whose contents it did not read whole: a file
// that is not a key-time file is refused, and a save first checks that the
// table file still holds what was loaded or last saved.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "corelib/prompts.h"
#include "keymodel/key_time_file.h"
#include "keymodel/pair_table_file.h"
#include "pairtable/pair_table.h"
#include "tapclock/drill.h"
#include "tapclock/plan_source.h"

// How far the measuring is: measured of pairs have a sample, samples in all,
// and the minutes the pairs left take at the typist's pace (-1: not known
// yet, before the second sample of the session). The window words it.
struct TProgress {
    int measured = 0;
    int pairs = 0;
    uint64_t samples = 0;
    long minutesLeft = -1;
};

class CTapclockSession {
public:
    // view and prompts must outlive the session.
    CTapclockSession(TDrillView& view, TWindowPrompts& prompts);

    // The window is shown: a new table of the pairs of "AllKey.txt", then
    // "save.log" when it is a key-time file. A file that cannot be read, or
    // a "save.log" that is not a key-time file, is named on mprintf with the
    // working folder and the drill starts from the new, unmeasured table (a
    // "save.log" it did not read is never written over).
    void Show();
    // New: a new table of the pairs of "AllKey.txt" ("new" on dprintf).
    void New();
    // Open: the table of the current table file ("save.log" until Open or
    // Save As chooses another; "load" on dprintf).
    bool Open();
    // Open of a chosen file, which becomes the current table file. A file
    // that is missing, cannot be read or is not a key-time file is refused
    // with an error naming it and what is wrong; the table, the unsaved
    // count and the table file then stay as they were. True when loaded.
    bool Open(const str& path);
    // Save: writes the table file (the table writes the coverage line), then
    // "save" and the file written, with its folder, on mprintf. The file is
    // replaced only when it is missing or still holds what was loaded or
    // last saved; a file changed on disk, one that is not a key-time file or
    // one that cannot be written is left as it is, the error box says why,
    // and false is returned (the table and the unsaved count stay).
    bool Save();
    // Save As: writes the table to path, which becomes the current table file
    // (later Saves and Opens use it). An existing path is replaced only when
    // it is a key-time file (the user chose it in the save dialog).
    bool SaveAs(const str& path);
    const str& TableFile() const { return mTableFile; }
    // Test: "80! = 10^119" from summed logarithms, on dprintf; returns that line
    // (without its line end) for the window to show.
    str Test();

    // The menu commands with their dialogs. New and Open first ask about
    // unsaved samples (MayDropUnsaved). Ctrl+S saves; when the table file
    // may not be replaced it offers Save As. Save As asks for a file, in the
    // working folder the first time.
    void NewCommand();
    void OpenCommand();
    // Open of a file chosen without the dialog (File > Recent files): the
    // same question first, the same refusals.
    void OpenFileCommand(const str& path);
    bool SaveCommand();
    bool SaveAsCommand();
    // With unsaved samples: asks Save / Discard / Cancel; true when the
    // caller may go on (saved, or discarded on purpose). Closing the window
    // asks this first.
    bool MayDropUnsaved();
    // The automatic save of the drill: Save, never a dialog. When the table
    // file may not be written, the error box says why once; later automatic
    // saves that fail for the same reason stay quiet, and AutoSaveProblem
    // keeps saying it (for the status line) until a save succeeds.
    void AutoSave();
    // Why the last automatic save wrote nothing; empty after a save that
    // wrote the table (automatic or not) and before the first.
    const TUiText& AutoSaveProblem() const { return mAutoSaveProblem; }

    // Samples measured since the last New, Open or successful Save.
    uint64_t Unsaved() const { return mDrill.SamplesStored() - mSavedAt; }

    // The progress line of the window: pairs measured, samples, and the time
    // left at the pace of the samples measured since the window opened (the
    // first call after the first sample starts the pace clock).
    TProgress Progress();

    // The order of the drills: by default the plan for the workspace in the
    // working folder (CPlanSource); fewest samples first on request (and
    // whenever there is nothing to plan for).
    void SetFewestFirst(bool fewestFirst);
    bool FewestFirst() const { return mFewestFirst; }
    // How well the best layout's score is known, from the last plan (empty
    // before the first, or when drilling fewest samples first).
    const std::string& PlanStatus() const { return mPlan.Status(); }
    const TPlanState& PlanState() const { return mPlan.State(); }
    // What the status says about the order: takes a plan that is done first.
    enum class TPlanPhase {
        FewestFirst,  // on request
        NoWorkspace,  // no Evolay.ini with evaluation texts here: fewest first
        Planning,     // the first plan is being made
        Known,        // the best layout's score is known to +- State().scoreSdPercent
        Enough,       // more drilling would no longer change the layout
    };
    TPlanPhase PlanPhase();
    CPlanSource& Plan() { return mPlan; }

    // Called with the table file after each successful Open, Save and Save
    // As (the window's recent files).
    std::function<void(const str& path)> mOnFileUsed;

    CDrill& Drill() { return mDrill; }
    CPairTable& Table() { return mTable; }
    TFileDialog& OpenDialog() { return mOpenDialog; }
    TFileDialog& SaveDialog() { return mSaveDialog; }

private:
    void ReportUnreadable(const char* file, const char* consequence) const;
    // Shows a save's error, or keeps it during an automatic save.
    void SaveError(const TUiText& message) const;
    // Writes the table to path when that may replace what is there;
    // chosen: the user picked path in the save dialog.
    bool SaveTo(const str& path, bool chosen);
    // Whether the table may replace the file as it is now; when not, why.
    bool MayReplace(const str& path, const TKeyTimeFileCheck& now, bool chosen) const;
    void TakeTableFile(const str& path, std::optional<std::string> bytes);
    // The table was loaded or replaced: the plan starts again from it.
    void PlanAgain();

    TWindowPrompts& mPrompts;
    CPairTable mTable;
    CDrill mDrill;
    CPlanSource mPlan;
    bool mFewestFirst = false;
    bool mAutoSaving = false;
    mutable TUiText mSaveError;  // the error of the save running automatically
    TUiText mAutoSaveProblem;
    uint64_t mSavedAt = 0;
    str mTableFile = KEY_TIME_FILE;
    // What the table file held when it was loaded or last saved; none when
    // it did not exist then (it may be written while it still does not).
    std::optional<std::string> mTableBytes;
    TFileDialog mOpenDialog, mSaveDialog;
    // The clock at the first sample of this session and the count then: the pace.
    uint64_t mPaceSamples = 0;
    uint32_t mPaceStart = 0;
    bool mPaceStarted = false;
};
