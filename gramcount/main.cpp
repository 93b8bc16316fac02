#include <cstdio>

#include "corelib/terminal.h"
#include "gramcount/gramcount.h"

int main(int argc, char** argv) {
    return ConsoleMain([&] { return RunGramcount(argc, argv, stderr); });
}
