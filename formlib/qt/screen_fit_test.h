// For the window tests: runs one test of the running test binary again in a
// child process on the offscreen platform with a screen of the given size in
// device pixels and Qt's scale factor (QT_SCALE_FACTOR), so that a test can
// see what a window does on a small screen or at a large scale. The test to
// run is named in full ("Suite.DISABLED_Name": disabled, so that it runs
// only here). Returns the child's exit code and output.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

inline testsupport::TProcessResult RunTestOnScreen(const std::string& test, int width, int height,
                                                   const std::string& scale) {
    testsupport::TScratchDir dir("screen");
    const std::string config = dir / "screen.json";
    testsupport::WriteFile(config,
                           "{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                           "\"width\": " +
                               std::to_string(width) + ", \"height\": " + std::to_string(height) +
                               ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}");
    return testsupport::RunProgram(
        {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + test},
        testsupport::TProcessOptions(
            "", {"QT_QPA_PLATFORM=offscreen:configfile=" + config, "QT_SCALE_FACTOR=" + scale}));
}

// Runs test on the screens of small laptops, 1366 x 768 at scale 1 and
// 1600 x 1000 at scale 2 (800 x 500 in the window's pixels); each run must pass.
inline void ExpectPassesOnSmallScreens(const std::string& test) {
    struct Case {
        int width, height;
        const char* scale;
    };
    for (Case c : {Case{1366, 768, "1"}, Case{1600, 1000, "2"}}) {
        const testsupport::TProcessResult r = RunTestOnScreen(test, c.width, c.height, c.scale);
        EXPECT_EQ(r.code, 0) << c.width << "x" << c.height << " at " << c.scale << "\n" << r.out;
        EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    }
}
