// The generation driver as the window runs it: the worker's endless loop
// goes through the run controller, yielding to the window after every step,
// so that the window's slices run exactly the steps the batch mode runs.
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
