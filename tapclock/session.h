// The drill program apart from its window: the pair table, the drill and the
// menu commands (New, Open, Save, Test) on the fixed files "AllKey.txt" and
// "save.log" of the working directory. It counts the samples not yet saved,
// so that the window can ask before anything measured is thrown away.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "keymodel/key_time_file.h"
#include "pairtable/pair_table.h"
#include "tapclock/drill.h"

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
    // view must outlive the session.
    explicit CTapclockSession(TDrillView& view);

    // The window is shown: a new table of the pairs of "AllKey.txt", then
    // "save.log" when it exists. A file that cannot be read is named on
    // mprintf with the working folder; without "save.log" the drill starts
    // from the new, unmeasured table.
    void Show();
    // New: a new table of the pairs of "AllKey.txt" ("new" on dprintf).
    void New();
    // Open: the table of the current table file ("save.log" until Open or
    // Save As chooses another; "load" on dprintf); a missing file gives an
    // empty table and a line on mprintf.
    void Open();
    // Open of a chosen file, which becomes the current table file.
    void Open(const str& path);
    // Save: writes "save.log" (the table writes the coverage line), then
    // "save" on mprintf. A file that cannot be written goes to the error
    // handler and false is returned; the table and the unsaved count stay.
    // The automatic save of the drill does the same, and the drill goes on.
    // The line after "save" names the file written, with its folder.
    bool Save();
    // Save As: writes the table to path; on success path becomes the current
    // table file (later Saves and Opens use it).
    bool SaveAs(const str& path);
    const str& TableFile() const { return mTableFile; }
    // Who shows a failed save; the default is the form library's ShowMessage.
    using TErrorHandler = std::function<void(const std::exception&)>;
    void SetErrorHandler(TErrorHandler handler) { mShowError = std::move(handler); }
    // Test: "80! = 10^119" from summed logarithms, on dprintf.
    void Test();

    // Samples measured since the last New, Open or successful Save.
    uint64_t Unsaved() const { return mDrill.SamplesStored() - mSavedAt; }

    // The progress line of the window: pairs measured, samples, and the time
    // left at the pace of the samples measured since the window opened (the
    // first call after the first sample starts the pace clock).
    TProgress Progress();

    CDrill& Drill() { return mDrill; }
    CPairTable& Table() { return mTable; }

private:
    void ReportUnreadable(const char* file, const char* consequence) const;
    bool SaveTo(const str& path);

    CPairTable mTable;
    CDrill mDrill;
    uint64_t mSavedAt = 0;
    str mTableFile = KEY_TIME_FILE;
    // The clock at the first sample of this session and the count then: the pace.
    uint64_t mPaceSamples = 0;
    uint32_t mPaceStart = 0;
    bool mPaceStarted = false;
    TErrorHandler mShowError;
};
