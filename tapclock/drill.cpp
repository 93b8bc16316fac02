#include "tapclock/drill.h"

#include <utility>

#include "corelib/strutil.h"
#include "formlib/clock.h"
#include "keytime/pair_key.h"

CDrill::CDrill(CPairTable& table, TDrillView& view, std::function<void()> autoSave)
    : mTable(table), mView(view), mAutoSave(std::move(autoSave)) {}

str DoubleAmpersands(const str& text) {
    str out;
    for (char c : text) {
        out += c;
        if (c == '&') out += c;
    }
    return out;
}

const char* CDrill::IdleInstruction() { return "ドリルするキーの組がありません"; }
const char* CDrill::StopMark() { return "中止"; }

str CDrill::Instruction(const str& current, const str& next) {
    if (next.size() < 2) return strfmt(" %c %c を連打", current[0], current[1]);
    return strfmt(" %c %c を連打 (次 %c %c )", current[0], current[1], next[0], next[1]);
}

void CDrill::Refill() {
    if (mQueue.size() >= 2) return;
    mQueue = mSource ? mSource() : str();
    if (mQueue.size() >= 2) return;
    // A source that has nothing to offer just now leaves one drill to the
    // table and is asked again at the next; without a source the table
    // orders them all.
    mQueue = mTable.LeastMeasuredPairs();
    if (mSource && mQueue.size() > 2) mQueue.resize(2);
}

void CDrill::Start() {
    Refill();
    mView.StopDisplayTimer();
    mTimed = false;
    mStrokes = 0;
    mMisses = 0;
    if (mQueue.size() < 2) {
        // An empty table: nothing to offer, and nothing may be read from the
        // queue. The drill stays idle until a table with pairs is loaded.
        mQueue.clear();
        mCurrent.clear();
        mNext.clear();
        mTarget.clear();
        mView.ShowInstruction(DoubleAmpersands(IdleInstruction()));
        mView.ShowElapsed("0");
        mView.ShowTarget("");
        mView.ResetTypingBox();
        return;
    }
    mCurrent = mQueue.substr(0, 2);
    mQueue.erase(0, 2);
    // A table replaced by an empty one after this pair was queued leaves no
    // preview; the queued pair is still drilled.
    Refill();
    mNext = mQueue.size() < 2 ? str() : str(mQueue.substr(0, 2));
    const str fixed = mView.FixedPair();
    if (fixed.size() >= 2) mCurrent = mNext = fixed.substr(0, 2);

    mTarget = mCurrent + mCurrent + mCurrent;
    mView.ShowInstruction(DoubleAmpersands(Instruction(mCurrent, mNext)));
    mView.ShowElapsed("0");
    mView.ShowTarget(DoubleAmpersands(mTarget));
    mView.ResetTypingBox();
}

void CDrill::Keystroke(const str& boxText, std::optional<uint32_t> eventMs) {
    if (boxText.empty()) return;
    const char c = boxText[static_cast<std::ptrdiff_t>(SjisLast(boxText))];

    if (!mTimed && !mCurrent.empty() && c == mCurrent[0]) {
        mTimed = true;
        mStartClock = timeGetTime();
        mStartEvent = eventMs;
        mView.StartDisplayTimer();
    }
    if (mTarget.empty()) return;

    if (c != mTarget[0]) {
        // The wrong character stays in the box; the next key is judged by
        // the last character again.
        ++mMisses;
        mView.ShowMiss();
        return;
    }
    mTarget.erase(0, 1);
    const bool complete = mTarget.empty();
    mView.ShowTarget(DoubleAmpersands(mTarget));
    mView.ResetTypingBox();
    if (++mStrokes >= 2) RepetitionEnds(eventMs);
    if (!complete) return;

    if (mView.AutoSaveChecked() && ++mAutoSaveCount >= 5) {
        mAutoSaveCount = 0;
        if (mAutoSave) mAutoSave();
    }
    Start();
}

void CDrill::RepetitionEnds(std::optional<uint32_t> eventMs) {
    mView.StopDisplayTimer();
    if (mMisses == 0) {
        // Time stamps of the key presses are free of the delay with which the
        // event loop handled them; mixing them with the clock would compare
        // two different clocks, so both keys must carry one.
        const uint32_t dt =
            (mStartEvent && eventMs) ? *eventMs - *mStartEvent : timeGetTime() - mStartClock;
        const auto first = static_cast<unsigned char>(mCurrent[0]);
        const auto second = static_cast<unsigned char>(mCurrent[1]);
        const bool stored = mTable.Table().contains(PairKey(first, second));
        const double avr = mTable.AddSample(first, second, 1, dt);
        if (stored) ++mSamplesStored;
        mView.ShowMeasurement(strfmt("dt=%d avr=%.0f", static_cast<int>(dt), avr));
    }
    mTimed = false;
    mStartEvent.reset();
    mMisses = 0;
    mStrokes = 0;
}

void CDrill::Esc() {
    mView.StopDisplayTimer();
    mView.ShowElapsed(StopMark());
}

void CDrill::Tick() { mView.ShowElapsed(strfmt("%u", timeGetTime() - mStartClock)); }
