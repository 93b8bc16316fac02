// One layout from a file: the one reader behind every program that takes a
// layout (kanaexport, Kanadojo, Evolay's Import, --rank and the fit report).
// A layout file, a snapshot or an end file stands for its BEST layout, a bare
// layout section for itself (the run-file reader's `layout` lines). What a
// caller accepts is its policy. The layout is parsed, never scored: its score
// is the stored one (0 when the file stores none), and a caller that needs a
// score calls Score (engine/evaluation.cpp).
#pragma once

#include "corelib/str.h"
#include "layout/gene.h"
#include "layout/run_file.h"

enum class TLayoutPolicy {
    // The layout as stored, for figures: a whole run or a bare layout section
    // (HasLayout), alive as the file says and consistent.
    Stored,
    // The keys only, for typing and pictures: any readable file with KEY
    // lines (also a run cut after its BEST section); taken as alive whatever
    // the file says, and it must be consistent.
    Keys,
    // The layout to show: a whole run or a bare layout section (HasLayout),
    // taken as alive whatever the file says, as it stands (an inconsistent
    // one too, its consistency text on the debugger channel).
    Shown,
};

// Why a read gave no layout.
enum class TLayoutProblem {
    None,
    File,          // the run-file reader's problem (file.problem; Keys: unreadable)
    NoKeys,        // Keys: no KEY line
    BadKeyLine,    // Keys: a KEY line with more than one byte that is no part code
    Inconsistent,  // Keys: parts on several keys or none, fixed parts off their keys
    NotAlive,      // Stored: the section is dead, incomplete or inconsistent
};

struct TLayoutRead {
    TRunFile file;  // what the run-file reader found: kind, MAIN header, problem
    Gene gene{};    // the layout, unscored
    TLayoutProblem why = TLayoutProblem::None;
    // Empty when a layout was read; else why not, in plain ASCII worded to
    // follow the file's name: for File the reader's problem ("cannot be read"
    // with the Keys policy), for NoKeys "holds no layout (no KEY lines)", for
    // BadKeyLine "a KEY line holds more than one byte that is no part code",
    // for Inconsistent "not a consistent layout: ..." with the consistency
    // text, for NotAlive "holds no alive, consistent layout".
    str problem;

    bool Good() const { return why == TLayoutProblem::None; }
};

TLayoutRead ReadLayout(const str& path, TLayoutPolicy policy);
