/*
 * Carries out the session's menu commands on one pair table, the drill that measures it and the
 * plan source that orders its drills, and words every message the window shows. Tables are read
 * through CheckKeyTimeFile: only a file it classes as key times is loaded, and its bytes are kept
 * with mTableFile so that a later save can compare them with the disk. Every save runs through
 * SaveTo, which asks MayReplace first and then keeps the bytes just written. AutoSave reuses that
 * path with mAutoSaving set, so that errors are gathered in mSaveError rather than shown at once.
 * Show, New, a successful Open and a successful save move mSavedAt to the drill's sample count,
 * which is what Unsaved subtracts from. Show, New and Open restart the plan unless drills go
 * fewest first.
 */
#include "tapclock/session.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "corelib/channels.h"
#include "corelib/ui_text.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"

namespace {

// A text of the drill's dialogs.
TUiText SessionText(const char* source, std::initializer_list<TUiText> args = {}) {
    // Every dialog text of the session carries the context "CTapclockSession"; source is the
    // English pattern and args fill its %1, %2.
    return TUiText("CTapclockSession", source, args);
}
// Verbatim texts pass through untranslated: paths, strerror wording and numbers.
TUiText Verbatim(const str& text) { return TUiText::Verbatim(text); }
TUiText Number(unsigned long long n) { return TUiText::Verbatim(strfmt("%llu", n)); }

// Why a file cannot be taken as a key-time table, or cannot be replaced.
TUiText NotReadable(const str& path, int error) {
    // error is an errno value worded by strerror; a missing file is reported by passing ENOENT.
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession", "Cannot read \"%1\": %2."),
                       {Verbatim(path), Verbatim(std::strerror(error))});
}
TUiText NotKeyTimes(const str& path, int line) {
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession",
                                         "\"%1\" is not a key-time file: line %2 is not two "
                                         "keys and two numbers."),
                       {Verbatim(path), Number(line)});
}
TUiText KeptTable() {
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession", "The table in use is kept."));
}
TUiText LeftAsItIs() {
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession",
                                         "The file is left as it is; save the table with Save "
                                         "As under another name."));
}
TUiText Both(const TUiText& first, const TUiText& second) {
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession", "%1\n%2"), {first, second});
}
TUiText WriteProblem(const EFileStreamError& e) {
    // Without an errno or a file name, the stream error's own what() text is shown as it is.
    if (e.ErrorNumber() == 0 || e.FileName().empty()) return Verbatim(e.what());
    return SessionText(WB_TRANSLATE_NOOP("CTapclockSession", "Cannot create file \"%1\": %2"),
                       {Verbatim(e.FileName()), Verbatim(std::strerror(e.ErrorNumber()))});
}

// Absolute, lexically normalized paths are compared, so "./save.log" and "save.log" in the working
// folder match; symbolic links are not resolved. If either path cannot be made absolute, the
// strings are compared as given.
bool SamePath(const str& a, const str& b) {
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    const fs::path pa = fs::absolute(a.c_str(), ec1).lexically_normal();
    const fs::path pb = fs::absolute(b.c_str(), ec2).lexically_normal();
    return !ec1 && !ec2 ? pa == pb : a == b;
}

// "." when the current directory cannot be read.
str WorkingFolder() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? str(".") : str(p.string());
}

// The dialogs' titles and filters, in the context "TQtPrompts" of the window.
const char OPEN_TITLE[] = "打鍵時間の表を開く";
const char SAVE_TITLE[] = "名前を付けて保存";
const char TABLE_FILTER[] = "打鍵時間の表|*.log|すべてのファイル|*.*";

// The lines of a key-time file as samples: an estimated line is an unmeasured pair.
strs TableLines(const std::string& bytes) {
    strs lines = SplitLines(bytes);
    FilterEstimates(lines, TEstimates::AsUnmeasured);
    return lines;
}

}  // namespace

CTapclockSession::CTapclockSession(TDrillView& view, TWindowPrompts& prompts)
    : mPrompts(prompts), mDrill(mTable, view, [this] { AutoSave(); }), mPlan(mTable) {
    // mFewestFirst is already false here, so nothing changes: this only installs the plan as the
    // drill's pair source, and the first plan starts at Show.
    SetFewestFirst(false);
    mOpenDialog.title = OPEN_TITLE;
    mOpenDialog.filter = TABLE_FILTER;
    mSaveDialog.title = SAVE_TITLE;
    mSaveDialog.filter = TABLE_FILTER;
    mSaveDialog.defaultExt = "log";
    mOpenDialog.initialDir = mSaveDialog.initialDir = WorkingFolder();
}

void CTapclockSession::ReportUnreadable(const char* file, const char* consequence) const {
    // errno is read before WorkingFolder and strerror run, since either may change it. Callers set
    // errno just before; 0 gives the generic reason.
    const int error = errno;
    const str folder = WorkingFolder();
    const char* reason = error != 0 ? std::strerror(error) : "cannot be read";
    mprintf("cannot read %s in %s: %s (%s)\n", file, folder.c_str(), reason, consequence);
}

void CTapclockSession::TakeTableFile(const str& path, std::optional<std::string> bytes) {
    mTableFile = path;
    mTableBytes = std::move(bytes);
}

void CTapclockSession::Show() {
    // Cleared so that a value left over from earlier calls is not reported when NewTable fails
    // without setting errno.
    errno = 0;
    if (mTable.NewTable() != 0) ReportUnreadable(KEY_LIST_FILE, "no keys to drill");
    // A first start has no key-time file yet: keep the unmeasured table of
    // the key list rather than an empty one, so that the drill can begin.
    mOpenDialog.initialDir = mSaveDialog.initialDir = WorkingFolder();
    const TKeyTimeFileCheck file = CheckKeyTimeFile(KEY_TIME_FILE);
    // The bytes are dropped first and are kept only on the KeyTimes branch. A missing, unreadable
    // or foreign save.log therefore leaves none, and a later plain Save refuses to replace a file
    // that exists.
    TakeTableFile(KEY_TIME_FILE, std::nullopt);
    switch (file.kind) {
        case TKeyTimeFileCheck::TKind::KeyTimes:
            mTable.LoadLines(TableLines(file.bytes));
            mTableBytes = file.bytes;
            break;
        case TKeyTimeFileCheck::TKind::Missing:
            // A missing file carries no error number of its own; ENOENT supplies the reason.
            errno = ENOENT;
            ReportUnreadable(KEY_TIME_FILE, "starting from an unmeasured table");
            break;
        case TKeyTimeFileCheck::TKind::Unreadable:
            errno = file.error;
            ReportUnreadable(KEY_TIME_FILE, "starting from an unmeasured table");
            break;
        case TKeyTimeFileCheck::TKind::Other:
            mprintf(
                "%s in %s is not a key-time file (line %d); it is left as it is, starting "
                "from an unmeasured table\n",
                KEY_TIME_FILE, WorkingFolder().c_str(), file.badLine);
            break;
    }
    // The samples counted so far count as saved, so Unsaved starts at 0 for the table just read.
    mSavedAt = mDrill.SamplesStored();
    PlanAgain();
}

void CTapclockSession::PlanAgain() {
    // In fewest-first mode the plan is not the drill's pair source, so none is started;
    // SetFewestFirst(false) restarts it instead.
    if (!mFewestFirst) mPlan.Restart();
}

CTapclockSession::TPlanPhase CTapclockSession::PlanPhase() {
    if (mFewestFirst) return TPlanPhase::FewestFirst;
    if (!mPlan.HasWorkspace()) return TPlanPhase::NoWorkspace;
    // Takes a finished plan now, so that the phase can leave Planning without waiting for the
    // drill to ask for pairs.
    mPlan.Poll();
    const TPlanState& s = mPlan.State();
    if (!s.planned) return TPlanPhase::Planning;
    return s.enough ? TPlanPhase::Enough : TPlanPhase::Known;
}

void CTapclockSession::New() {
    errno = 0;
    if (mTable.NewTable() != 0) ReportUnreadable(KEY_LIST_FILE, "no keys to drill");
    mSavedAt = mDrill.SamplesStored();
    PlanAgain();
    dprintf("new\n");
}

bool CTapclockSession::Open() { return Open(mTableFile); }

bool CTapclockSession::Open(const str& path) {
    const TKeyTimeFileCheck file = CheckKeyTimeFile(path);
    switch (file.kind) {
        case TKeyTimeFileCheck::TKind::KeyTimes:
            break;
        case TKeyTimeFileCheck::TKind::Missing:
            mPrompts.ShowError(Both(NotReadable(path, ENOENT), KeptTable()));
            return false;
        case TKeyTimeFileCheck::TKind::Unreadable:
            mPrompts.ShowError(Both(NotReadable(path, file.error), KeptTable()));
            return false;
        case TKeyTimeFileCheck::TKind::Other:
            mPrompts.ShowError(Both(NotKeyTimes(path, file.badLine), KeptTable()));
            return false;
    }
    // The table is replaced only after the file passed the check, so every refusal above leaves
    // the table, the file name and the unsaved count as they were.
    mTable.LoadLines(TableLines(file.bytes));
    TakeTableFile(path, file.bytes);
    mSavedAt = mDrill.SamplesStored();
    PlanAgain();
    dprintf("load\n");
    if (mOnFileUsed) mOnFileUsed(path);
    return true;
}

bool CTapclockSession::Save() { return SaveTo(mTableFile, false); }

bool CTapclockSession::SaveAs(const str& path) { return SaveTo(path, true); }

bool CTapclockSession::MayReplace(const str& path, const TKeyTimeFileCheck& now,
                                  bool chosen) const {
    using TKind = TKeyTimeFileCheck::TKind;
    // A missing file may always be written. An unreadable file, or one that is not key times, is
    // refused even when the user chose it.
    if (now.kind == TKind::Missing) return true;
    if (now.kind == TKind::Unreadable) {
        SaveError(Both(NotReadable(path, now.error), LeftAsItIs()));
        return false;
    }
    if (now.kind == TKind::Other) {
        SaveError(Both(NotKeyTimes(path, now.badLine), LeftAsItIs()));
        return false;
    }
    // A key-time file: the one loaded or last saved, unchanged, or one the
    // user chose to replace.
    if (chosen) return true;
    // Example: save.log is loaded, then edited by another program; its bytes no longer equal
    // mTableBytes, so Save refuses, and SaveCommand then offers Save As.
    if (SamePath(path, mTableFile) && mTableBytes && *mTableBytes == now.bytes) return true;
    SaveError(Both(SessionText(WB_TRANSLATE_NOOP("CTapclockSession",
                                                 "\"%1\" was changed on disk since "
                                                 "it was loaded or saved."),
                               {Verbatim(path)}),
                   LeftAsItIs()));
    return false;
}

bool CTapclockSession::SaveTo(const str& path, bool chosen) {
    // The count is taken before writing; it becomes mSavedAt only once the write has succeeded.
    const uint64_t measured = mDrill.SamplesStored();
    if (!MayReplace(path, CheckKeyTimeFile(path), chosen)) return false;
    try {
        SavePairTableFile(mTable, path);
    } catch (const EFileStreamError& e) {
        SaveError(WriteProblem(e));
        return false;
    }
    mSavedAt = measured;
    mAutoSaveProblem = TUiText();
    // The file is read back so that the kept bytes are exactly what is on disk, which the next
    // Save compares against.
    const TKeyTimeFileCheck written = CheckKeyTimeFile(path);
    TakeTableFile(path, written.kind == TKeyTimeFileCheck::TKind::KeyTimes
                            ? std::optional<std::string>(written.bytes)
                            : std::nullopt);
    mprintf("save\n");
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path.c_str(), ec);
    // The absolute path is printed when it can be formed, the path as given otherwise.
    mprintf("  %s\n", ec ? path.c_str() : absolute.string().c_str());
    if (mOnFileUsed) mOnFileUsed(path);
    return true;
}

void CTapclockSession::SaveError(const TUiText& message) const {
    // Inside AutoSave, the message is kept for AutoSave to decide whether to show it; mSaveError
    // is mutable because this method is const.
    if (mAutoSaving)
        mSaveError = message;
    else
        mPrompts.ShowError(message);
}

void CTapclockSession::AutoSave() {
    mAutoSaving = true;
    mSaveError = TUiText();
    const bool saved = Save();
    mAutoSaving = false;
    if (saved) return;
    // Said once; the status keeps it while it holds.
    if (mSaveError.Plain() != mAutoSaveProblem.Plain()) mPrompts.ShowError(mSaveError);
    mAutoSaveProblem = mSaveError;
}

void CTapclockSession::NewCommand() {
    if (MayDropUnsaved()) New();
}

void CTapclockSession::OpenCommand() {
    if (!MayDropUnsaved()) return;
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    Open(mOpenDialog.fileName);
}

void CTapclockSession::OpenFileCommand(const str& path) {
    if (MayDropUnsaved()) Open(path);
}

bool CTapclockSession::SaveCommand() {
    // When the table file may not be replaced or written (the error said
    // why), the table goes elsewhere.
    return Save() || SaveAsCommand();
}

bool CTapclockSession::SaveAsCommand() {
    if (!mPrompts.Execute(mSaveDialog, true)) return false;
    return SaveAs(mSaveDialog.fileName);
}

bool CTapclockSession::MayDropUnsaved() {
    const uint64_t unsaved = Unsaved();
    if (unsaved == 0) return true;
    const TUiText question = Both(
        SessionText(
            WB_TRANSLATE_NOOP("CTapclockSession", "%1 measured samples are not saved in %2."),
            {Number(unsaved), Verbatim(mTableFile)}),
        SessionText(WB_TRANSLATE_NOOP("CTapclockSession", "Save them before they are dropped?")));
    switch (mPrompts.AskSaveChanges(question)) {
        case TSaveChoice::Save:
            // The result of SaveCommand is returned, so a failed Save followed by a cancelled Save
            // As stops the caller.
            return SaveCommand();
        case TSaveChoice::Discard:
            return true;
        case TSaveChoice::Cancel:
            break;
    }
    return false;
}

TProgress CTapclockSession::Progress() {
    const TCoverage c = mTable.Coverage();
    uint64_t samples = 0;
    // samples totals the per-pair counts held in the table, loaded ones included; the pace below
    // uses only this session's samples.
    for (const auto& [key, second] : mTable.Table()) samples += second.count;
    // The pace: the time from the first sample of this session to now, per
    // sample measured since; one sample more measures one more pair.
    const uint64_t stored = mDrill.SamplesStored();
    // Unsigned 32-bit subtraction wraps, so now - mPaceStart stays right across a wrap of the
    // millisecond clock.
    const uint32_t now = timeGetTime();
    // The first call that sees a sample only records the clock and the count; a pace needs a later
    // sample, so minutesLeft stays -1 until then.
    if (!mPaceStarted && stored > 0) {
        mPaceStarted = true;
        mPaceStart = now;
        mPaceSamples = stored;
    }
    double msPerPair = -1;
    if (mPaceStarted && stored > mPaceSamples)
        msPerPair =
            static_cast<double>(now - mPaceStart) / static_cast<double>(stored - mPaceSamples);
    TProgress p;
    p.measured = c.filled;
    p.pairs = c.entries;
    p.samples = samples;
    if (msPerPair >= 0)
        p.minutesLeft = std::lround(msPerPair * std::max(0, c.entries - c.filled) / 60000.0);
    return p;
}

str CTapclockSession::Test() {
    const int n = 80;
    double exponent = 0;
    // Summing log10 k for k from 80 down to 2 gives log10 of 80!, and the line prints it rounded
    // to a whole exponent.
    for (int k = n; k >= 2; --k) exponent += std::log10(static_cast<double>(k));
    const str line = strfmt("%d! = 10^%.0f", n, exponent);
    dprintf("%s\n", line.c_str());
    return line;
}

void CTapclockSession::SetFewestFirst(bool fewestFirst) {
    const bool changed = fewestFirst != mFewestFirst;
    mFewestFirst = fewestFirst;
    if (fewestFirst) {
        // With no pair source, the drill picks the least measured pairs itself.
        mDrill.SetPairSource(nullptr);
    } else {
        mDrill.SetPairSource([this] { return mPlan.Next(); });
        // A restart happens only when switching back from fewest first, so the table drilled
        // meanwhile is planned afresh.
        if (changed) mPlan.Restart();
    }
}
