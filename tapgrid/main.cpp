// tapgrid: reads ../save.log, writes the matrix of pair times to zOut.txt.
#include <cstdio>

#include "corelib/terminal.h"
#include "tapgrid/tapgrid.h"

int main() {
    return ConsoleMain([] { return RunTapgrid("../save.log", "zOut.txt", stderr); });
}
