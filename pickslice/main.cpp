#include <cstdio>

#include "corelib/random.h"
#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "formlib/clock.h"
#include "pickslice/pickslice.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, PICKSLICE_HELP);
    return ConsoleMain([&] {
        // Seeded from the millisecond clock, so every run draws differently.
        CMtRand rng;
        rng.Seed(GetTickCount());
        return RunPickslice(argc, argv, stdin, stdout, stderr, rng);
    });
}
