#include <cstdio>

#include "corelib/terminal.h"
#include "gramsub/gramsub.h"

int main(int argc, char** argv) {
    return ConsoleMain([&] { return RunGramsub(argc, argv, stdout, stderr); });
}
