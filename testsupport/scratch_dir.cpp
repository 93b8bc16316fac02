/*
 * TScratchDir makes a unique folder with mkdtemp under the system temporary folder and deletes the
 * whole tree when it ends. TWorkingDir changes the process's working directory and changes it back
 * when it ends.
 */
#include "testsupport/scratch_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "testsupport/files.h"

namespace fs = std::filesystem;

namespace testsupport {

TScratchDir::TScratchDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + ".XXXXXX")).string();
    // mkdtemp replaces XXXXXX in place, so pattern becomes the path of the new folder.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder " + pattern + ": " +
                                 std::strerror(errno));
    mPath = pattern;
}

std::string TScratchDir::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = *this / name;
    WriteFile(path, bytes);
    return path;
}

TScratchDir::~TScratchDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    fs::remove_all(mPath, ec);
}

// The old directory is recorded before the change so it can be restored.
TWorkingDir::TWorkingDir(const std::string& dir) : mOld(fs::current_path().string()) {
    fs::current_path(dir);
}

TWorkingDir::~TWorkingDir() {
    std::error_code ec;
    fs::current_path(mOld, ec);
}

}  // namespace testsupport
