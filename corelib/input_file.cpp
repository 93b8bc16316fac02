/*
 * Builds the one cannot-open message from strerror and, for console tools, prints it after the
 * program name, flushing err so it shows at once.
 */
#include "corelib/input_file.h"

#include <cerrno>
#include <cstring>

#include "corelib/program_dir.h"

str CannotOpenText(const str& path, int errnum) {
    return "cannot open " + path + ": " + std::strerror(errnum);
}

void ReportCannotOpen(std::FILE* err, const str& path, int errnum) {
    const str line = ProgramName() + ": " + CannotOpenText(path, errnum) + "\n";
    std::fputs(line.c_str(), err);
    std::fflush(err);
}

bool LoadInput(strs& lines, const str& path, std::FILE* err) {
    if (lines.load(path) == 0) return true;
    // errno is evaluated as the argument before ReportCannotOpen runs, so the calls inside it
    // cannot change the reason reported.
    ReportCannotOpen(err, path, errno);
    return false;
}
