// The one reader of files that hold a run of the driver or a single layout:
// layout files (.vy1), snapshots, end files, and bare layout sections (the
// body of one layout's section without tags). It only looks at the structure
// and the MAIN header: it parses no layout, scores nothing, uses no global
// and never fails, so it is cheap on any bytes. What a caller accepts is the
// caller's policy:
//   - Open and --load take only a whole run (IsRun), then CMain::Load(file);
//   - a caller that wants one layout (Import, --rank, the export) takes a run
//     or a bare layout (HasLayout) and parses `layout` with Gene::Parse.
#pragma once

#include <cstdint>
#include <string_view>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "corelib/ui_text.h"

enum class TRunFileKind {
    Run,         // MAIN, BEST and GENE00000000..GENE000000FF, each opened,
                 // closed and holding lines (later text is ignored)
    BareLayout,  // no MAIN or BEST section, and a KEY line; or a whole BEST
                 // section with no MAIN and no gene section
    CannotRead,  // the file could not be opened or read
    Folder,      // the path names a folder
    NotRunFile,  // empty (after comments), or no MAIN or BEST section and no KEY line
    Incomplete,  // a MAIN or BEST section, but a section of the run is missing,
                 // cut (opened, never closed) or empty
};

struct TRunFile {
    TRunFileKind kind = TRunFileKind::NotRunFile;
    // Empty for a whole run. Otherwise why the file is none, in plain ASCII,
    // worded to follow the file's name: "cannot be read: <reason>", "is a
    // folder", "is empty", "is not a run file", "is incomplete: the
    // GENE00000064 section is cut" (the first section in file order that is
    // missing, cut or empty), "holds one layout, not a whole run".
    str problem;
    // The same problem as a text a window translates (problem is its Plain()).
    TUiText problemText;

    // The MAIN section's header as CMain::Load reads it (the last line of a
    // key counts; a value that is no number reads 0). hasMain: the section
    // was opened; the values are 0 and empty where the section or the key is
    // missing (Load then keeps the driver's mYear and mState).
    bool hasMain = false;
    uint32_t seed = 0;
    uint32_t year = 0;
    uint32_t state = 0;
    str comment;
    // The digest of the pair times the run was priced with when it was saved
    // (key KEYTIMES, keytime's PairTimeDigest); empty in files saved before
    // runs kept it.
    str keyTimes;

    // The lines one layout is read from, taken from the lines as read
    // (comments and blanks kept, as Gene::Parse has always been given them):
    // the body of the first BEST section when it has lines (up to the end of
    // the file when it is cut), else all lines (a bare layout section, or
    // whatever the file holds).
    strs layout;
    // Every line of the file with "#" comments, surrounding blanks and empty
    // lines removed (StripComments): what CMain::Load reads.
    strs lines;

    void SetProblem(TUiText text) {
        problem = text.Plain();
        problemText = std::move(text);
    }

    bool IsRun() const { return kind == TRunFileKind::Run; }
    bool HasLayout() const { return kind == TRunFileKind::Run || kind == TRunFileKind::BareLayout; }
};

// The layouts of a whole run: GENE00000000..GENE000000FF, one section for
// each layout of the search's population.
inline constexpr unsigned GENE_MAX = 256;

// The name of the section of population index j: "GENE%08X".
str GeneSectionName(unsigned j);

// Reads the file at path (CannotRead or Folder when strs::load fails).
TRunFile ReadRunFile(const str& path);
// The same for lines as strs::load gives them, or for a file's bytes.
TRunFile ReadRunLines(strs lines);
TRunFile ReadRunBytes(std::string_view bytes);
