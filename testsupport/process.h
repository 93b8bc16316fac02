// Running a program as a user runs it: in a given working directory, with
// some environment variables changed, its standard output and error kept.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class TScratchDir;

struct TProcessOptions {
    TProcessOptions() = default;
    TProcessOptions(std::string dir, std::vector<std::string> env = {})
        : dir(std::move(dir)), env(std::move(env)) {}

    // Working directory of the program; "" = the caller's.
    std::string dir;
    // "NAME=value" entries added to (or replacing those of) the caller's
    // environment; an entry without a name and '=' is std::invalid_argument.
    std::vector<std::string> env;
    // Standard output is a pseudo-terminal of terminalColumns columns (the
    // program's isatty(1) holds); what the program writes to it is kept
    // byte for byte (no LF to CR LF translation) as Out(). Standard error
    // stays a file.
    bool terminalStdout = false;
    unsigned short terminalColumns = 100;
};

// A started program. Standard input is /dev/null; standard output and error
// go to files of a private scratch folder, readable while the program runs.
// If the object ends while the program still runs, the program is killed
// (SIGKILL) and waited for, so no process outlives its test.
class TProcess {
public:
    // args[0] is the path of the program. Throws std::runtime_error when it
    // cannot be started (no such file, not executable, no such dir).
    explicit TProcess(const std::vector<std::string>& args, const TProcessOptions& options = {});
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    pid_t Pid() const { return mPid; }
    // Sends the signal; false when that failed (for example after Wait).
    bool Signal(int sig);
    // Waits for the end (once; later calls return the same value): the exit
    // code, -1 - n when signal n ended the program, -1000 when waiting failed.
    int Wait();
    // Waits at most ms milliseconds: the exit code as Wait gives it, or
    // nothing when the program still runs then (it is left running).
    std::optional<int> WaitFor(int ms);
    // Standard output and error so far.
    std::string Out() const;
    std::string Err() const;

private:
    // Notes the end that waitpid reported (got: its result) and returns the code.
    int Finish(pid_t got, int status);

    std::unique_ptr<TScratchDir> mDir;
    std::thread mTerminalReader;  // copies the terminal's output into the out file
    pid_t mPid = -1;
    bool mWaited = false;
    int mCode = 0;
};

struct TProcessResult {
    int code;  // as TProcess::Wait
    std::string out;
    std::string err;
};

// Starts the program, waits for its end and returns what it printed.
TProcessResult RunProgram(const std::vector<std::string>& args,
                          const TProcessOptions& options = {});

}  // namespace testsupport
