#include <cstdio>

#include "corelib/terminal.h"
#include "narrowconv/narrowconv.h"

int main(int argc, char** argv) {
    return RunConsoleTool(argc, argv,
                          [](int ac, char** av) { return RunNarrowconv(ac, av, stderr); });
}
