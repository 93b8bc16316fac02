// Tapclock: the timing drill that measures a typist's key-pair times into
// save.log in the working folder.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "corelib/channels.h"
#include "corelib/program_dir.h"
#include "corelib/tool_help.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_state.h"
#include "tapclock/window/form.h"

namespace {

// The usage text: --help prints it, and an unknown argument prints it on stderr after naming that
// argument.
const char* const HELP =
    "Usage: Tapclock [--fewest-first]\n"
    "\n"
    "Opens the timing drill in the current folder: it drills one ordered key\n"
    "pair at a time (Space starts a drill; type the pair three times) and keeps\n"
    "per pair the number of measured intervals and their sum in ms. Reads the\n"
    "key list AllKey.txt and continues save.log when there is one; Ctrl+S (and\n"
    "AutoSave) writes save.log, the key-time file Evolay, strokecost and tapview\n"
    "read. Join two sessions' files with tapjoin --sum.\n"
    "\n"
    "In a workspace (Evolay.ini and its evaluation texts in the folder) the\n"
    "drills follow the plan of keymodel next: first every key and kind of pair,\n"
    "then the pairs that decide most about which layout is best. The status\n"
    "says how well the best layout's score is known (+-%), and when more\n"
    "drilling would no longer change the layout. Elsewhere, and on request, the\n"
    "pairs with the fewest samples come first.\n"
    "  --fewest-first  the fewest samples first (also in the Drill menu)\n";

}  // namespace

// Reads the arguments, builds the window with the user's stored size, recent files and AutoSave
// box, runs the event loop, and stores the size and options again once the loop ends.
int main(int argc, char** argv) {
    // Before any Qt object: --help must work without a display.
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, HELP);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapclock"));
    // Installed before the window is built, so that the captions it sets can come out translated.
    InstallTranslations(QStringLiteral("tapclock"));
    bool fewestFirst = false;
    const QStringList args = QApplication::arguments();
    // Starts at 1 to skip the program's own name; any argument but --fewest-first ends the run
    // with code 1 before a window exists, e.g. "Tapclock -x".
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--fewest-first")) {
            fewestFirst = true;
        } else {
            std::fprintf(stderr, "Tapclock: unknown argument %s\n%s", qPrintable(args[i]), HELP);
            return 1;
        }
    }
    TForm1 form;
    // Set before show, so the drill order is already chosen when the window is first shown.
    form.SetFewestFirst(fewestFirst);
    RestoreWindowSize(&form, QStringLiteral("tapclock"));
    // Until now the recent files list lived only in memory; from here on it is kept in the
    // "tapclock" settings.
    form.RecentFiles().KeepIn(WindowSettings(QStringLiteral("tapclock")));
    form.RestoreOptions(*WindowSettings(QStringLiteral("tapclock")));
    form.show();
    // After show: the memo is bound and names the files that were missing.
    mprintf("%s\n", WorkingFolderNote("Tapclock").c_str());
    const int code = app.exec();
    // Runs after the event loop has ended, so the size and options stored are the ones the user
    // left.
    SaveWindowSize(&form, QStringLiteral("tapclock"));
    form.SaveOptions(*WindowSettings(QStringLiteral("tapclock")));
    return code;
}
