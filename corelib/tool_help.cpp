/*
 * Recognises a help request in the first argument only, and prints help text through the terminal
 * conversion.
 */
#include "corelib/tool_help.h"

#include <cstring>

#include "corelib/terminal.h"

bool AsksForHelp(int argc, const char* const* argv) {
    return argc >= 2 && argv[1] &&
           (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
}

int PrintHelp(std::FILE* out, const char* text) {
    TerminalPrint(out, text);
    return 0;
}
