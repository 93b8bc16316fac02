// Scratch folders for tests: a fresh private folder that is removed with all
// its contents when the object ends, and a guard that makes a folder the
// working directory for a while.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

class TScratchDir {
public:
    // Makes a new folder "<prefix>.XXXXXX" under $TMPDIR (or /tmp). Throws
    // std::runtime_error when it cannot be made.
    explicit TScratchDir(const std::string& prefix = "wbtest");
    // Removes the folder and everything in it; errors are ignored.
    ~TScratchDir();
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    // The absolute path of the folder, without a trailing '/'.
    const std::string& Path() const { return mPath; }
    // The path of name inside the folder (name may hold '/'; nothing is made).
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }
    // Writes bytes to the file name inside the folder (as WriteFile) and
    // returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::string mPath;
};

// Makes dir the working directory and restores the previous one when the
// object ends. Throws std::filesystem::filesystem_error when dir cannot be
// entered.
class TWorkingDir {
public:
    explicit TWorkingDir(const std::string& dir);
    ~TWorkingDir();
    TWorkingDir(const TWorkingDir&) = delete;
    TWorkingDir& operator=(const TWorkingDir&) = delete;

private:
    std::string mOld;
};

}  // namespace testsupport
