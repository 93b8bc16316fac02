// foldfix and foldfix2: the same program with different ranked-file sizes,
// chosen at compile time by FOLDFIX_WIDE. No arguments; works in the current
// directory.
#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "foldfix/foldfix.h"

int main(int argc, char** argv) {
#if FOLDFIX_WIDE
    if (AsksForHelp(argc, argv))
        return PrintHelp(stdout, FoldfixHelp("foldfix2", FOLDFIX2_LIMITS).c_str());
#else
    if (AsksForHelp(argc, argv))
        return PrintHelp(stdout, FoldfixHelp("foldfix", FOLDFIX_LIMITS).c_str());
#endif
    return ConsoleMain([] {
#if FOLDFIX_WIDE
        RunFoldfix(FOLDFIX2_LIMITS, str(), stderr);
#else
        RunFoldfix(FOLDFIX_LIMITS, str(), stderr);
#endif
        return 0;
    });
}
