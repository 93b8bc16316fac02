// For Kanadojo's tests: the test layout (か a, い o, ゛ n;
// kanatype/kana_test_layout.h) as a bare layout section in best.txt, and the
// text ｶｲ ｶﾞｲ (two words, half-width kana) in text.txt, written into the
// working folder; and a practice started on them.
#pragma once

#include <gtest/gtest.h>

#include "corelib/strs.h"
#include "kanadojo/dojo.h"
#include "kanatype/kana_test_layout.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

inline void WriteDojoTestFiles() {
    strs lines;
    ExportTestLayout().Write(lines);
    str layout;
    for (const str& l : lines) layout += l + "\r\n";
    testsupport::WriteFile("best.txt", layout);
    testsupport::WriteFile("text.txt", "\xB6\xB2 \xB6\xDE\xB2\r\n");
}

// A practice on those files, started, in a scratch working folder of its own
// (the memo captured).
class StartedDojoTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDojoTestFiles();
        str problem;
        ASSERT_TRUE(mDojo.Load("best.txt", "text.txt", "", problem)) << problem;
        mDojo.Start(0);
    }

    testsupport::TScratchDir mDir{"kanadojo_started"};
    testsupport::TWorkingDir mEnter{mDir.Path()};
    testsupport::TMemoCapture mMemo;
    CDojo mDojo;
};
