// tapjoin file1 file2 outfile: merges two key-time files into a third.
#include <cstdio>

#include "corelib/terminal.h"
#include "tapjoin/tapjoin.h"

int main(int argc, char** argv) {
    return ConsoleMain([&] { return RunTapjoin(argc, argv, stderr); });
}
