#include <cstdio>

#include "corelib/terminal.h"
#include "narrowconv/narrowconv.h"

int main(int argc, char** argv) {
    return ConsoleMain([&] { return RunNarrowconv(argc, argv, stderr); });
}
