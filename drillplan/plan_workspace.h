// The drill planner on a workspace folder: what `keymodel next` and the drill
// read (Evolay.ini, the evaluation texts it names with their line limits, the
// samples of its key-time file) and the command that prints the next drills.
#pragma once

#include <cstdio>

#include "corelib/str.h"
#include "drillplan/drill_planner.h"
#include "engine/text_sample.h"
#include "keymodel/pair_model.h"

struct TPlanWorkspace {
    CTextSample samples;
    TPairSamples measured;  // estimated lines left out
    str keyTimePath;
    bool keyTimeMissing = false;  // no key-time file yet: an empty table
};

// Reads the workspace in folder dir ("" for the working folder); the
// optimizer's settings are read from its Evolay.ini on the way. An evaluation
// text that cannot be read is reported on err and left out; a missing
// key-time file is an empty table. Returns false, with the reason on err,
// when Evolay.ini cannot be read or no evaluation text could.
bool LoadPlanWorkspace(const str& dir, TPlanWorkspace& ws, std::FILE* err);

// `keymodel next N [--seed S] [--every-line]`, args being what follows
// "next": prints the N drills of the plan on out, one a line as the two key
// characters, and the plan's status line on err ("enough: ..." and no drill
// when the layout is settled). Without --seed the seed comes from the clock.
// Returns the exit code (1 for a bad command line or workspace).
int RunNextCommand(int argc, const char* const* args, std::FILE* out, std::FILE* err);

// The usage text of the command.
extern const char* const NEXT_USAGE;
