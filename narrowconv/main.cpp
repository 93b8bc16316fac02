#include <unistd.h>

#include <cstdio>

#include "corelib/terminal.h"
#include "corelib/tool_help.h"
#include "narrowconv/narrowconv.h"

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, NARROWCONV_HELP);
    // Carriage returns only make sense on a terminal, not in a log or a pipe.
    std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
    return ConsoleMain([&] { return RunNarrowconv(argc, argv, stderr, progress); });
}
