/*
 * Gives the search tests and benchmarks their fixture folders and a scratch workspace built from
 * one of them. SourceRoot picks the source tree that both folder helpers start from. The
 * TScratchWorkspace constructor copies the folder's top-level files into a fresh temporary folder,
 * rewrites Evolay.ini with any overrides and then enters the copy as the working directory. The
 * destructor leaves the copy and deletes it.
 */
#include "evolay/search/search_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string SourceRoot() {
    // An empty WB_SOURCE_DIR counts as unset, so the built-in default is used.
    const char* root = std::getenv("WB_SOURCE_DIR");
    return root && *root ? root : WB_SOURCE_DIR_DEFAULT;
}

}  // namespace

std::string SearchTestDataDir() { return SourceRoot() + "/evolay/search/testdata"; }

std::string DemoDir() {
    std::string dir = SourceRoot() + "/demo";
    // The demo folder counts only when it holds an Evolay.ini; otherwise callers get "" and fall
    // back to testdata.
    return fs::exists(dir + "/Evolay.ini") ? dir : std::string();
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TScratchWorkspace::TScratchWorkspace(std::initializer_list<std::string> iniOverrides)
    : TScratchWorkspace(SearchTestDataDir(), iniOverrides) {}

TScratchWorkspace::TScratchWorkspace(const std::string& sourceDir,
                                     std::initializer_list<std::string> iniOverrides) {
    std::string pattern = (fs::temp_directory_path() / "evolay-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    mPath = pattern;
    // Only regular files are copied; subfolders of the source are not.
    for (const auto& entry : fs::directory_iterator(sourceDir))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::path(mPath) / entry.path().filename());
    if (iniOverrides.size() > 0) {
        std::string iniPath = mPath + "/Evolay.ini";
        std::istringstream in(ReadWholeFile(iniPath));
        std::string out, line;
        std::vector<bool> used(iniOverrides.size());
        while (std::getline(in, line)) {
            size_t i = 0;
            for (const std::string& o : iniOverrides) {
                // The key keeps its '=', so "SnapshotYears=0" matches the line "SnapshotYears=2\r"
                // but not "SnapshotYearsMax=…".
                std::string key = o.substr(0, o.find('=') + 1);
                if (line.rfind(key, 0) == 0) {
                    // getline leaves the CR of a CR LF line, so the replacement adds it back to
                    // keep the file's line ends.
                    line = o + "\r";
                    used[i] = true;
                }
                ++i;
            }
            out += line + "\n";
        }
        size_t i = 0;
        for (const std::string& o : iniOverrides)
            if (!used[i++]) out += o + "\r\n";
        std::ofstream(iniPath, std::ios::binary | std::ios::trunc) << out;
    }
    mOldCwd = fs::current_path().string();
    // The working directory changes only after the copy is complete.
    fs::current_path(mPath);
}

TScratchWorkspace::~TScratchWorkspace() {
    std::error_code ec;
    // Error codes keep the destructor from throwing; the old directory is restored before the
    // folder is removed, so the process never stands in a deleted directory.
    fs::current_path(mOldCwd, ec);
    fs::remove_all(mPath, ec);
}
