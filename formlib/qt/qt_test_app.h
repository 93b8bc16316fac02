// For the Qt tests: one QApplication (offscreen platform, set by CTest) for
// the whole test binary, made before the first test and ended after the last.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "formlib/qt/qt_canvas.h"

class QtTestApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "formlib_qt_test";
        static char* argv[] = {name, nullptr};
        mApp = std::make_unique<QApplication>(argc, argv);
        InstallQtCanvas();
    }
    void TearDown() override {
        SetCanvasFactory(nullptr);
        mApp.reset();
    }

private:
    std::unique_ptr<QApplication> mApp;
};

inline ::testing::Environment* const gQtTestApp =
    ::testing::AddGlobalTestEnvironment(new QtTestApp);
