// The window face of Evolay: opens the main window in the working directory
// and runs it until it is closed. Returns the program's exit code. SIGINT and
// SIGTERM close the window as the user would (the run is saved first); they
// are heeded from the start, and a line on standard error says when the
// window is up. snapshotDir: the snapshot folder (empty: "tmp" in the
// working directory).
#pragma once

#include <string>

int RunWindow(int argc, char** argv, const std::string& snapshotDir);
