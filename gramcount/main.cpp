#include <cstdio>

#include "corelib/terminal.h"
#include "gramcount/gramcount.h"

int main(int argc, char** argv) {
    return RunConsoleTool(argc, argv,
                          [](int ac, char** av) { return RunGramcount(ac, av, stderr); });
}
