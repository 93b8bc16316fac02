// The practice program apart from its window: the layout, its typer and the
// practice text; the current line in the free mode (the text's lines in
// order) or the lesson mode; the figures of the line, the session and the
// sessions before; the files of the working folder: the sessions (one line
// per session, rewritten whole) and the key-pair times measured while
// typing (a key-time file that tapjoin adds to save.log). Both are written
// atomically at the end of every line, on Save and on closing, so a session
// is never lost by closing the window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corelib/str.h"
#include "kanadojo/lesson.h"
#include "kanadojo/practice.h"
#include "kanadojo/practice_text.h"
#include "kanatype/kana_typer.h"
#include "keytime/pair_time.h"
#include "layout/gene.h"
#include "pairtable/pair_table.h"

constexpr char PRACTICE_LOG_FILE[] = "practice.log";
constexpr char SESSIONS_FILE[] = "practice-sessions.txt";
inline constexpr size_t FREE_LINE_KANA = 30;  // kana per line in the free mode (at most)
// Of a longer practice text only the lines in its first 256 KB are used:
// enough to practise on for many sessions, and a corpus of many megabytes
// loads at once.
inline constexpr size_t PRACTICE_TEXT_MAX = 256 * 1024;

enum class TPracticeMode { Free, Lesson };

// One session as the sessions file keeps it.
struct TSessionRecord {
    str start;         // local time "YYYY-MM-DDTHH:MM:SS"
    str mode;          // "free" or "lesson"
    CFigures figures;  // without the per-kana and per-pair times
};

// A session line: "start mode lines kana missed kanaTimed kanaMs keys wrong
// keysTimed keysMs"; false when the line is no such line.
bool ParseSessionLine(const str& line, TSessionRecord& out);
str SessionLine(const TSessionRecord& r);

// The command line: Kanadojo [--keytime FILE] [LAYOUT TEXT]; without the two
// files, layout and text are empty (the window asks for them).
struct TDojoArgs {
    str layout;
    str text;
    str keyTime;
};
// -1 when the program goes on with args; otherwise the exit code, after the
// usage on out (--help, 0) or a message and the usage on err (1).
int ParseDojoArgs(int argc, char** argv, TDojoArgs& args, std::FILE* out, std::FILE* err);

class CDojo {
public:
    // Reads the layout, the practice text and, unless keyTimePath is empty,
    // a key-time file for expected times. False with problem naming the file
    // and the reason.
    bool Load(const str& layoutPath, const str& textPath, const str& keyTimePath, str& problem);
    // Reads the sessions file and the key-time file of the practice from
    // the working folder and starts the first line (the window does, once
    // its memo shows what this prints). A file that exists but cannot be
    // read, or a practice.log that is not a key-time file, is named on
    // mprintf and is then never written over.
    void Start(std::time_t now);

    TKeyOutcome Key(char key, uint32_t ms);
    // Space or Enter: at the end of a line, its figures go into the session
    // (a lesson may unlock a kana), the files are saved and the next line
    // starts; true then. Elsewhere nothing happens. Throws when a file
    // cannot be written (the line is counted all the same).
    bool Advance();
    // Starts the free mode or the lessons with a new line; the unfinished
    // line is dropped. When the mode changes, what was typed so far is saved
    // (Save; its error is thrown and the mode stays) and kept as a session of
    // the old mode; a new session of the new mode begins.
    void SetMode(TPracticeMode mode);
    TPracticeMode Mode() const { return mMode; }
    // Writes both files; the measurements of the unfinished line count too.
    // A file that changed on disk since it was read or written (another
    // program wrote it) is left as it is. Throws EFCreateError naming a file
    // that could not be written or was left; the old file is then intact and
    // the figures are kept for the next try.
    void Save();
    // True while keys typed since the last save (an unfinished line, or
    // lines whose save failed) are in no file.
    bool Unsaved() const { return mKeysSinceSave > 0; }

    const Gene& Layout() const { return mGene; }
    // The files Load read, as given to it.
    const str& LayoutPath() const { return mLayoutPath; }
    const str& TextPath() const { return mTextPath; }
    const str& KeyTimePath() const { return mKeyTimePath; }
    const CLineTyping& Line() const { return *mLine; }
    const CFigures& LastLine() const { return mLastLine; }
    // The session so far, the unfinished line's measurements included.
    CFigures Session() const;
    const std::vector<TSessionRecord>& History() const { return mHistory; }
    const CLesson* Lesson() const { return mLesson.get(); }
    // A line's kana per minute if each key pair took its time in the
    // key-time file; nullopt without that file.
    std::optional<double> ExpectedKanaPerMinute(const CLineTyping& line) const;
    // The newest kana the last Advance unlocked, or empty.
    const str& JustUnlocked() const { return mJustUnlocked; }
    size_t FreeLineIndex() const { return mFreeIndex; }
    size_t FreeLineCount() const { return mFreeLines.size(); }

private:
    void NextLine();
    const char* ModeName() const;
    // The key-time file as read at the start with the session's pair times added.
    CPairTable PracticeLog(const CFigures& session) const;

    str mLayoutPath, mTextPath, mKeyTimePath;
    Gene mGene;
    std::unique_ptr<TKanaTyper> mTyper;
    std::vector<std::vector<TKanaSeq>> mText;
    std::vector<TPracticeLine> mFreeLines;
    std::unique_ptr<CLesson> mLesson;
    std::optional<TPairTime> mExpected;
    TPracticeMode mMode = TPracticeMode::Free;
    std::unique_ptr<CLineTyping> mLine;
    size_t mFreeIndex = 0;
    CFigures mSession;
    CFigures mLastLine;
    str mJustUnlocked;
    str mStart;
    std::vector<str> mSessionLines;  // the sessions file's lines before this session
    std::vector<TSessionRecord> mHistory;
    bool mSessionsWritable = true;
    CPairTable mBaseLog;  // the key-time file as read at the start (and earlier sessions)
    bool mLogWritable = true;
    // What the two files held when read or last written ("" when missing):
    // a file changed on disk since is never written over.
    std::string mSessionsBytes, mLogBytes;
    uint64_t mKeysSinceSave = 0;  // keys taken since the last save
};
