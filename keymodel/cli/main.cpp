// keymodel show | fill: the key-time model on the command line.
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "keymodel/cli/keymodel_cli.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, KEYMODEL_HELP);
    return ConsoleMain([&] { return RunKeymodel(argc, argv, stdout, stderr); });
}
