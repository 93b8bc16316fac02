// tapjoin file1 file2 outfile: merges two key-time files into a third.
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "tapjoin/tapjoin.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, TAPJOIN_HELP);
    return ConsoleMain([&] { return RunTapjoin(argc, argv, stderr); });
}
