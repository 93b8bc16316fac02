// tapgrid: reads ../save.log, writes the matrix of pair times to zOut.txt.
#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "keymodel/key_time_file.h"
#include "tapgrid/tapgrid.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, TAPGRID_HELP);
    return ConsoleMain([] { return RunTapgrid(KeyTimeFilePath("", ".."), "zOut.txt", stderr); });
}
