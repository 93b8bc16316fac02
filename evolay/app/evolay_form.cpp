/*
 * Drives the Evolay window: TEvolayForm turns the window's commands into calls on the search
 * driver mDriver, asks the user through mPrompts and prints with mprintf. Whether the run needs
 * saving comes from comparing a TRunMark of the driver's steps, seed, year, state and data with
 * the mark SetFile took, and the file bytes kept at that moment let Save refuse a file changed on
 * disk. The snapshot folder is locked by Show if it already exists, otherwise by mMayRun before
 * the first search, and a failed lock blocks every later search. Loading a run, from a file or
 * from the newest snapshot, calls Start before Load.
 */
#include "evolay/app/evolay_form.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "corelib/channels.h"
#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "engine/pair_pricing.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "evolay/app/analysis.h"
#include "evolay/search/layout_file.h"
#include "evolay/search/rng.h"
#include "evolay/search/snapshot_folder.h"
#include "fitreport/report_command.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"
#include "keytime/keyboard_layout.h"
#include "layout/read_layout.h"
#include "layout/run_file.h"
#include "sub/sub.h"

namespace {

// The file filters of the dialogs.
// Run files and snapshots first; then text and log files, used by Import's
// text dialog.
const char OPEN_FILTER[] = "vy1|*.vy1;*.key;save*.log|text|*.txt;*.log|all|*.*";
// Saving offers only run files, while Open also lists snapshots and text files.
const char SAVE_FILTER[] = "vy1|*.vy1";
// Title of Import's first dialog, which picks the layout; TEXT_TITLE titles its second dialog,
// which picks the text to analyse.
const char IMPORT_TITLE[] = "配列ファイル";
const char TEXT_TITLE[] = "評価に使うテキスト";
// Counting OPEN_FILTER's pairs from 1, entry 2 is the text one; ImportCommand selects it for its
// text dialog.
constexpr int TEXT_FILTER_INDEX = 2;  // text and log files
// How many Triangular draws each TestCommand adds to its counts.
constexpr uint32_t TRIANGULAR_DRAWS = 0x100000;

// The canvas's brush colour is put back afterwards, so drawing that follows keeps its own colour.
void FillWhite(TBitmap& bitmap) {
    TCanvas* canvas = bitmap.Canvas();
    const TColor old = canvas->Brush->Color;
    canvas->Brush->Color = clWhite;
    canvas->FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));
    canvas->Brush->Color = old;
}

// A text of the window's dialogs.
TUiText FormText(const char* source, std::initializer_list<TUiText> args = {}) {
    return TUiText("TEvolayForm", source, args);
}

// Numbers go in verbatim, formatted with %llu, so no translation step alters them.
TUiText Number(unsigned long long n) { return TUiText::Verbatim(strfmt("%llu", n)); }

// When the current folder cannot be found, "." is used instead of failing.
str WorkingFolder() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? str(".") : str(p.string());
}

// The whole file, or "" when it cannot be read (a missing file too).
std::string FileBytes(const str& path) {
    std::error_code ec;
    // A folder gives "" just like a missing file, so callers never read a folder as a stream.
    if (std::filesystem::is_directory(path.c_str(), ec)) return std::string();
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return std::string();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Judged by the file name alone: a file in any folder counts as a snapshot when its name parses as
// one.
bool IsSnapshotPath(const str& path) {
    TSnapshotName name;
    return ParseSnapshotName(FileNameOf(path), name);
}

}  // namespace

// Picks the unit by size and truncates: 119 s gives 119 seconds, 7199 s gives 119 minutes, 7200 s
// gives 2 hours, 172800 s gives 2 days. A negative age, from a modification time ahead of the
// clock, shows as 0 seconds.
TUiText AgeText(std::time_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds < 120)
        return FormText(WB_TRANSLATE_NOOP("TEvolayForm", "%1 seconds"), {Number(seconds)});
    if (seconds < 2 * 3600)
        return FormText(WB_TRANSLATE_NOOP("TEvolayForm", "%1 minutes"), {Number(seconds / 60)});
    if (seconds < 2 * 86400)
        return FormText(WB_TRANSLATE_NOOP("TEvolayForm", "%1 hours"), {Number(seconds / 3600)});
    return FormText(WB_TRANSLATE_NOOP("TEvolayForm", "%1 days"), {Number(seconds / 86400)});
}

TUiText ResumeQuestion(const TRunFile& file, std::time_t age, const str& path) {
    return FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                      "Continue the run of seed %1 at generation %2, saved %3 ago "
                                      "in %4?\n(No starts a new run; the snapshot stays.)"),
                    {Number(file.seed), Number(file.year), AgeText(age), TUiText::Verbatim(path)});
}

TUiText SaveQuestion(uint32_t seed, uint32_t year, const str& file) {
    // A run with no file yet gets the question without a file name.
    if (file.empty())
        return FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                          "The run (seed %1, generation %2) has changed since it "
                                          "was last saved. Save it first?"),
                        {Number(seed), Number(year)});
    return FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                      "The run (seed %1, generation %2, %3) has changed since it "
                                      "was last saved. Save it first?"),
                    {Number(seed), Number(year), TUiText::Verbatim(FileNameOf(file))});
}

TUiText FileProblem(const str& path, const TRunFile& file) {
    return FormText(WB_TRANSLATE_NOOP("TEvolayForm", "\"%1\" %2"),
                    {TUiText::Verbatim(path), file.problemText});
}

TUiText UnknownStateProblem(const str& path, uint32_t state) {
    return FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                      "\"%1\" holds the unknown driver state %2; the run cannot "
                                      "go on"),
                    {TUiText::Verbatim(path), Number(state)});
}

TUiText WriteProblem(const EFileStreamError& e) {
    // A failure of the system names its reason; any other message is shown as it is.
    if (e.ErrorNumber() == 0 || e.FileName().empty()) return TUiText::Verbatim(e.what());
    // A system failure such as ENOENT shows the file name followed by strerror's text, "No such
    // file or directory".
    return FormText(
        WB_TRANSLATE_NOOP("TEvolayForm", "Cannot create file \"%1\": %2"),
        {TUiText::Verbatim(e.FileName()), TUiText::Verbatim(std::strerror(e.ErrorNumber()))});
}

str WindowTitle(const str& workspace, const str& file, bool changed) {
    // For example, a changed run with no file in folder w is titled "new run* - Evolay - w".
    return (file.empty() ? str("new run") : FileNameOf(file)) + (changed ? "*" : "") +
           " - Evolay - " + workspace;
}

// Moves by 10 per page and clamps at 0 and DISPLAY_MAX: PageDown from 25 gives 15 and from 5 gives
// 0; Home and End jump to the ends, and any other key keeps the number.
uint32_t DisplayNumberAfterKey(uint32_t number, TViewKey key) {
    switch (key) {
        case TViewKey::PageUp:
            return number + 10 > DISPLAY_MAX ? DISPLAY_MAX : number + 10;
        case TViewKey::PageDown:
            return number < 10 ? 0 : number - 10;
        case TViewKey::Home:
            return 0;
        case TViewKey::End:
            return DISPLAY_MAX;
        case TViewKey::Other:
            break;
    }
    return number;
}

// Returns false only when both the text and the tick give 0. Traces: "-5" gives 4294967291, the
// 32-bit pattern of -5; "", "+", "abc" and "0" give the tick; "2147483648" is above INT_MAX and
// gives the tick too, while "-2147483648" gives 2147483648.
bool SeedFromText(const str& text, uint32_t tick, uint32_t& seed) {
    // A whole decimal integer of 32 bits with an optional sign; anything else is 0.
    long long value = 0;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool valid = i < text.size();
    for (; valid && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            valid = false;
            break;
        }
        value = value * 10 + (text[i] - '0');
        // Capping at 2^31 keeps value far below the long long limit and still admits -2147483648;
        // a larger value ends the loop as invalid.
        if (value > 2147483648LL) valid = false;
    }
    // A positive number must fit INT_MAX, one less than the negative limit.
    if (valid && !negative && value > INT_MAX) valid = false;
    int32_t number = valid ? static_cast<int32_t>(negative ? -value : value) : 0;
    seed = number != 0 ? static_cast<uint32_t>(number) : tick;
    return seed != 0;
}

// Among the .vy1 regular files of folder, picks the one written last that holds a whole run of the
// snapshot's seed at a generation no later than the snapshot's; gives "" when none qualifies or
// the folder cannot be listed. Each candidate is read in full with ReadRunFile.
str RunFileOfSnapshot(const str& folder, const TRunFile& snapshot) {
    namespace fs = std::filesystem;
    str best;
    fs::file_time_type bestTime{};
    std::error_code ec;
    for (fs::directory_iterator it(folder.c_str(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".vy1" || !it->is_regular_file(ec)) continue;
        const str path = it->path().string();
        const TRunFile run = ReadRunFile(path);
        if (!run.IsRun() || run.seed != snapshot.seed || run.year > snapshot.year) continue;
        const fs::file_time_type time = it->last_write_time(ec);
        // An entry whose write time cannot be read is skipped rather than compared with the zero
        // time.
        if (ec) continue;
        if (best.empty() || time > bestTime) {
            best = path;
            bestTime = time;
        }
    }
    return best;
}

TEvolayForm::TEvolayForm(CWindowDriver& driver, TWindowPrompts& prompts)
    : mDriver(driver), mPrompts(prompts), mRun(driver, [this] { RefreshView(); }) {
    // While this form lives, settings problems are printed to its output; the previous sink is
    // kept for the destructor to put back.
    mOldSettingsSink =
        SetSettingsSink([](const str& problem) { mprintf("%s\n", problem.c_str()); });
    // Called before a search. An earlier lock failure or missing data refuses it with a message;
    // otherwise the folder lock is taken now. A failed lock stays in mLockProblem, so every later
    // search is refused with the same message without trying again.
    mRun.mMayRun = [this] {
        if (!mLockProblem.empty()) {
            mPrompts.ShowError(mLockProblem);
            return false;
        }
        // Data is checked before the lock, so a search refused for its data never takes the lock.
        if (const char* refusal = DataRefusal()) {
            mprintf("%s\n", refusal);
            mPrompts.ShowError(TUiText("TSettings", refusal));
            return false;
        }
        // The first search of a window takes the snapshot folder, if Show
        // did not (the folder did not exist then).
        mLockProblem = mDriver.LockSnapshotFolder();
        if (mLockProblem.empty()) return true;
        mprintf("%s\n", mLockProblem.Plain().c_str());
        mPrompts.ShowError(mLockProblem);
        return false;
    };
    // The view's bitmap size is fixed; Show sets it again.
    mView.SetSize(VIEW_WIDTH, VIEW_HEIGHT);
    mView.Canvas()->Font->Name = "ＭＳ 明朝";
    mView.Canvas()->Font->Height = 12;
    mOpenDialog.filter = OPEN_FILTER;
    mOpenDialog.defaultExt = "vy1";
    mSaveDialog.filter = SAVE_FILTER;
    mSaveDialog.defaultExt = "vy1";
}

// Puts back the settings sink replaced in the constructor.
TEvolayForm::~TEvolayForm() { SetSettingsSink(std::move(mOldSettingsSink)); }

// Samples are checked first, so with neither samples nor key times only NO_EVALUATION_ENTRY is
// returned. Key times count as missing only when no line was loaded and PairPricing has no model
// either.
const char* TEvolayForm::DataRefusal() const {
    // Without texts nothing is optimised; without key times every pair
    // costs the same and the search learns nothing of the typist.
    return textSample.empty()                                  ? NO_EVALUATION_ENTRY
           : KeyTimeLinesLoaded() == 0 && !PairPricing().model ? NO_KEY_TIMES
                                                               : nullptr;
}

// Unlike mMayRun it takes no lock: a folder not yet locked, with no problem recorded, counts as
// searchable.
bool TEvolayForm::MaySearch() const { return mLockProblem.empty() && !DataRefusal(); }

void TEvolayForm::ViewChanged() {
    if (mOnViewChanged) mOnViewChanged();
}

void TEvolayForm::ClearMemo() {
    if (mClearMemo) mClearMemo();
}

void TEvolayForm::Show(uint32_t seed) {
    mView.SetSize(VIEW_WIDTH, VIEW_HEIGHT);
    mOpenDialog.initialDir = mSaveDialog.initialDir = WorkingFolder();
    // A snapshot folder that exists may hold a run to offer: it is taken
    // now, so that no other process writes it meanwhile. One that does not
    // is made with the first search (mMayRun), so that a window that never
    // searched (an empty folder) leaves no folder and no lock file behind.
    std::error_code ec;
    if (std::filesystem::is_directory(mDriver.SnapshotFolder().c_str(), ec))
        mLockProblem = mDriver.LockSnapshotFolder();
    // A lock problem is printed and shown, and the window still opens, with a fresh run.
    if (!mLockProblem.empty()) {
        mprintf("%s\n", mLockProblem.Plain().c_str());
        mPrompts.ShowError(mLockProblem);
    }
    // With a lock problem no snapshot is offered; a declined or unusable offer also falls back to
    // a new run of the given seed with no file.
    if (!mLockProblem.empty() || !OfferNewestSnapshot()) {
        mDriver.Start(seed);
        SetFile(str());
    }
    RefreshView();
}

// Returns true only when the user took the newest snapshot and it was loaded; false leaves the
// driver for Show to start.
bool TEvolayForm::OfferNewestSnapshot() {
    const std::vector<TSnapshotEntry> snapshots = ListSnapshots(mDriver.SnapshotFolder());
    if (snapshots.empty()) return false;
    // The last entry of ListSnapshots is taken as the newest.
    const TSnapshotEntry& newest = snapshots.back();
    const TRunFile file = ReadRunFile(newest.path);
    // An incomplete file or unknown state is passed over silently here, unlike OpenRun, which
    // shows an error.
    if (!file.IsRun() || !CMain::KnownState(file.state)) return false;
    if (!mPrompts.Confirm(ResumeQuestion(file, std::time(nullptr) - newest.modified, newest.path)))
        return false;
    // A start first, as before any Open: the settings, the key times and the
    // texts the run searches with.
    mDriver.Start(file.seed);
    mDriver.Load(file);
    mprintf("%s: seed %u, generation %u\n", FileNameOf(newest.path).c_str(), file.seed, file.year);
    // A note is printed when KeyTimesChangedSince reports a change since the run was saved.
    if (KeyTimesChangedSince(file)) mprintf("%s\n", KEY_TIMES_CHANGED);
    TakeLoadedRun(newest.path, file);
    return true;
}

// Steps, seed, year, state and six data words make the mark; Changed compares it with the mark
// taken when the file was last set.
TEvolayForm::TRunMark TEvolayForm::Mark() const {
    TRunMark m{mDriver.Steps(), mDriver.mSeed, mDriver.mYear, mDriver.mState, {}};
    for (int i = 0; i < 6; ++i) m.data[i] = mDriver.mData[i];
    return m;
}

bool TEvolayForm::Changed() const {
    // A run that has not made its first layout holds nothing to keep.
    if (mDriver.mState == ST_START && mFile.empty()) return false;
    return !(Mark() == mSavedMark);
}

// Sets the file the run belongs to and treats the run as saved: the mark is retaken and the title
// updated. An empty path or a snapshot is not writable, so Save turns into Save As, and no bytes
// are kept for it.
void TEvolayForm::SetFile(const str& path) {
    mFile = path;
    mFileWritable = !path.empty() && !IsSnapshotPath(path);
    // These bytes let FileUnchangedOnDisk notice a change made to the file outside this form.
    mFileBytes = mFileWritable ? FileBytes(path) : std::string();
    mSavedMark = Mark();
    // Both dialogs start from this file next time; an empty path leaves their names as they were.
    if (!path.empty()) mOpenDialog.fileName = mSaveDialog.fileName = path;
    TitleChanged();
}

// A snapshot path is never kept as the file: the run is tied to the newest matching run file of
// the working folder, or to no file, and in both cases it counts as changed.
void TEvolayForm::TakeLoadedRun(const str& path, const TRunFile& file) {
    if (!IsSnapshotPath(path)) {
        SetFile(path);
        return;
    }
    // A snapshot keeps the name of the run file it continues; the snapshot
    // folder may remove the snapshot itself at any time.
    const str runFile = RunFileOfSnapshot(WorkingFolder(), file);
    if (runFile.empty()) {
        SetFile(str());
        mSaveDialog.fileName.clear();  // Save As starts in the working folder
    } else {
        SetFile(runFile);
        mprintf("%s: continues %s\n", FileNameOf(path).c_str(), FileNameOf(runFile).c_str());
    }
    mSavedMark = TRunMark{};  // ahead of the run file: changed
    // Open starts again from the snapshot, while Save As keeps the run file's name or none.
    mOpenDialog.fileName = path;
    TitleChanged();
}

// A file that no longer exists counts as unchanged, so Save writes it anew without a warning.
bool TEvolayForm::FileUnchangedOnDisk() const {
    std::error_code ec;
    if (!std::filesystem::exists(mFile.c_str(), ec)) return true;
    return FileBytes(mFile) == mFileBytes;
}

str TEvolayForm::Title() const { return WindowTitle(WorkingFolder(), mFile, Changed()); }

// mOnTitle fires only when the text differs, though RefreshView calls this after every redraw.
void TEvolayForm::TitleChanged() {
    str title = Title();
    if (title == mTitle) return;
    mTitle = title;
    if (mOnTitle) mOnTitle(mTitle);
}

bool TEvolayForm::MayClose() {
    // When mPrompts reports Closing, the window closes without the save question.
    if (mPrompts.Closing()) return true;
    return MayReplaceRun();
}

// True when the run may be replaced: unchanged, saved, or discarded. A failed or cancelled save
// and Cancel give false, so callers keep the run.
bool TEvolayForm::MayReplaceRun() {
    if (!Changed()) return true;
    switch (mPrompts.AskSaveChanges(SaveQuestion(mDriver.mSeed, mDriver.mYear, mFile))) {
        case TSaveChoice::Save:
            return SaveCommand();
        case TSaveChoice::Discard:
            return true;
        case TSaveChoice::Cancel:
            break;
    }
    return false;
}

// The title is updated after each redraw because Changed reads the driver's steps, which may have
// moved since the last redraw.
void TEvolayForm::RefreshView() {
    FillWhite(mView);
    mDriver.Draw(&mView, mDisplayNumber, mByIndex, mSummaryLabels);
    ViewChanged();
    TitleChanged();
}

void TEvolayForm::SetDisplayNumber(uint32_t number) {
    mDisplayNumber = number;
    RefreshView();
}

void TEvolayForm::SetByIndex(bool byIndex) {
    mByIndex = byIndex;
    RefreshView();
}

void TEvolayForm::NewCommand() {
    if (!MayReplaceRun()) return;
    ClearMemo();
    str text;
    // Cancelling the seed query leaves the run as it was.
    if (!mPrompts.InputQuery("Init", "RandomSeed", text)) return;
    uint32_t seed = 0;
    // Fails only when the text gives no seed and the tick is 0 as well.
    if (!SeedFromText(text, GetTickCount(), seed)) return;
    uint32_t given = 0;
    // Parsing again with tick 0 tells whether the text itself gave the seed: "12" gives 12, a
    // typed seed; "abc" gives 0, so the clock seed was used and the text is kept in
    // mClockSeedText.
    mClockSeed = !SeedFromText(text, 0, given);
    mClockSeedText = mClockSeed ? text : str();
    mDriver.Start(seed);
    SetFile(str());
    if (mClockSeed)
        mprintf("seed \"%s\" is not a number other than 0: the clock seed %u is used\n",
                text.c_str(), seed);
    RefreshView();
}

void TEvolayForm::OpenCommand() {
    if (!MayReplaceRun()) return;
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    OpenRun(mOpenDialog.fileName);
}

void TEvolayForm::OpenFileCommand(const str& path) {
    if (MayReplaceRun()) OpenRun(path);
}

void TEvolayForm::OpenRun(const str& path) {
    // Only a whole run replaces the current one; anything else is refused
    // before the memo, the run or the view change.
    const TRunFile file = ReadRunFile(path);
    if (!file.IsRun()) {
        mPrompts.ShowError(FileProblem(path, file));
        return;
    }
    if (!CMain::KnownState(file.state)) {
        mPrompts.ShowError(UnknownStateProblem(path, file.state));
        return;
    }
    ClearMemo();
    // The settings and key times as they are now: a run saved before the
    // last drill goes on with the new times.
    mDriver.Start(file.seed);
    mDriver.Load(file);
    mprintf("%s: seed %u, generation %u\n", FileNameOf(path).c_str(), file.seed, file.year);
    if (KeyTimesChangedSince(file)) mprintf("%s\n", KEY_TIMES_CHANGED);
    TakeLoadedRun(path, file);
    // The loaded run carries its own seed, so a clock seed from an earlier New no longer applies.
    mClockSeed = false;
    RefreshView();
}

// Writes to the current file when it is writable and unchanged on disk; otherwise goes through
// Save As and leaves that file as it is. Returns true only when something was written.
bool TEvolayForm::SaveCommand() {
    if (!mFileWritable) return SaveAsCommand();
    if (!FileUnchangedOnDisk()) {
        mPrompts.ShowError(FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                                      "\"%1\" was changed on disk since it was "
                                                      "opened or saved; it is left as it is."),
                                    {TUiText::Verbatim(mFile)}));
        return SaveAsCommand();
    }
    try {
        mDriver.Save(mFile);
    } catch (const EFileStreamError& e) {
        // A write failure keeps the run marked as changed and returns false, so a pending close or
        // replace stops.
        mPrompts.ShowError(WriteProblem(e));
        return false;
    }
    // SetFile takes the new bytes and mark, so the run counts as saved.
    SetFile(mFile);
    return true;
}

bool TEvolayForm::SaveAsCommand() {
    if (!mPrompts.Execute(mSaveDialog, true)) return false;
    const str path = mSaveDialog.fileName;
    // Only a run file (or a layout file) is replaced: anything else chosen
    // by mistake stays as it is.
    std::error_code ec;
    if (std::filesystem::exists(path.c_str(), ec)) {
        const TRunFile there = ReadRunFile(path);
        // An existing file is replaced only when ReadRunFile finds a layout in it; any other file
        // is refused untouched.
        if (!there.HasLayout()) {
            mPrompts.ShowError(FormText(WB_TRANSLATE_NOOP("TEvolayForm",
                                                          "\"%1\" is not a run file; it is "
                                                          "left as it is."),
                                        {TUiText::Verbatim(path)}));
            return false;
        }
    }
    try {
        mDriver.Save(path);
    } catch (const EFileStreamError& e) {
        mPrompts.ShowError(WriteProblem(e));
        return false;
    }
    SetFile(path);
    return true;
}

void TEvolayForm::ImportCommand() {
    // The dialog's own title, filter and file come back however the command
    // ends, and the search, held while the command runs, goes on.
    struct Restore {
        TFileDialog& dialog;
        TRunControl& run;
        str title;
        int filterIndex;
        str fileName;
        ~Restore() {
            dialog.title = title;
            dialog.filterIndex = filterIndex;
            dialog.fileName = fileName;
            run.Release();
        }
    } restore{mOpenDialog, mRun, mOpenDialog.title, mOpenDialog.filterIndex, mOpenDialog.fileName};
    // Hold comes after restore is built, so every way out of the command releases it.
    mRun.Hold();

    mOpenDialog.title = IMPORT_TITLE;
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    const str layoutFile = mOpenDialog.fileName;
    TLayoutRead read = ReadLayout(layoutFile, TLayoutPolicy::Shown);
    // A layout that cannot be read is reported, and nothing is drawn or printed.
    if (!read.Good()) {
        mPrompts.ShowError(FileProblem(layoutFile, read.file));
        return;
    }
    // Settings are loaded before scoring, so the layout is scored under the current settings.
    LoadSettings();
    FillWhite(mView);
    Gene& layout = read.gene;
    layout.Score(NO_CUTOFF);  // a layout stored without a score is scored on the samples
    layout.Draw(&mView, 0, 0);
    ViewChanged();
    mprintf("######## %s ########\n", FileNameOf(layoutFile).c_str());
    // Prints the layout's report lines: an empty text file means the samples, a named one the text
    // after Analyse has run on it.
    const auto printReport = [&](const str& textFile) {
        for (const str& line : ReportLines(FileNameOf(layoutFile), layout, textFile))
            mprintf("%s\n", line.c_str());
    };
    printReport("");  // on the samples

    mOpenDialog.title = TEXT_TITLE;
    mOpenDialog.filterIndex = TEXT_FILTER_INDEX;
    mOpenDialog.fileName.clear();  // starts empty, in the working folder
    mOpenDialog.initialDir = WorkingFolder();
    // Cancelling here keeps the sample report already printed.
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    const str textFile = mOpenDialog.fileName;
    strs text;
    text.load(textFile);
    mprintf("## %s ##\n", FileNameOf(textFile).c_str());
    Analyse(layout, text);
    printReport(textFile);
    mprintf("ok\n");
}

// Draws dvorak's stroke map and adds TRIANGULAR_DRAWS draws of Triangular(PARENT_MAX) to
// mTriangular, whose entry 256 counts all draws; the counts are never reset, so each call adds to
// the previous ones.
void TEvolayForm::TestCommand() {
    FillWhite(mView);
    dvorak.DrawStrokeMap(&mView, 0, 0);
    for (uint32_t i = 0; i < TRIANGULAR_DRAWS; ++i) {
        ++mTriangular[Triangular(PARENT_MAX)];
        ++mTriangular[256];
    }
    // Prints the first 128 buckets as a count and as a share of all draws scaled to 16384: a
    // bucket holding 1/128 of the draws prints 128.0.
    for (int j = 0; j < 128; ++j)
        mprintf("%3d %d %.1f\n", j, static_cast<int>(mTriangular[j]),
                mTriangular[j] * 16384.0 / mTriangular[256]);
    ViewChanged();
    mprintf("ok\n");
}

// Prints the stroke time dvorak gives for the text and returns an empty string.
str TEvolayForm::KeyTimeCommand(const str& text) {
    const uint32_t t = dvorak.StrokeTime(std::string_view(text.c_str(), text.size()));
    mprintf("%s = %d\n", text.c_str(), static_cast<int>(t));
    return str();
}

// The empty window saves nothing; any other run is written as a snapshot and its path reported. A
// write failure is only reported, so closing goes on.
void TEvolayForm::CloseCommand() {
    if (mDriver.mState == ST_START) {
        // The empty window: no layout was made, there is nothing to keep.
        TerminalPrint(mReport, "Evolay: no search was run; no snapshot was written\n");
        return;
    }
    try {
        const str path = mDriver.SaveSnapshot();
        TerminalPrintf(mReport, "Evolay: the run is saved in %s (open it to go on)\n",
                       path.c_str());
    } catch (const EFileStreamError& e) {
        TerminalPrintf(mReport, "Evolay: the run could not be saved on closing: %s\n", e.what());
    }
}
