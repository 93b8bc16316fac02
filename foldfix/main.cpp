// foldfix and foldfix2: the same program with different ranked-file sizes,
// chosen at compile time by FOLDFIX_WIDE. No arguments; works in the current
// directory.
#include "corelib/terminal.h"
#include "foldfix/foldfix.h"

int main() {
    return ConsoleMain([] {
#if FOLDFIX_WIDE
        RunFoldfix(FOLDFIX2_LIMITS, str(), stderr);
#else
        RunFoldfix(FOLDFIX_LIMITS, str(), stderr);
#endif
        return 0;
    });
}
