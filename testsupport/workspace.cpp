/*
 * Builds the scratch workspace. A helper fills the new folder and returns its path to the
 * working-directory guard, so the declaration order (mDir before mEntered) makes the copy happen
 * before the directory changes. OverrideIniLines rewrites an ini file line by line, keeping its CR
 * LF endings.
 */
#include "testsupport/workspace.h"

#include <filesystem>
#include <sstream>

#include "testsupport/files.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Copies before the working directory changes, so that a relative sourceDir
// still means what the caller meant.
const std::string& Filled(const TScratchDir& dir, const std::string& sourceDir,
                          const std::vector<std::string>& files,
                          std::initializer_list<std::string> iniOverrides) {
    // With no file list, every regular file directly in sourceDir is copied; subfolders are
    // skipped.
    if (files.empty()) {
        for (const auto& entry : fs::directory_iterator(sourceDir))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(dir.Path()) / entry.path().filename());
    } else {
        for (const std::string& name : files)
            fs::copy_file(fs::path(sourceDir) / name, fs::path(dir / name));
    }
    // Without overrides, Evolay.ini is never opened, so a file list that leaves it out still
    // works.
    if (iniOverrides.size() > 0) OverrideIniLines(dir / "Evolay.ini", iniOverrides);
    return dir.Path();
}

}  // namespace

TScratchWorkspace::TScratchWorkspace(const std::string& sourceDir,
                                     std::initializer_list<std::string> iniOverrides,
                                     const std::vector<std::string>& files)
    : mDir("evolay"), mEntered(Filled(mDir, sourceDir, files, iniOverrides)) {}

void OverrideIniLines(const std::string& path, std::initializer_list<std::string> overrides) {
    std::istringstream in(ReadFile(path));
    std::string out, line;
    std::vector<bool> used(overrides.size());
    while (std::getline(in, line)) {
        size_t i = 0;
        for (const std::string& o : overrides) {
            // The key includes the '=', so "StopYear=" does not match a line such as "StopYears=".
            const std::string key = o.substr(0, o.find('=') + 1);
            if (line.rfind(key, 0) == 0) {
                // getline strips only the LF, so the CR is added back. When several overrides
                // share a key, the last one wins.
                line = o + "\r";
                used[i] = true;
            }
            ++i;
        }
        out += line + "\n";
    }
    size_t i = 0;
    for (const std::string& o : overrides)
        if (!used[i++]) out += o + "\r\n";
    WriteFile(path, out);
}

}  // namespace testsupport
