/*
 * Runs the driver's endless step loop, yielding after every step.
 */
#include "evolay/app/window_driver.h"

CWindowDriver::CWindowDriver() : mControl(*this) {
    mControl.mAfterStep = [this] { Yield(); };
}

void CWindowDriver::Run() {
    mControl.RunUntil([](const CMain&) { return false; });
}
