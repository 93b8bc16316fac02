// Checks of internal conditions and the debugger support behind them.
// ASSERT(cond) does nothing when cond holds; otherwise it offers a break to an
// attached debugger and raises EAssertionFailed whose message names the
// expression, the source file and the line in four lines. A program without
// a debugger is never stopped by a signal. odprintf is the diagnostic output.
#pragma once

#include <stdexcept>
#include <string>

// Raised by a failed ASSERT; what() is the four-line report.
class EAssertionFailed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Library-wide debug settings. Checks are reported (raised) at level >= 4;
// the debugger break needs the switch on and a level >= 5.
extern int gDebugLevel;
// Returns the debug-break switch for -1; stores any other value and returns
// the previous one.
int DebugBreakSwitch(int value);

// Called around every debugger break with phase 0 before and 1 after; it must
// return 0 (anything else is reported and breaks once more).
using TOnBreak = int (*)(void* user, const char* file, int line, int phase);
void SetOnBreak(TOnBreak hook, void* user);

// True when a debugger (any tracer) is attached to this process.
bool IsDebuggerAttached();

// When the switch is on and the level is at least 5: calls the break hook
// with phase 0, stops in an attached debugger (nothing happens without one),
// calls the hook with phase 1.
void DebugBreakPoint(const char* file, int line);

// Formats "!! ASSERT !!\n評価式: %s\nファイル: %s\n行番号: %d" (cut to 511
// bytes) and raises EAssertionFailed with it; returns 1 without raising when
// the debug level is below 4.
int AssertReport(const char* expression, const char* file, int line);

// The whole failed-check path: DebugBreakPoint, then AssertReport.
int AssertFailed(const char* expression, const char* file, int line);

// Debugger output: formats into a 1024-byte buffer (longer texts are cut) and
// writes the result to standard error as a terminal text (see terminal.h).
void odprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define ASSERT(cond) ((cond) ? (void)0 : (void)AssertFailed(#cond, __FILE__, __LINE__))
