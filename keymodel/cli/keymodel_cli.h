// keymodel: the key-time model on the command line. `keymodel show` prints
// the fitted effects, the measured pairs and the cross-validated error;
// `keymodel fill -o FILE` writes a complete key-time file whose estimated
// pairs are marked as such (keymodel/key_time_file.h). Each subcommand is one
// entry of KEYMODEL_COMMANDS, so that a further one is one more entry.
#pragma once

#include <cstdio>
#include <vector>

#include "corelib/str.h"

extern const char* const KEYMODEL_HELP;

// The arguments after the subcommand's name, and where to write.
struct TKeymodelArgs {
    std::vector<str> args;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

struct TKeymodelCommand {
    const char* name;
    int (*run)(const TKeymodelArgs& a);
};

// The subcommands, in the order of the help text.
extern const std::vector<TKeymodelCommand> KEYMODEL_COMMANDS;

// The key-time file a subcommand reads: `given` when not empty, else the one
// Evolay.ini of the working folder names (key Tapclock), else save.log.
str KeymodelKeyTimeFile(const str& given);

// The whole program after --help: dispatches argv[1] to its subcommand.
// Returns the exit code: 0, or 1 with a message on err (no or an unknown
// subcommand, a wrong argument, a key-time file that cannot be read or holds
// no key-time line, an output file that cannot be written).
int RunKeymodel(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
