// Test and benchmark support for the search: where its fixture files are,
// and a scratch copy of the small fixture workspace (Evolay.ini, a key-time
// file and two sample files from testdata/) entered as the working
// directory, so that LoadSettings and the layout files work as in a real run.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "testsupport/files.h"
#include "testsupport/workspace.h"

// The folder holding the fixture files (testdata/ beside this file).
inline std::string SearchTestDataDir() { return testsupport::SourcePath("evolay/search/testdata"); }

// The demo workspace of the project (demo/), "" when it is not there.
inline std::string DemoDir() {
    const std::string dir = testsupport::SourcePath("demo");
    return std::filesystem::exists(dir + "/Evolay.ini") ? dir : std::string();
}

// testsupport::TScratchWorkspace made from testdata/ unless another folder
// (for example the demo workspace) is named.
class TScratchWorkspace : public testsupport::TScratchWorkspace {
public:
    explicit TScratchWorkspace(std::initializer_list<std::string> iniOverrides = {})
        : testsupport::TScratchWorkspace(SearchTestDataDir(), iniOverrides) {}
    TScratchWorkspace(const std::string& sourceDir, std::initializer_list<std::string> iniOverrides)
        : testsupport::TScratchWorkspace(sourceDir, iniOverrides) {}
};
