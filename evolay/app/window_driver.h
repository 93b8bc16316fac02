// The generation driver as the window runs it: the worker's endless loop is
// the driver's own (the run controller, yielding to the window after every
// step), with a controller the window keeps, so that it can tell how many
// steps its slices ran.
#pragma once

#include <cstdint>

#include "evolay/search/driver.h"
#include "evolay/search/run_controller.h"

class CWindowDriver : public CMain {
public:
    CWindowDriver();
    // Steps until a stop is requested, yielding after each.
    void Run() override;
    // Steps run on the worker so far (all runs of this object together).
    uint64_t Steps() const { return mControl.Steps(); }

private:
    CRunController mControl;
};
