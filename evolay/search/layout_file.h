// The layout file: a whole run of the driver as sectioned text (MAIN, BEST
// and 256 GENE sections, CR LF lines when saved, Shift-JIS), including the
// state of `rng`, so that reading it resumes the run exactly, down to the
// next random number. CMain::Save and CMain::Load put these lines in a file;
// which files hold a whole run is told by the reader of run_file.h.
#pragma once

#include <cstdint>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "layout/gene.h"
#include "layout/run_file.h"  // GENE_MAX, the population size

// Driver states; the values are stored in layout files.
inline constexpr uint32_t ST_START = 0;
inline constexpr uint32_t ST_INIT = 1;
inline constexpr uint32_t ST_IMPROVE = 2;
inline constexpr uint32_t ST_DUPCHECK = 3;
inline constexpr uint32_t ST_CHILDREN = 4;
inline constexpr uint32_t ST_END = 0xFFFF;

struct RankEntry {
    uint32_t index;  // population index 0..255
    uint64_t score;  // unsigned, lower is better
};

// What the layout file holds of a run besides rng's state: the driver's
// saved part (CMain is one).
struct TRunRecord {
    Gene mBest;                  // best layout of this run
    Gene mGene[GENE_MAX];        // the population
    RankEntry mRank[GENE_MAX];   // ranking of the last RankAll
    str mComment;                // free comment, set only by Load
    uint32_t mSeed = 0;          // seed of the current run
    uint32_t mYear = 0;          // generation counter
    uint32_t mState = ST_START;  // driver state
    uint32_t mData[256] = {};    // state words (CMain::Cursor ... Cutoff; all saved)
    // The run's search time so far in seconds, as the window counts it (the
    // batch mode keeps what it loaded); 0 when not counted. CMain::Init sets
    // 0. Written (whole seconds) only when counted, so that untimed runs keep
    // the lines they always had; readers that do not know the key skip it.
    double mRunSeconds = 0;
};

// Appends the lines of the layout file of run (and of rng's state) to lines.
void WriteLayoutFile(const TRunRecord& run, strs& lines);

// Replaces run (and rng's state) by what lines hold. Never fails: "#"
// comments are ignored; missing sections and keys leave the defaults (seed 0,
// empty comment, running time 0, a missing layout cleared, the other values
// as they were),
// numbers that do not parse read as 0, and rank entries with an index outside
// the population read as (0, 0). Every layout is scored (CMain::Load then
// rebuilds the display ranking and empties the status text).
void ReadLayoutFile(TRunRecord& run, strs lines);

// Whether file was saved with other pair times than pairTime holds now (a
// file without the digest cannot tell: false).
bool KeyTimesChangedSince(const TRunFile& file);

// The line that says so, for the memo and the terminal.
extern const char* const KEY_TIMES_CHANGED;
