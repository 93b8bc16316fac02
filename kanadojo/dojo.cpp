/*
 * Parses Kanadojo's command line, converts session records to and from their one-line form, and
 * runs a practice apart from its window. Load reads the layout, the practice text and an optional
 * key-time file; Start reads the sessions file and practice.log from the working folder and starts
 * the first line. Key feeds each press to the current CLineTyping, Advance moves a finished line's
 * figures into the session and saves, and SetMode closes the session when the mode changes. Save
 * rewrites each file only if it still holds the bytes kept in mSessionsBytes or mLogBytes. The
 * calls must come in the order Load, Start, then any of Key, Advance, SetMode and Save.
 */
#include "kanadojo/dojo.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "corelib/atomic_file.h"
#include "corelib/channels.h"
#include "corelib/input_file.h"
#include "corelib/strs.h"
#include "formlib/fcreate_error.h"
#include "keymodel/key_time_file.h"
#include "keymodel/pair_table_file.h"
#include "keytime/pair_key.h"
#include "layout/read_layout.h"

namespace {

// The file's first PRACTICE_TEXT_MAX bytes, up to the last line end among
// them when it is longer; false with "cannot open <path>: <reason>" in problem.
bool ReadText(const str& path, str& bytes, str& problem) {
    // Cleared so that a directory, which is refused without calling fopen, is reported as EISDIR
    // rather than with a stale errno.
    errno = 0;
    std::FILE* f =
        std::filesystem::is_directory(path.c_str()) ? nullptr : std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        problem = CannotOpenText(path, errno != 0 ? errno : EISDIR);
        return false;
    }
    char buf[65536];
    size_t n;
    // The loop keeps reading while the text is at or below the cap, so a longer file yields at
    // least one byte past it; that extra byte is what tells it apart from a file of exactly
    // PRACTICE_TEXT_MAX bytes.
    while (bytes.size() <= PRACTICE_TEXT_MAX && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // After a read error the bytes read so far are still cut below, but the false return makes
    // Load give up.
    if (failed) problem = CannotOpenText(path, EIO);
    if (bytes.size() > PRACTICE_TEXT_MAX) {
        // Example: with 5-byte lines ("ｶｲﾅ\r\n"), the last '\n' before byte 262144 is at index
        // 262139, so 262140 bytes remain, which is 52428 whole lines. Without any line end in
        // range the text is cut at the cap itself.
        const size_t end = bytes.rfind('\n', PRACTICE_TEXT_MAX - 1);
        bytes.resize(end == str::npos ? PRACTICE_TEXT_MAX : end + 1);
    }
    return !failed;
}

// The whole file, "" when missing or unreadable.
std::string FileBytes(const char* path) {
    // Only the bytes are used here, whatever kind the check reports, so this also serves the
    // sessions file.
    const TKeyTimeFileCheck c = CheckKeyTimeFile(path);
    return c.bytes;
}

// Throws, leaving the file as it is, when it no longer holds what was read
// or last written.
void LeaveIfChanged(const char* path, const std::string& known) {
    // Because known is "" for a file that was missing, a file that another program has created
    // since then also counts as changed.
    if (FileBytes(path) == known) return;
    throw EFCreateError(path, 0, "it changed on disk since Kanadojo read it; it is left as it is");
}

}  // namespace

namespace {

const char USAGE[] =
    "usage: Kanadojo [--keytime FILE] [LAYOUT TEXT]\n"
    "Practise typing a layout on a text; the key-pair times measured while typing\n"
    "are added to practice.log in the working folder (tapjoin --sum adds them to\n"
    "save.log), the sessions to practice-sessions.txt. Without LAYOUT and TEXT,\n"
    "file dialogs ask for them (showing the pair chosen last).\n"
    "  LAYOUT          a layout file (.vy1), a snapshot or a bare layout section;\n"
    "                  the BEST section is used when the file has one\n"
    "  TEXT            kana text: Shift-JIS (half-width kana as narrowconv writes\n"
    "                  them, or full-width) or UTF-8\n"
    "  --keytime FILE  a key-time file (save.log) for the expected speed of a line\n";

}  // namespace

int ParseDojoArgs(int argc, char** argv, TDojoArgs& args, std::FILE* out, std::FILE* err) {
    std::vector<str> plain;
    for (int i = 1; i < argc; ++i) {
        const str a = argv[i];
        // Help wins wherever it stands, even after other arguments.
        if (a == "--help" || a == "-h") {
            std::fputs(USAGE, out);
            return 0;
        }
        if (a == "--keytime") {
            if (i + 1 >= argc) {
                std::fputs("Kanadojo: --keytime needs a file\n", err);
                std::fputs(USAGE, err);
                return 1;
            }
            args.keyTime = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(err, "Kanadojo: unknown option %s\n", a.c_str());
            std::fputs(USAGE, err);
            return 1;
        } else {
            plain.push_back(a);
        }
    }
    // Either no files (the window asks for them) or exactly the layout and the text.
    if (plain.size() != 2 && !plain.empty()) {
        std::fputs("Kanadojo: a layout file and a text file are needed (or neither)\n", err);
        std::fputs(USAGE, err);
        return 1;
    }
    if (!plain.empty()) {
        args.layout = plain[0];
        args.text = plain[1];
    }
    return -1;
}

bool ParseSessionLine(const str& line, TSessionRecord& out) {
    char start[64], mode[16];
    int lines = 0;
    CFigures& f = out.figures;
    unsigned long long v[8];
    // All eleven fields must convert; the widths 63 and 15 keep start and mode inside their
    // buffers, and text after the eleventh field is ignored.
    if (std::sscanf(line.c_str(), "%63s %15s %d %llu %llu %llu %llu %llu %llu %llu %llu", start,
                    mode, &lines, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) != 11)
        return false;
    if (std::strcmp(mode, "free") != 0 && std::strcmp(mode, "lesson") != 0) return false;
    // The record is written only after both checks pass, so a rejected line leaves out as it was.
    out.start = start;
    out.mode = mode;
    // Clears any per-kana and per-pair times left in out before the counts are set.
    f = CFigures();
    f.lines = lines;
    f.kana = v[0], f.kanaMissed = v[1], f.kanaTimed = v[2], f.kanaMs = v[3];
    f.keys = v[4], f.wrongKeys = v[5], f.keysTimed = v[6], f.keysMs = v[7];
    return true;
}

str SessionLine(const TSessionRecord& r) {
    const CFigures& f = r.figures;
    // The fields are written in the order ParseSessionLine reads them, so a written line parses
    // back as long as start and mode hold no spaces.
    return strfmt("%s %s %d %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64
                  " %" PRIu64 " %" PRIu64,
                  r.start.c_str(), r.mode.c_str(), f.lines, f.kana, f.kanaMissed, f.kanaTimed,
                  f.kanaMs, f.keys, f.wrongKeys, f.keysTimed, f.keysMs);
}

bool CDojo::Load(const str& layoutPath, const str& textPath, const str& keyTimePath, str& problem) {
    // Each step of Load depends on the previous one: the typer is built from the layout's kana
    // rules, and the text is split into words with that typer.
    const TLayoutRead read = ReadLayout(layoutPath, TLayoutPolicy::Keys);
    if (!read.Good()) {
        problem = layoutPath + ": " + read.problem;
        return false;
    }
    mGene = read.gene;
    mTyper = std::make_unique<TKanaTyper>(KanaRules(mGene));
    str bytes;
    if (!ReadText(textPath, bytes, problem)) return false;
    mText = TextWords(bytes, *mTyper);
    // The free lines hold at most FREE_LINE_KANA kana each; if there are none, the text cannot be
    // practised with this layout.
    mFreeLines = PracticeLines(mText, FREE_LINE_KANA);
    if (mFreeLines.empty()) {
        problem = textPath +
                  ": holds no kana this layout types (a kana text in Shift-JIS or UTF-8 is "
                  "expected)";
        return false;
    }
    mLesson = std::make_unique<CLesson>(mText, KanaByFrequency(mText));
    if (!keyTimePath.empty()) {
        strs lines;
        // A directory is refused before any attempt to read it as a key-time file.
        if (std::filesystem::is_directory(keyTimePath.c_str()) ||
            ReadKeyTimeFile(keyTimePath, lines, TEstimates::Keep).status != 0) {
            problem = keyTimePath + ": cannot be read";
            return false;
        }
        TPairTime table;
        if (LoadPairTime(table, lines) == 0) {
            problem = keyTimePath + ": holds no key-pair times";
            return false;
        }
        mExpected = std::move(table);
    }
    // The paths are stored only after every check has passed.
    mLayoutPath = layoutPath;
    mTextPath = textPath;
    mKeyTimePath = keyTimePath;
    return true;
}

namespace {

str LocalTime(std::time_t now) {
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    // The format has no spaces, so ParseSessionLine's %63s reads it back whole.
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

}  // namespace

void CDojo::Start(std::time_t now) {
    // The state of any earlier start is cleared so that this session begins afresh.
    mStart = LocalTime(now);
    mSessionLines.clear();
    mHistory.clear();
    mSessionsBytes.clear();
    mLogBytes.clear();
    if (std::filesystem::exists(SESSIONS_FILE)) {
        strs lines;
        mSessionsBytes = FileBytes(SESSIONS_FILE);
        if (lines.load(SESSIONS_FILE) != 0) {
            mprintf("cannot read %s: it is left as it is and this session is not kept\n",
                    SESSIONS_FILE);
            mSessionsWritable = false;
        }
        // Every line is kept verbatim for the rewrite, unparsable ones included; only the lines
        // that parse go into the history.
        for (const str& line : lines) {
            mSessionLines.push_back(line);
            TSessionRecord r;
            if (ParseSessionLine(line, r)) mHistory.push_back(r);
        }
    }
    const TKeyTimeFileCheck log = CheckKeyTimeFile(PRACTICE_LOG_FILE);
    // For any other kind, mLogBytes stays "" and the log stays writable, so Save writes it only
    // while it is still missing or empty.
    if (log.kind == TKeyTimeFileCheck::TKind::KeyTimes) {
        strs lines = SplitLines(log.bytes);
        FilterEstimates(lines, TEstimates::AsUnmeasured);
        mBaseLog.LoadLines(lines);
        mLogBytes = log.bytes;
    } else if (log.kind == TKeyTimeFileCheck::TKind::Unreadable) {
        mprintf("cannot read %s: it is left as it is and no key times are kept\n",
                PRACTICE_LOG_FILE);
        mLogWritable = false;
    } else if (log.kind == TKeyTimeFileCheck::TKind::Other) {
        mprintf(
            "%s is not a key-time file (line %d): it is left as it is and no key times are "
            "kept\n",
            PRACTICE_LOG_FILE, log.badLine);
        mLogWritable = false;
    }
    NextLine();
}

void CDojo::NextLine() {
    // Advance sets mJustUnlocked again after this call, so a newly unlocked kana survives the
    // change of line.
    mJustUnlocked.clear();
    TPracticeLine target;
    if (mMode == TPracticeMode::Lesson) {
        target = mLesson->NextLine();
    } else {
        target = mFreeLines[mFreeIndex];
        // mFreeIndex points one past the line shown and wraps after the last line; for example,
        // with 3 lines, showing line index 2 sets it to 0. ModeLine relies on this.
        mFreeIndex = (mFreeIndex + 1) % mFreeLines.size();
    }
    mLine = std::make_unique<CLineTyping>(*mTyper, std::move(target));
}

TKeyOutcome CDojo::Key(char key, uint32_t ms) {
    const TKeyOutcome outcome = mLine->Key(key, ms);
    // Only presses the line does not ignore count as unsaved.
    if (outcome != TKeyOutcome::Ignored) ++mKeysSinceSave;
    return outcome;
}

bool CDojo::Advance() {
    if (!mLine->Finished()) return false;
    mLastLine = CFigures();
    mLastLine.AddLine(*mLine);
    mSession.Add(mLastLine);
    str unlocked;
    // The newest unlocked kana is the last one in UnlockedKana.
    if (mMode == TPracticeMode::Lesson && mLesson->LineDone(mLastLine))
        unlocked = mLesson->UnlockedKana().back();
    NextLine();
    mJustUnlocked = unlocked;
    // Saving comes last, so if it throws, the line is already counted, the next line has started,
    // and mKeysSinceSave stays above zero.
    Save();
    return true;
}

void CDojo::SetMode(TPracticeMode mode) {
    // A session is recorded with the mode its lines were typed in: what was
    // typed in the other mode is saved and kept as a session of its own.
    if (mode != mMode && Session().keys > 0) {
        // If Save throws, nothing below runs and the mode stays as it was.
        Save();
        const CFigures session = Session();
        // The finished session's pairs move into the base log; because mSession is then reset,
        // later saves add them exactly once.
        mBaseLog = PracticeLog(session);
        // ModeName still gives the old mode here, because mMode changes only below. The new
        // session keeps the same mStart.
        const TSessionRecord r{mStart, ModeName(), session};
        mSessionLines.push_back(SessionLine(r));
        mHistory.push_back(r);
        mSession = CFigures();
        mLastLine = CFigures();
    }
    mMode = mode;
    NextLine();
}

const char* CDojo::ModeName() const { return mMode == TPracticeMode::Lesson ? "lesson" : "free"; }

CPairTable CDojo::PracticeLog(const CFigures& session) const {
    CPairTable table = mBaseLog;
    // Keys are cast to unsigned char so that bytes above 127 index as 128 to 255.
    for (const auto& [pair, t] : session.pairTimes)
        table.AddPairSample(static_cast<unsigned char>(pair.first),
                            static_cast<unsigned char>(pair.second), static_cast<uint32_t>(t.count),
                            static_cast<uint32_t>(t.total));
    return table;
}

CFigures CDojo::Session() const {
    CFigures all = mSession;
    if (mLine && !mLine->Presses().empty()) {
        CFigures line;
        line.AddLine(*mLine);
        // The unfinished line's keys and times count, but the line itself does not count as a
        // line.
        line.lines = 0;  // unfinished
        all.Add(line);
    }
    return all;
}

void CDojo::Save() {
    const CFigures session = Session();
    // The log is written only when the session has pair times; a throw from LeaveIfChanged leaves
    // mLogBytes and the counter of unsaved keys unchanged.
    if (mLogWritable && !session.pairTimes.empty()) {
        LeaveIfChanged(PRACTICE_LOG_FILE, mLogBytes);
        SavePairTableFile(PracticeLog(session), PRACTICE_LOG_FILE);
        // The file is read back because SavePairTableFile chooses its format, so the next
        // comparison is with what is actually on disk.
        mLogBytes = FileBytes(PRACTICE_LOG_FILE);
    }
    if (mSessionsWritable && session.keys > 0) {
        str text;
        // The current session is always the last line and is rebuilt on each save, so repeated
        // saves replace that line instead of adding more.
        for (const str& line : mSessionLines) text += line + "\r\n";
        TSessionRecord r{mStart, ModeName(), session};
        text += SessionLine(r) + "\r\n";
        LeaveIfChanged(SESSIONS_FILE, mSessionsBytes);
        WriteFileAtomic(SESSIONS_FILE, text);
        mSessionsBytes = text;
    }
    // This is reached only when both files were written or skipped without a throw.
    mKeysSinceSave = 0;
}

std::optional<double> CDojo::ExpectedKanaPerMinute(const CLineTyping& line) const {
    // Fewer than two kana give no key pair to time.
    if (!mExpected || line.Target().size() < 2) return std::nullopt;
    // From the first kana's last key to the line's last key, pair by pair.
    str keys;
    for (size_t i = 0; i < line.Target().size(); ++i) keys += line.KeysAt(i);
    uint64_t ms = 0;
    // Timing starts at the first kana's last key, so the time spent typing the first kana is not
    // counted. Example: for かいがい with keys "aoano", the pairs a-o, o-a, a-n and n-o take
    // 200+200+100+100 = 600 ms. A pair missing from the table counts as FILL_START.
    for (size_t i = line.KeysAt(0).size(); i < keys.size(); ++i) {
        const auto it = mExpected->find(
            PairKey(static_cast<unsigned char>(keys[i - 1]), static_cast<unsigned char>(keys[i])));
        ms += it == mExpected->end() ? FILL_START : it->second;
    }
    if (ms == 0) return std::nullopt;
    // The kana after the first one are what the timed span covers: 3 * 60000 / 600 = 300 kana per
    // minute. A total of zero returns nullopt above, so there is no division by zero.
    return 60000.0 * double(line.Target().size() - 1) / double(ms);
}
