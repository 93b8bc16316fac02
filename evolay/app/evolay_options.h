// The command line of Evolay: no arguments open the window; --batch runs the
// same driver with no display, in the working directory; --rank ranks the
// best layouts of finished runs. The parser is a plain function so that
// every option and error is testable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TEvolayOptions {
    bool window = false;  // no arguments: open the window
    bool batch = false;
    bool help = false;
    bool hasSeed = false;
    uint32_t seed = 0;
    bool hasGenerations = false;
    uint32_t generations = 0;
    std::string loadFile;     // empty: none
    std::string saveFile;     // empty: none
    std::string snapshotDir;  // empty: the default snapshot folder
    bool hasRuns = false;     // --runs: stop after this many end files
    uint32_t runs = 0;
    bool quiet = false;   // only the final report on standard output
    std::string logFile;  // empty: BATCH_LOG_NAME when a log is kept
    bool rank = false;    // --rank: rank the files below, no search
    std::vector<std::string> rankFiles;
    // --allow-default-times: search even when no key times were loaded.
    bool allowDefaultTimes = false;
};

// The log of the progress lines in the working directory, unless --log names
// another file.
inline constexpr const char* BATCH_LOG_NAME = "Evolay.log";

// Parses argv[1..argc-1]. Returns -1 when the program should go on with opt
// (opt.window for the window, opt.rank for the ranking, else the batch mode);
// otherwise the exit code (0 after --help, 1 for a bad command line) with the
// text to print in message (the usage text, or an error line followed by it).
int ParseEvolayArgs(int argc, const char* const* argv, TEvolayOptions& opt, std::string& message);

// The --help text (plain ASCII, ends with a line break).
std::string EvolayUsage();
