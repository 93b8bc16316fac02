// For the drill's tests: a fresh folder that is the working directory while
// the object lives (the programs use fixed file names there), removed with
// everything in it afterwards, and whole-file helpers relative to it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TScratchWorkDir {
public:
    TScratchWorkDir() {
        char tmpl[] = "/tmp/tapclock_test_XXXXXX";
        if (mkdtemp(tmpl) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
        mDir = tmpl;
        mOldDir = std::filesystem::current_path();
        std::filesystem::current_path(mDir);
    }
    ~TScratchWorkDir() {
        std::filesystem::current_path(mOldDir);
        std::filesystem::remove_all(mDir);
    }
    TScratchWorkDir(const TScratchWorkDir&) = delete;
    TScratchWorkDir& operator=(const TScratchWorkDir&) = delete;

    const std::filesystem::path& Dir() const { return mDir; }

    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // The file's bytes; "" when it cannot be read.
    static std::string Read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path mDir, mOldDir;
};
