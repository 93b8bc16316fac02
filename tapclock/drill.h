// The timing drill: shows one ordered key pair at a time, lets the typist
// strike it three times in a row and adds the interval between the first and
// the second key of every faultless repetition to the pair table. GUI-free:
// the labels, the typing box, the display timer and the two settings of the
// window are reached through TDrillView, the clock through formlib's clock
// seam (timeGetTime), so that tests drive it with a fake clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "corelib/str.h"
#include "pairtable/pair_table.h"

// What the drill needs of its window. Texts are Shift-JIS; the label texts
// have every "&" doubled, as the form library's captions expect.
class TDrillView {
public:
    virtual ~TDrillView() = default;
    virtual void ShowInstruction(const str& text) = 0;  // the pair to drill and the next one
    virtual void ShowMeasurement(const str& text) = 0;  // the last interval and the average
    virtual void ShowTarget(const str& text) = 0;       // the keys still to type
    virtual void ShowElapsed(const str& text) = 0;      // running ms, or the stop mark
    // Empties the typing box without that counting as a keystroke and gives
    // it the keyboard focus.
    virtual void ResetTypingBox() = 0;
    // The periodic display tick (Tick every 33 ms); Start restarts a running one.
    virtual void StartDisplayTimer() = 0;
    virtual void StopDisplayTimer() = 0;
    // The fixed pair box: when it holds two bytes or more, its first two are
    // drilled instead of the queue's pair.
    virtual str FixedPair() const = 0;
    virtual bool AutoSaveChecked() const = 0;
    // A key that is not the one to type next was struck (the window flashes).
    virtual void ShowMiss() {}
};

class CDrill {
public:
    // Both must outlive the drill. autoSave runs after every fifth drill
    // completed with AutoSave checked, before the next drill starts.
    CDrill(CPairTable& table, TDrillView& view, std::function<void()> autoSave);

    // Where the queue of pairs to drill comes from when it runs short: the
    // pairs the source returns, two bytes each; when it returns none just
    // then, one of the table's least measured pairs, and the source is asked
    // again at the next drill. Without a source (the default, and after an
    // empty one is set) the table's least measured pairs in random order.
    using TPairSource = std::function<str()>;
    void SetPairSource(TPairSource source) { mSource = std::move(source); }

    // Starts the next drill (Space, and after every completed drill). With
    // no pair to drill it shows the idle instruction and stays idle.
    void Start();
    // One change of the typing box, whose whole text is boxText. eventMs is
    // the window system's time stamp of the key press behind the change, when
    // it has one; a repetition whose two keys both carry one is timed by
    // them, any other by the millisecond clock at handling.
    void Keystroke(const str& boxText, std::optional<uint32_t> eventMs = std::nullopt);
    // Esc: stops the display and shows the stop mark; the drill goes on, so a
    // repetition being timed still ends with its next correct key.
    void Esc();
    // The display tick: the ms since the current repetition's first key.
    void Tick();

    bool Drilling() const { return !mTarget.empty(); }
    const str& Queue() const { return mQueue; }
    const str& Target() const { return mTarget; }
    // The pair being drilled and the one after it (two bytes each, or empty).
    const str& Current() const { return mCurrent; }
    const str& Next() const { return mNext; }
    // Samples stored in the table since construction (pairs the table lacks
    // are not counted): the owner compares it with its value at the last save.
    uint64_t SamplesStored() const { return mSamplesStored; }

    // The texts the drill shows; &-doubling is the caller's concern.
    static str Instruction(const str& current, const str& next);
    static const char* IdleInstruction();
    static const char* StopMark();

private:
    void RepetitionEnds(std::optional<uint32_t> eventMs);
    // Refills the queue from the source when it holds less than a pair.
    void Refill();

    CPairTable& mTable;
    TDrillView& mView;
    std::function<void()> mAutoSave;
    TPairSource mSource;

    str mQueue;
    str mCurrent;  // two bytes while drilling
    str mNext;     // two bytes, or empty when nothing follows
    str mTarget;
    bool mTimed = false;                  // the current repetition's first key was struck
    uint32_t mStartClock = 0;             // the clock at that key
    std::optional<uint32_t> mStartEvent;  // its key press time stamp, when it had one
    int mStrokes = 0;
    int mMisses = 0;
    int mAutoSaveCount = 0;
    uint64_t mSamplesStored = 0;
};

// text with every "&" doubled.
str DoubleAmpersands(const str& text);
