// A scratch copy of an Evolay workspace (Evolay.ini and the files it names),
// entered as the working directory, so that a test or benchmark runs the
// optimizer's code or program as it runs in a user's folder without touching
// the source tree.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "testsupport/scratch_dir.h"

namespace testsupport {

class TScratchWorkspace {
public:
    // Copies the regular files of sourceDir (only those named in files, when
    // that is not empty) into a new scratch folder and makes it the working
    // directory until the object ends. Each "key=value" of iniOverrides
    // replaces the line of that key in the copied Evolay.ini, or is added at
    // its end (CR LF kept). Throws std::filesystem::filesystem_error when a
    // file cannot be copied.
    explicit TScratchWorkspace(const std::string& sourceDir,
                               std::initializer_list<std::string> iniOverrides = {},
                               const std::vector<std::string>& files = {});

    const std::string& Path() const { return mDir.Path(); }
    // The path of a file inside the workspace.
    std::string operator/(const std::string& name) const { return mDir / name; }

private:
    TScratchDir mDir;
    TWorkingDir mEntered;
};

// Applies "key=value" overrides to the ini file at path as TScratchWorkspace
// does.
void OverrideIniLines(const std::string& path, std::initializer_list<std::string> overrides);

}  // namespace testsupport
