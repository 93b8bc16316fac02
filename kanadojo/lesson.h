// The lessons: practice on the text's most frequent kana only. A lesson line
// is made of fragments cut from the text's words: the runs of kana that are
// all unlocked, those with the newest kana first. After a line typed at or
// above the speed and accuracy thresholds the next kana by frequency is
// unlocked.
#pragma once

#include <vector>

#include "corelib/str.h"
#include "kanadojo/practice.h"
#include "kanadojo/practice_text.h"

inline constexpr size_t LESSON_FIRST_KANA = 6;   // kana unlocked at the start
inline constexpr double LESSON_SPEED = 60;       // kana per minute a line must reach
inline constexpr double LESSON_ACCURACY = 0.95;  // share of kana without a wrong key
inline constexpr size_t LESSON_LINE_KANA = 20;   // kana per lesson line (at least)

class CLesson {
public:
    // order: the text's kana, most frequent first.
    CLesson(std::vector<std::vector<TKanaSeq>> text, std::vector<str> order,
            size_t unlocked = LESSON_FIRST_KANA);

    size_t Unlocked() const { return mUnlocked; }
    // The unlocked kana, in unlock order; the last is the newest.
    std::vector<str> UnlockedKana() const;
    // The kana that the next unlock adds; empty when all are unlocked.
    str NextKana() const;

    // The next lesson line; each fragment is a word of it.
    TPracticeLine NextLine();
    // A finished line's figures: unlocks the next kana when they pass both
    // thresholds; true when it did.
    bool LineDone(const CFigures& line);

private:
    void CutFragments();

    std::vector<std::vector<TKanaSeq>> mText;
    std::vector<str> mOrder;
    size_t mUnlocked;
    std::vector<TKanaSeq> mFragments;  // newest kana first
    size_t mCursor = 0;
};
