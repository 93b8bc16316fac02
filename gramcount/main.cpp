/*
 * Prints the help text to stdout when asked; otherwise runs gramcount through ConsoleMain,
 * reporting to stderr.
 */
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "gramcount/gramcount.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, GRAMCOUNT_HELP);
    return ConsoleMain([&] { return RunGramcount(argc, argv, stderr); });
}
