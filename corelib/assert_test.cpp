/*
 * Tests the check and break machinery, run without an attached debugger. They cover single
 * evaluation and the exact report text, cutting of an overlong report, the level gate, the
 * break-switch accessor, the hook calls around a break, and odprintf's bounded stderr output.
 * Tests that change the globals gDebugLevel, the switch or the hook put them back before ending,
 * so later tests see the defaults.
 */
#include "corelib/assert.h"

#include <gtest/gtest.h>

#include <string>

#include "corelib/terminal.h"

namespace {

TEST(AssertTest, HoldingConditionHasNoEffect) {
    int evaluated = 0;
    EXPECT_NO_THROW(ASSERT(++evaluated == 1));
    EXPECT_EQ(evaluated, 1);  // the condition is evaluated exactly once
}

TEST(AssertTest, FailedConditionRaisesTheFourLineReport) {
    int radix = 10;
    int line = 0;
    try {
        // The ASSERT sits on the next line, so __LINE__ + 1 equals the __LINE__ the macro expands
        // to there.
        line = __LINE__ + 1;
        ASSERT(radix == 0);
        ADD_FAILURE() << "no exception";
    } catch (const EAssertionFailed& e) {
        std::string expected = std::string("!! ASSERT !!\n評価式: radix == 0\nファイル: ") +
                               __FILE__ + "\n行番号: " + std::to_string(line);
        EXPECT_EQ(e.what(), expected);
    }
}

TEST(AssertTest, LongReportIsCutButStillRaised) {
    // A 2000-character file name overflows the 512-byte report buffer, so the message is cut to
    // 511 characters but still starts with the header.
    std::string longPath(2000, 'p');
    try {
        AssertFailed("x", longPath.c_str(), 1);
        ADD_FAILURE() << "no exception";
    } catch (const EAssertionFailed& e) {
        std::string what = e.what();
        EXPECT_EQ(what.size(), 511u);
        EXPECT_EQ(what.rfind("!! ASSERT !!\n", 0), 0u);
    }
}

TEST(AssertTest, LowDebugLevelReportsNothing) {
    int old = gDebugLevel;
    gDebugLevel = 3;
    // Below level 4 AssertReport returns 1 instead of throwing. After the old level comes back,
    // the same call throws again.
    EXPECT_EQ(AssertReport("x", "f", 1), 1);
    gDebugLevel = old;
    EXPECT_THROW(AssertReport("x", "f", 1), EAssertionFailed);
}

TEST(AssertTest, BreakSwitchAccessor) {
    // Expects the default switch value 1. The last call sets it back to 1 so that other tests keep
    // the default.
    EXPECT_EQ(DebugBreakSwitch(-1), 1);
    EXPECT_EQ(DebugBreakSwitch(0), 1);
    EXPECT_EQ(DebugBreakSwitch(-1), 0);
    EXPECT_EQ(DebugBreakSwitch(1), 0);
}

struct HookLog {
    std::string calls;
    int result = 0;
};

int RecordingHook(void* user, const char* file, int line, int phase) {
    auto* log = static_cast<HookLog*>(user);
    log->calls +=
        std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(phase) + ";";
    return log->result;
}

// The tests run without a debugger; the break must then neither stop nor
// kill the process, and the hook still brackets it.
TEST(AssertTest, BreakHookBracketsTheBreak) {
    // The whole test depends on having no tracer, since with one the raised SIGTRAP would stop the
    // run.
    ASSERT_FALSE(IsDebuggerAttached());
    HookLog log;
    SetOnBreak(RecordingHook, &log);
    EXPECT_THROW(AssertFailed("e", "f.cpp", 7), EAssertionFailed);
    EXPECT_EQ(log.calls, "f.cpp:7:0;f.cpp:7:1;");

    log.calls.clear();
    // A nonzero hook result makes CallOnBreak print its warning and trap once more. Each phase is
    // still recorded exactly once.
    log.result = 1;
    testing::internal::CaptureStderr();
    DebugBreakPoint("g.cpp", 3);
    std::string err = testing::internal::GetCapturedStderr();
    // The expected fragment is passed through TerminalText, matching odprintf writing through
    // TerminalPrint.
    EXPECT_NE(err.find(TerminalText("FOnBreakコールバックの戻り値は")), std::string::npos) << err;
    EXPECT_EQ(log.calls, "g.cpp:3:0;g.cpp:3:1;");

    log.calls.clear();
    int old = DebugBreakSwitch(0);
    DebugBreakPoint("h.cpp", 1);  // switch off: no break, no hook
    DebugBreakSwitch(old);
    EXPECT_EQ(log.calls, "");
    SetOnBreak(nullptr, nullptr);
}

TEST(AssertTest, OdprintfWritesToStderrBounded) {
    testing::internal::CaptureStderr();
    odprintf("value %d\n", 42);
    odprintf("%s", std::string(3000, 'z').c_str());
    std::string err = testing::internal::GetCapturedStderr();
    // The 3000 z characters are cut to 1023 by odprintf's 1024-byte buffer, one byte going to the
    // terminator, and no line break follows them.
    EXPECT_EQ(err, "value 42\n" + std::string(1023, 'z'));
}

}  // namespace
