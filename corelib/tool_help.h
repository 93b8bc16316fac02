// The --help of every program: one test for "does the user ask for help",
// and one way to print the answer. Help is asked for by "--help" or "-h" as
// the first argument; the answer goes to standard output, exit code 0, and the
// program then writes no file and opens no window.
#pragma once

#include <cstdio>

// True when argv[1] is "--help" or "-h".
bool AsksForHelp(int argc, const char* const* argv);

// Writes text (CP932, shown as the terminal needs it) to out; returns 0, the
// exit code after help.
int PrintHelp(std::FILE* out, const char* text);
