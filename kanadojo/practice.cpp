/*
 * Follows the typing of one line of kana press by press and sums the timings of finished lines
 * into figures. CLineTyping looks up each kana's key string once and compares every press with the
 * next expected key. It feeds right keys to its own typer for the shown text and records every
 * press and each kana's completion time. CFigures::AddLine reads those records afterwards, Add
 * merges the figures of lines into a session, and Slowest ranks either tally map by average time.
 */
#include "kanadojo/practice.h"

#include <algorithm>

CLineTyping::CLineTyping(const TKanaTyper& rules, TKanaSeq target)
    : mTarget(std::move(target)), mMissed(mTarget.size(), false), mTyper(rules) {
    mTyper.Reset();
    // mKeys is indexed like mTarget, so mPos selects both the kana and its keys.
    for (const str& kana : mTarget) mKeys.push_back(rules.KeysOf(kana));
}

CLineTyping::CLineTyping(const TKanaTyper& rules, TPracticeLine line)
    : CLineTyping(rules, std::move(line.kana)) {
    mWordStarts = std::move(line.wordStarts);
}

str CLineTyping::NextKeys() const {
    if (Finished()) return str();
    // mCur is always a prefix of mKeys[mPos], so the rest is what remains; for example, keys "tp"
    // after "t" give "p".
    return mKeys[mPos].substr(mCur.size());
}

TKeyOutcome CLineTyping::Key(char key, uint32_t ms) {
    if (Finished()) return TKeyOutcome::Ignored;
    const str& expected = mKeys[mPos];
    // Only the exact next key of the kana's key string counts. When the string is complete, the
    // kana's completion time is stamped and the next kana begins.
    if (mCur.size() < expected.size() && expected[mCur.size()] == key) {
        mPresses.push_back({key, ms, true});
        mCur += key;
        mCommitted += mTyper.Key(key);
        if (mCur == expected) {
            mDoneMs.push_back(ms);
            mCur.clear();
            ++mPos;
        }
        return TKeyOutcome::Right;
    }
    mPresses.push_back({key, ms, false});
    // A wrong key leaves mCur, mPos and the real typer untouched; it only marks the kana as
    // missed.
    mMissed[mPos] = true;
    // What the key types: a kana that waited is committed by it and left out,
    // unless the key marks it.
    TKanaTyper probe = mTyper;
    const str waiting = mTyper.PendingKana();
    mLastWrong = probe.Key(key);
    mLastWrong += probe.Flush();
    // For example, with か waiting, 'h' yields "かは" and is cut to "は". 'n' marks it to "が", which
    // does not begin with か's bytes, so it stays.
    if (!waiting.empty() && mLastWrong.compare(0, waiting.size(), waiting) == 0)
        mLastWrong.erase(0, waiting.size());
    return TKeyOutcome::Wrong;
}

void CFigures::AddLine(const CLineTyping& line) {
    ++lines;
    const std::vector<uint32_t>& done = line.DoneMs();
    kana += done.size();
    for (size_t i = 0; i < done.size(); ++i) {
        if (line.Missed(i)) ++kanaMissed;
        // The first kana of a line counts and can be missed, but it has no earlier completion to
        // be timed from. For example, completions at 1000, 1300 and 1700 give 300 and 400.
        if (i == 0) continue;
        // The subtraction is unsigned, so a clock that wrapped between the two presses still gives
        // the right difference.
        const uint32_t ms = done[i] - done[i - 1];
        ++kanaTimed;
        kanaMs += ms;
        TTally& t = kanaTimes[line.Target()[i]];
        ++t.count;
        t.total += ms;
    }
    const std::vector<TKeyPress>& presses = line.Presses();
    keys += presses.size();
    for (size_t i = 0; i < presses.size(); ++i) {
        if (!presses[i].right) ++wrongKeys;
        if (i == 0) continue;
        const uint32_t ms = presses[i].ms - presses[i - 1].ms;
        ++keysTimed;
        keysMs += ms;
        // A pair is timed only when both keys were right and the gap is at most PAUSE_MS. For
        // example, a@1000, a@1200, n@1300, q@1500 give aa 200 and an 100, but nothing for n-q.
        if (presses[i].right && presses[i - 1].right && ms <= PAUSE_MS) {
            TTally& t = pairTimes[{presses[i - 1].key, presses[i].key}];
            ++t.count;
            t.total += ms;
        }
    }
}

void CFigures::Add(const CFigures& o) {
    lines += o.lines;
    kana += o.kana;
    kanaMissed += o.kanaMissed;
    kanaTimed += o.kanaTimed;
    kanaMs += o.kanaMs;
    keys += o.keys;
    wrongKeys += o.wrongKeys;
    keysTimed += o.keysTimed;
    keysMs += o.keysMs;
    for (const auto& [k, t] : o.kanaTimes) {
        kanaTimes[k].count += t.count;
        kanaTimes[k].total += t.total;
    }
    for (const auto& [k, t] : o.pairTimes) {
        pairTimes[k].count += t.count;
        pairTimes[k].total += t.total;
    }
}

namespace {

template <class K>
std::vector<std::pair<K, double>> Slowest(const std::map<K, TTally>& times, size_t n) {
    std::vector<std::pair<K, double>> out;
    for (const auto& [k, t] : times) out.emplace_back(k, t.Average());
    // stable_sort keeps the map's key order among equal averages, so ties come out in ascending
    // key order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > n) out.resize(n);
    return out;
}

}  // namespace

std::vector<std::pair<str, double>> CFigures::SlowestKana(size_t n) const {
    return Slowest(kanaTimes, n);
}

std::vector<std::pair<TKeyPair, double>> CFigures::SlowestPairs(size_t n) const {
    return Slowest(pairTimes, n);
}
