// The window face of Evolay: opens the main window in the working directory
// and runs it until it is closed. Returns the program's exit code. SIGINT and
// SIGTERM close the window as the user would (the run is saved first), also
// while a dialog waits for an answer (CloseOnRequest); they are heeded from
// the start, and a line on standard error says when the window is shown. snapshotDir: the snapshot
// folder (empty: "tmp" in the working directory).
#pragma once

#include <string>

int RunWindow(int argc, char** argv, const std::string& snapshotDir);

class QWidget;
class TQtPrompts;

// One look at a request to close the window from outside (Ctrl+C, SIGTERM):
// closes the prompts' dialogs with the answers that keep the user's work
// (TQtPrompts::CloseDialogs), and once no dialog runs any more, so that the
// command that asked has its answer, closes the window as the user's close
// does (the run is saved). True when the window was closed; false means
// "look again later".
bool CloseOnRequest(TQtPrompts& prompts, QWidget& window);
