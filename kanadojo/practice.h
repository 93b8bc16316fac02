// Typing one practice line and the figures of lines and sessions. A line is
// a sequence of kana; each kana is typed by the keys the layout's rules name
// for it (prefix key first, the mark's key after the kana). A key that is
// not the next of those keys is wrong: it marks the kana, changes nothing,
// and the kana must still be typed right. Right keys go through the typer,
// so the text shown as typed is what the input method would give. Times are
// the window system's key press time stamps in ms (any clock that only runs
// forward; differences are taken modulo 2^32).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "corelib/str.h"
#include "kanadojo/practice_text.h"
#include "kanatype/kana_typer.h"

// An interval between two key presses longer than this is a pause, not a
// measurement of the pair.
inline constexpr uint32_t PAUSE_MS = 2000;

struct TKeyPress {
    char key = 0;
    uint32_t ms = 0;
    bool right = false;
};

enum class TKeyOutcome { Right, Wrong, Ignored };

class CLineTyping {
public:
    // Every kana of target must be typable with rules (the line keeps a copy).
    CLineTyping(const TKanaTyper& rules, TKanaSeq target);
    // A practice line: its kana, with the words kept apart for showing.
    CLineTyping(const TKanaTyper& rules, TPracticeLine line);

    TKeyOutcome Key(char key, uint32_t ms);

    bool Finished() const { return mPos == mTarget.size(); }
    size_t Position() const { return mPos; }
    const TKanaSeq& Target() const { return mTarget; }
    // True when the kana at i begins a word after the first: a window shows
    // a space before it.
    bool StartsWord(size_t i) const {
        return std::binary_search(mWordStarts.begin(), mWordStarts.end(), i);
    }
    bool Missed(size_t i) const { return mMissed[i]; }
    // The text as typed so far (committed kana and a pending one), UTF-8.
    str Typed() const { return mCommitted + mTyper.PendingKana(); }
    // The keys still to press for the kana at Position(); empty when finished.
    str NextKeys() const;
    // What the last wrong key would have typed (empty before any): a kana
    // that was waiting for a mark is left out unless the key marked it.
    const str& LastWrong() const { return mLastWrong; }
    const std::vector<TKeyPress>& Presses() const { return mPresses; }
    // The time each kana was completed, for the kana before Position().
    const std::vector<uint32_t>& DoneMs() const { return mDoneMs; }
    // The keys of the kana at i.
    const str& KeysAt(size_t i) const { return mKeys[i]; }

private:
    TKanaSeq mTarget;
    std::vector<size_t> mWordStarts;
    std::vector<str> mKeys;
    std::vector<bool> mMissed;
    std::vector<uint32_t> mDoneMs;
    std::vector<TKeyPress> mPresses;
    TKanaTyper mTyper;
    size_t mPos = 0;
    str mCur;  // keys pressed for the current kana
    str mCommitted;
    str mLastWrong;
};

struct TTally {
    uint64_t count = 0;
    uint64_t total = 0;
    double Average() const { return count == 0 ? 0 : double(total) / double(count); }
};

using TKeyPair = std::pair<char, char>;

// Figures over lines: kana and keys per minute, accuracy, the time of each
// kana (from the completion of the kana before it) and of each ordered key
// pair (successive right keys, no wrong key and no pause between).
class CFigures {
public:
    void AddLine(const CLineTyping& line);
    void Add(const CFigures& other);

    int lines = 0;
    uint64_t kana = 0;        // kana typed to the end
    uint64_t kanaMissed = 0;  // of those, kana with a wrong key
    uint64_t kanaTimed = 0;   // kana timed from the kana before (not the first of a line)
    uint64_t kanaMs = 0;      // their time
    uint64_t keys = 0;        // key presses, wrong ones too
    uint64_t wrongKeys = 0;
    uint64_t keysTimed = 0;  // key presses timed from the press before
    uint64_t keysMs = 0;
    std::map<str, TTally> kanaTimes;
    std::map<TKeyPair, TTally> pairTimes;

    double KanaPerMinute() const { return kanaMs == 0 ? 0 : 60000.0 * kanaTimed / kanaMs; }
    double KeysPerMinute() const { return keysMs == 0 ? 0 : 60000.0 * keysTimed / keysMs; }
    // The share of kana typed without a wrong key, 1 without kana.
    double Accuracy() const { return kana == 0 ? 1 : double(kana - kanaMissed) / double(kana); }
    // The n slowest kana and key pairs by average time, slowest first.
    std::vector<std::pair<str, double>> SlowestKana(size_t n) const;
    std::vector<std::pair<TKeyPair, double>> SlowestPairs(size_t n) const;
};
