// The batch mode of Evolay: the generation driver at full speed with no
// window, in the working directory. Progress lines (the memo channel) go to
// standard output on a pipe, or to the log file behind a status line on a
// terminal (batch_output.h); the run stops after the requested generation or
// number of runs or at Ctrl+C / SIGTERM (always at a step boundary), is saved
// when asked, and the best layout is printed as a keyboard of kana.
// Inputs of the settings that cannot be used are named on standard error.
#pragma once

#include "evolay/app/evolay_options.h"

// Runs the batch mode and returns the exit code: 0 after a stop, 1 when the
// settings load no evaluation entry or, without opt.allowDefaultTimes, no
// key-time line (before any search, nothing written), when the file to load
// holds no whole run (ReadRunFile) or a state the driver cannot continue
// (nothing searched or written, the file named), or when the log or the run
// cannot be written (the message goes to standard error).
int RunBatch(const TEvolayOptions& opt);
