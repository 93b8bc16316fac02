// Test and benchmark support for the search: a scratch working directory
// holding a copy of the small fixture workspace (Evolay.ini, a key-time file
// and two sample files from testdata/), entered for the life of the object,
// so that LoadSettings and the layout files work as in a real run.
#pragma once

#include <initializer_list>
#include <string>

class TScratchWorkspace {
public:
    // Copies testdata/ into a fresh temporary folder and makes it the working
    // directory. Each "key=value" of iniOverrides replaces the line of that
    // key in the copied Evolay.ini (or is added to it).
    explicit TScratchWorkspace(std::initializer_list<std::string> iniOverrides = {});
    // The same with the files of another folder (for example the demo
    // workspace) in place of testdata/.
    TScratchWorkspace(const std::string& sourceDir,
                      std::initializer_list<std::string> iniOverrides);
    ~TScratchWorkspace();
    TScratchWorkspace(const TScratchWorkspace&) = delete;
    TScratchWorkspace& operator=(const TScratchWorkspace&) = delete;

    const std::string& Path() const { return mPath; }
    // Path of a file inside the workspace.
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
    std::string mOldCwd;
};

// The folder holding the fixture files (testdata/ beside this file).
std::string SearchTestDataDir();

// The demo workspace of the project (demo/), "" when it is not there.
std::string DemoDir();

// The whole content of a file, "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
