/*
 * Runs the failed-check path. AssertFailed first offers a debugger break through DebugBreakPoint,
 * then AssertReport builds the report and throws EAssertionFailed. Two things gate the break: the
 * file-local switch gDebugBreak and gDebugLevel. The hook set with SetOnBreak brackets the break,
 * called with phase 0 before it and phase 1 after. The trap is raised only when the TracerPid
 * field of /proc/self/status names a tracer.
 */
#include "corelib/assert.h"

#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "corelib/terminal.h"

int gDebugLevel = 5;

namespace {

int gDebugBreak = 1;
TOnBreak gOnBreak = nullptr;
void* gOnBreakUser = nullptr;

void CallOnBreak(const char* file, int line, int phase);

// SIGTRAP is ignored while it is raised: an attached debugger still sees it
// (the kernel reports even ignored signals to a tracer), while a process that
// only looks traced (strace passes signals on) is not killed by it.
void TrapIntoDebugger() {
    // With no tracer the function returns before it touches any signal disposition, so a plain run
    // never sees SIGTRAP at all.
    if (!IsDebuggerAttached()) return;
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The previous disposition is saved in old and put back right after raise, so a SIGTRAP
    // handler the program installed is in place again once the debugger resumes.
    sigaction(SIGTRAP, &ignore, &old);
    raise(SIGTRAP);
    sigaction(SIGTRAP, &old, nullptr);
}

void BreakOnce(const char* file, int line) {
    CallOnBreak(file, line, 0);
    TrapIntoDebugger();
    CallOnBreak(file, line, 1);
}

void CallOnBreak(const char* file, int line, int phase) {
    if (!gOnBreak) return;
    // A nonzero hook result is not passed on to the caller. It is reported through odprintf and
    // answered with one more trap, which again does nothing without a tracer.
    if (gOnBreak(gOnBreakUser, file, line, phase) != 0) {
        odprintf("FOnBreakコールバックの戻り値は、今のところ 0 にしておいてください\n");
        TrapIntoDebugger();
    }
}

}  // namespace

int DebugBreakSwitch(int value) {
    int old = gDebugBreak;
    // -1 is the query value: it reads the switch without changing it. 0 turns breaks off and any
    // other value turns them on.
    if (value != -1) gDebugBreak = value;
    return old;
}

void SetOnBreak(TOnBreak hook, void* user) {
    gOnBreak = hook;
    gOnBreakUser = user;
}

bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 10, "TracerPid:") == 0) {
            // The number after the 10-byte prefix is the tracer's process id, and 0 means no
            // tracer. If the field is never found, the loop ends and false is returned.
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}

void DebugBreakPoint(const char* file, int line) {
    if (gDebugBreak && gDebugLevel >= 5) BreakOnce(file, line);
}

int AssertReport(const char* expression, const char* file, int line) {
    if (gDebugLevel < 4) return 1;
    char buf[512];
    std::snprintf(buf, sizeof buf, "!! ASSERT !!\n評価式: %s\nファイル: %s\n行番号: %d",
                  expression ? expression : "", file ? file : "", line);
    // The report is held to at most 511 bytes plus the terminator, however long the expression or
    // file name is.
    buf[sizeof buf - 1] = '\0';
    throw EAssertionFailed(buf);
}

int AssertFailed(const char* expression, const char* file, int line) {
    DebugBreakPoint(file, line);
    return AssertReport(expression, file, line);
}

void odprintf(const char* format, ...) {
    if (!format) return;
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    buf[sizeof buf - 1] = '\0';
    TerminalPrint(stderr, buf);
}
