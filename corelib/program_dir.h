// Where a program finds itself and where it may write what it keeps beside
// itself (snapshots, the debug log): its own folder when that is writable
// and is not an installed program's "bin" folder, otherwise
// $XDG_STATE_HOME/<program>/ (default ~/.local/state/<program>/).
#pragma once

#include "corelib/str.h"

// Full path of the running program (/proc/self/exe); empty when unknown.
str ProgramPath();
// Folder of the running program, without a trailing '/' ("." when unknown).
str ProgramFolder();
// File name of the running program without folder ("program" when unknown).
str ProgramName();
// The per-user state folder of the program; created (with its parents) when
// missing. Empty when it cannot be made.
str StateFolder();
// ProgramFolder() when it is writable and not named "bin", else StateFolder().
str WritableFolder();
// The folder chosen for a program folder: itself when writable and not
// named "bin", else the state folder for that program name. Exposed for tests.
str WritableFolderFor(const str& programFolder, const str& programName);

// Where a document of the workbench is, as a user should be told: for an
// installed program (in a "bin" folder) the file under the package's
// documentation folder beside it (/usr/bin -> /usr/share/doc/kana-workbench/NAME),
// otherwise "docs/NAME in the workbench's sources".
str WorkbenchDocument(const str& name);
str WorkbenchDocumentFor(const str& programFolder, const str& name);
// The command that makes a workspace from the user's text: the installed
// kana-new-workspace for an installed program, else scripts/new-workspace.sh.
str WorkspaceBuilderCommand();

// The line a window program shows at start, since from a desktop menu it
// starts in the home folder: "working folder: /home/ann (to work in another
// folder, start Evolay there: cd FOLDER && Evolay)". The folder is "?" when
// the working directory cannot be read.
str WorkingFolderNote(const str& programName);
