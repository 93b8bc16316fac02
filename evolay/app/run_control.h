// The share of the processor the search gets beside the window. The track
// bar position (0..BAR_MAX, 10 % per tick) is set by the user or by the Run,
// Step, Pause and Power commands; at a position above 0 the window runs the
// driver's worker for one time slice, redraws, and then waits so that the
// driver gets position / BAR_MAX of the time: the wait before the next slice
// is (BAR_MAX - position) / position times as long as the last slice and its
// redraw took. The window's timer asks WaitBeforeSlice when to call RunSlice
// next; the event loop keeps running in between. Clock: formlib's seam.
#pragma once

#include <cstdint>
#include <functional>

#include "evolay/search/gene_fiber.h"

inline constexpr int BAR_MAX = 10;             // track bar range 0..BAR_MAX
inline constexpr uint32_t SLICE_MS = 10;       // slice below full power
inline constexpr uint32_t FULL_SLICE_MS = 50;  // slice at full power
inline constexpr unsigned REDRAW_EVERY = 16;   // slices per redraw when sparing the view
inline constexpr int HELD_WAIT_MS = 100;       // the wait while the search is held

class TRunControl {
public:
    // The fiber must outlive the control. redraw refreshes the view.
    TRunControl(CGeneFiber& fiber, std::function<void()> redraw)
        : mFiber(fiber), mRedraw(std::move(redraw)) {}

    int Position() const { return mPosition; }
    // Clamped to 0..BAR_MAX; calls mOnPosition when the position changes.
    // Leaving position 0 asks mMayRun first: when it says no, the position
    // stays 0 (and mOnPosition(0) puts a track bar that moved back).
    void SetPosition(int position);

    // Run: 1 at position 0, else 0 (start at 10 % or stop).
    void RunCommand() { SetPosition(mPosition == 0 ? 1 : 0); }
    // Pause: at a position above 0 what Run does, so the position becomes 0.
    void PauseCommand() {
        if (mPosition > 0) RunCommand();
    }
    // Power items (tag 10, 50, 90, 100): position = BAR_MAX * tag / 100.
    void PowerCommand(int tag) { SetPosition(BAR_MAX * tag / 100); }
    // Step: one slice of length 0 (at least one driver step), a redraw, and
    // position 0 again.
    void StepCommand();

    // While held (a command's dialog is open) no slice runs, whatever the
    // position, and the position stays; WaitBeforeSlice then answers
    // HELD_WAIT_MS, so that the run goes on by itself once released. Holds
    // nest.
    void Hold() { ++mHeld; }
    void Release() {
        if (mHeld > 0) --mHeld;
    }
    bool Held() const { return mHeld > 0; }

    // When ticked, only every REDRAW_EVERY-th slice redraws.
    void SetSparingView(bool on) { mSparingView = on; }
    bool SparingView() const { return mSparingView; }

    // Milliseconds to wait before the next slice, or -1 at position 0. A
    // busy time above 1000 ms (a slice or redraw held up, for instance by a
    // dialog) counts as 10 ms.
    int WaitBeforeSlice();
    // At a position above 0: sets the slice length (FULL_SLICE_MS at BAR_MAX,
    // else SLICE_MS), resumes the worker for one slice, redraws (or counts
    // towards the next redraw) and keeps the time that took. False at
    // position 0 (nothing done). What the worker throws is passed on.
    bool RunSlice();

    uint32_t BusyTime() const { return mBusyTime; }
    // The busy times of all slices so far, in ms.
    uint64_t TotalBusyTime() const { return mTotalBusy; }
    uint32_t RedrawCounter() const { return mRedrawCounter; }

    // Called with the new position whenever it changes.
    std::function<void(int)> mOnPosition;
    // Asked before a run or a step starts from position 0; false keeps the
    // search stopped (the callee tells the user why). Empty: always true.
    std::function<bool()> mMayRun;

private:
    bool MayRun() const { return !mMayRun || mMayRun(); }
    void Move(int position);

    CGeneFiber& mFiber;
    std::function<void()> mRedraw;
    int mPosition = 0;
    int mHeld = 0;
    bool mSparingView = false;
    uint32_t mBusyTime = 1;       // ms of the last slice and its redraw
    uint32_t mRedrawCounter = 0;  // slices since the last redraw when sparing the view
    uint64_t mTotalBusy = 0;
};
