/*
 * Builds lesson lines from the text's words limited to the unlocked kana. CutFragments rebuilds
 * the fragment list whenever the unlocked count is set, in the constructor and in LineDone.
 * NextLine cycles through that list with mCursor, which carries over from line to line.
 */
#include "kanadojo/lesson.h"

#include <algorithm>
#include <set>

// The unlocked count is clamped to the number of kana in order.
CLesson::CLesson(std::vector<std::vector<TKanaSeq>> text, std::vector<str> order, size_t unlocked)
    : mText(std::move(text)),
      mOrder(std::move(order)),
      mUnlocked(std::min(unlocked, mOrder.size())) {
    CutFragments();
}

std::vector<str> CLesson::UnlockedKana() const {
    return std::vector<str>(mOrder.begin(), mOrder.begin() + mUnlocked);
}

str CLesson::NextKana() const { return mUnlocked < mOrder.size() ? mOrder[mUnlocked] : str(); }

void CLesson::CutFragments() {
    const std::set<str> allowed(mOrder.begin(), mOrder.begin() + mUnlocked);
    // With nothing unlocked this is empty and no run contains it.
    const str newest = mUnlocked == 0 ? str() : mOrder[mUnlocked - 1];
    std::set<TKanaSeq> seen;
    std::vector<TKanaSeq> withNewest, others;
    const auto keep = [&](TKanaSeq& run) {
        // Runs of one kana and repeated runs are dropped; e.g. with か and い unlocked, the word かいが
        // yields かい, and が breaks the run.
        if (run.size() >= 2 && seen.insert(run).second) {
            const bool hasNewest = std::find(run.begin(), run.end(), newest) != run.end();
            (hasNewest ? withNewest : others).push_back(run);
        }
        run.clear();
    };
    for (const auto& words : mText) {
        for (const TKanaSeq& word : words) {
            TKanaSeq run;
            for (const str& kana : word) {
                if (allowed.count(kana) != 0)
                    run.push_back(kana);
                else
                    keep(run);
            }
            keep(run);
        }
    }
    mFragments = std::move(withNewest);
    mFragments.insert(mFragments.end(), others.begin(), others.end());
    // Too few kana for a fragment of two: the unlocked kana themselves.
    if (mFragments.empty())
        for (const str& kana : UnlockedKana()) mFragments.push_back({kana});
    // The old cursor could point past the rebuilt list.
    mCursor = 0;
}

TPracticeLine CLesson::NextLine() {
    TPracticeLine line;
    if (mFragments.empty()) return line;
    // Whole fragments are added until at least 20 kana, so a line can run over; with three-kana
    // fragments, seven give 21 kana.
    while (line.kana.size() < LESSON_LINE_KANA) {
        const TKanaSeq& f = mFragments[mCursor];
        mCursor = (mCursor + 1) % mFragments.size();
        if (!line.kana.empty()) line.wordStarts.push_back(line.kana.size());
        line.kana.insert(line.kana.end(), f.begin(), f.end());
    }
    return line;
}

bool CLesson::LineDone(const CFigures& line) {
    if (mUnlocked >= mOrder.size()) return false;
    if (line.KanaPerMinute() < LESSON_SPEED || line.Accuracy() < LESSON_ACCURACY) return false;
    ++mUnlocked;
    CutFragments();
    return true;
}
