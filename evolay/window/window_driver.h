// The generation driver as the window runs it: the worker's endless loop
// steps the driver and yields to the window after every step, and counts the
// steps it ran.
#pragma once

#include <cstdint>

#include "evolay/search/driver.h"

class CWindowDriver : public CMain {
public:
    // Steps for ever, yielding after each.
    void Run() override;
    // Steps run on the worker so far (all runs of this object together).
    uint64_t Steps() const { return mSteps; }

private:
    uint64_t mSteps = 0;
};
