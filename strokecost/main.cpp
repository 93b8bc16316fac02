// strokecost TimeFile [KeyString]: prints the price in ms of each key string.
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "strokecost/strokecost.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, STROKECOST_HELP);
    return ConsoleMain([&] { return RunStrokecost(argc, argv, stdin, stdout, stderr); });
}
