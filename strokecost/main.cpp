// strokecost TimeFile [KeyString]: prints the price in ms of each key string.
#include <cstdio>

#include "corelib/terminal.h"
#include "strokecost/strokecost.h"

int main(int argc, char** argv) {
    return ConsoleMain([&] { return RunStrokecost(argc, argv, stdin, stdout, stderr); });
}
