/*
 * Counts each driver step, yielding to the window after every one.
 */
#include "evolay/window/window_driver.h"

void CWindowDriver::Run() {
    for (;;) {
        Step();
        ++mSteps;
        Yield();
    }
}
