// The layout file: a whole run of the driver as sectioned text (MAIN, BEST
// and 256 GENE sections, CR LF lines when saved, Shift-JIS), including the
// state of `rng`, so that reading it resumes the run exactly, down to the
// next random number. CMain::Save and CMain::Load put these lines in a file;
// which files hold a whole run is told by the reader of run_file.h.
#pragma once

#include "corelib/strs.h"
#include "evolay/search/driver.h"

// Appends the lines of the layout file of run (and of rng's state) to lines.
void WriteLayoutFile(const CMain& run, strs& lines);

// Replaces run (and rng's state) by what lines hold. Never fails: "#"
// comments are ignored; missing sections and keys leave the defaults (seed 0,
// empty comment, running time 0, a missing layout cleared, the other values
// as they were),
// numbers that do not parse read as 0, and rank entries with an index outside
// the population read as (0, 0). Every layout is scored, the display ranking
// rebuilt and the status text emptied.
void ReadLayoutFile(CMain& run, strs lines);
