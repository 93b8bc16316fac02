// The drill program apart from its window: the pair table, the drill and the
// menu commands (New, Open, Save, Test) on the fixed files "AllKey.txt" and
// "save.log" of the working directory. It counts the samples not yet saved,
// so that the window can ask before anything measured is thrown away.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "pairtable/pair_table.h"
#include "tapclock/drill.h"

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
    // Open: the table of "save.log" ("load" on dprintf); a missing file gives
    // an empty table and a line on mprintf.
    void Open();
    // Save: writes "save.log" (the table writes the coverage line), then
    // "save" on mprintf. A file that cannot be written goes to the error
    // handler and false is returned; the table and the unsaved count stay.
    // The automatic save of the drill does the same, and the drill goes on.
    bool Save();
    // Who shows a failed save; the default is the form library's ShowMessage.
    using TErrorHandler = std::function<void(const std::exception&)>;
    void SetErrorHandler(TErrorHandler handler) { mShowError = std::move(handler); }
    // Test: "80! = 10^119" from summed logarithms, on dprintf.
    void Test();

    // Samples measured since the last New, Open or successful Save.
    uint64_t Unsaved() const { return mDrill.SamplesStored() - mSavedAt; }

    CDrill& Drill() { return mDrill; }
    CPairTable& Table() { return mTable; }

private:
    void ReportUnreadable(const char* file, const char* consequence) const;

    CPairTable mTable;
    CDrill mDrill;
    uint64_t mSavedAt = 0;
    TErrorHandler mShowError;
};
