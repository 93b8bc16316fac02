#include <cstdio>

#include "corelib/terminal.h"
#include "gramsub/gramsub.h"

int main(int argc, char** argv) {
    return RunConsoleTool(argc, argv,
                          [](int ac, char** av) { return RunGramsub(ac, av, stdout, stderr); });
}
