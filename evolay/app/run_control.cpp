/*
 * Paces the search fiber beside the window. Position changes go through SetPosition and Move,
 * which report them. The timer alternates WaitBeforeSlice and RunSlice: RunSlice measures the busy
 * time, and WaitBeforeSlice scales it into the wait.
 */
#include "evolay/app/run_control.h"

#include <algorithm>

#include "formlib/clock.h"

void TRunControl::SetPosition(int position) {
    position = std::clamp(position, 0, BAR_MAX);
    // Only leaving 0 asks MayRun. On a refusal mPosition stays 0, and reporting 0 moves a dragged
    // track bar back.
    if (mPosition == 0 && position > 0 && !MayRun()) {
        if (mOnPosition) mOnPosition(0);
        return;
    }
    Move(position);
}

void TRunControl::Move(int position) {
    if (position == mPosition) return;
    mPosition = position;
    if (mOnPosition) mOnPosition(mPosition);
}

void TRunControl::StepCommand() {
    if (mPosition == 0 && !MayRun()) return;
    Move(1);
    mFiber.mSlice = 0;
    mFiber.Resume();
    if (mRedraw) mRedraw();
    Move(0);
}

int TRunControl::WaitBeforeSlice() {
    const uint32_t pos = static_cast<uint32_t>(mPosition);
    if (pos == 0) return -1;
    if (mHeld > 0) return HELD_WAIT_MS;
    if (mBusyTime > 1000) mBusyTime = 10;
    uint32_t wait = 1;
    // Example: at position 3 after 11 busy ms the wait is 7 * 11 / 3 = 25 ms, truncated. At
    // BAR_MAX the wait is 1 ms.
    if (pos < static_cast<uint32_t>(BAR_MAX)) wait = ((BAR_MAX - pos) * mBusyTime) / pos;
    return static_cast<int>(wait);
}

bool TRunControl::RunSlice() {
    if (mPosition == 0 || mHeld > 0) return false;
    mFiber.mSlice = mPosition == BAR_MAX ? FULL_SLICE_MS : SLICE_MS;
    const uint32_t t0 = timeGetTime();
    mFiber.Resume();
    if (mSparingView) {
        if (++mRedrawCounter >= REDRAW_EVERY) {
            if (mRedraw) mRedraw();
            mRedrawCounter = 0;
        }
    } else if (mRedraw) {
        mRedraw();
    }
    mBusyTime = timeGetTime() - t0;
    mTotalBusy += mBusyTime;
    return true;
}
