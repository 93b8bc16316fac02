/*
 * Prints the gramsub help when it is asked for; otherwise runs RunGramsub under ConsoleMain,
 * writing to stdout and stderr.
 */
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "gramsub/gramsub.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, GRAMSUB_HELP);
    return ConsoleMain([&] { return RunGramsub(argc, argv, stdout, stderr); });
}
