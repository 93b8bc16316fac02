/*
 * Starts a program with posix_spawn, with standard input from /dev/null and its output and errors
 * going to files in its own scratch folder. Optionally, standard output is a pseudo-terminal
 * instead, and a thread copies the master side into the same out file. Wait and WaitFor reap the
 * process through Finish, which joins that thread and records the code only once. The destructor
 * kills and reaps a program that still runs. RunProgram chains start, wait and read.
 */
#include "testsupport/process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

extern char** environ;

namespace testsupport {

namespace {

// The caller's environment with the entries of changes added or replaced.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        const std::size_t eq = change.find('=');
        // An entry with no '=' or with an empty name, such as "=x", is rejected.
        if (eq == std::string::npos || eq == 0)
            throw std::invalid_argument("not a NAME=value entry: " + change);
        // The name keeps its '=', so "LANG=C" replaces "LANG=..." but leaves "LANGUAGE=..." alone.
        // Every matching entry is replaced.
        const std::string name = change.substr(0, eq + 1);
        bool replaced = false;
        for (std::string& e : env)
            if (e.compare(0, name.size(), name) == 0) {
                e = change;
                replaced = true;
            }
        if (!replaced) env.push_back(change);
    }
    return env;
}

// The pointers point into strings, so the vector must stay alive and unresized until the spawn.
// The trailing null ends the argv and envp lists.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

TProcess::TProcess(const std::vector<std::string>& args, const TProcessOptions& options)
    : mDir(std::make_unique<TScratchDir>("wbprocess")) {
    if (args.empty()) throw std::runtime_error("no program to start");
    // These copies give Pointers mutable storage that lasts until posix_spawn returns.
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings = Environment(options.env);
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);
    const std::string out = *mDir / "out", err = *mDir / "err";

    int master = -1, slave = -1;
    if (options.terminalStdout) {
        termios mode{};
        cfmakeraw(&mode);  // no output processing: the bytes come through as written
        winsize size{};
        size.ws_row = 24;
        size.ws_col = options.terminalColumns;
        if (openpty(&master, &slave, nullptr, &mode, &size) != 0)
            throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") +
                                     std::strerror(errno));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (slave >= 0) {
        // The child keeps only fd 1 on the terminal. Closing master and slave there means the
        // parent's read sees end of file once the program closes its output.
        posix_spawn_file_actions_adddup2(&actions, slave, 1);
        posix_spawn_file_actions_addclose(&actions, master);
        posix_spawn_file_actions_addclose(&actions, slave);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.dir.c_str());
    // argv[0] is used as a path, with no PATH search. posix_spawn returns its error number rather
    // than setting errno, hence strerror(rc).
    const int rc = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (slave >= 0) close(slave);  // the master reads end of file once the program's copy closes
    if (rc != 0) {
        if (master >= 0) close(master);
        mPid = -1;
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    }
    if (master >= 0) {
        // If this open fails, fd is -1 and the reader still drains the terminal but throws the
        // bytes away.
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // master and fd are captured by value, and the thread owns and closes both. Finish joins
        // it before Out is read.
        mTerminalReader = std::thread([master, fd] {
            char buf[4096];
            for (;;) {
                const ssize_t n = read(master, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // EIO: every copy of the terminal's other end is closed
                // A short write stops the copy.
                if (fd >= 0 && write(fd, buf, static_cast<size_t>(n)) != n) break;
            }
            if (fd >= 0) close(fd);
            close(master);
        });
    }
}

TProcess::~TProcess() {
    // mPid stays -1 when no process was started, so nothing is killed.
    if (mPid > 0 && !mWaited) {
        kill(mPid, SIGKILL);
        Wait();
    }
}

bool TProcess::Signal(int sig) { return !mWaited && kill(mPid, sig) == 0; }

int TProcess::Wait() {
    if (mWaited) return mCode;
    int status = 0;
    pid_t got;
    do {
        // waitpid is retried when a signal interrupts it.
        got = waitpid(mPid, &status, 0);
    } while (got < 0 && errno == EINTR);
    return Finish(got, status);
}

std::optional<int> TProcess::WaitFor(int ms) {
    if (mWaited) return mCode;
    // Polled every 5 ms; the clock would not compile with our execution
    // character set (<chrono>), so the polls are counted.
    for (int waited = 0;; waited += 5) {
        int status = 0;
        const pid_t got = waitpid(mPid, &status, WNOHANG);
        // got == 0 means the program still runs. An error other than EINTR goes to Finish, which
        // turns it into -1000.
        if (got == mPid || (got < 0 && errno != EINTR)) return Finish(got, status);
        if (waited >= ms) return std::nullopt;
        usleep(5 * 1000);
    }
}

int TProcess::Finish(pid_t got, int status) {
    mWaited = true;
    // Joining here makes sure every terminal byte is in the out file before the code is returned.
    if (mTerminalReader.joinable()) mTerminalReader.join();
    if (got != mPid)
        mCode = -1000;
    else
        mCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    return mCode;
}

// Reads the file as it stands now, so it also works while the program still runs.
std::string TProcess::Out() const { return ReadFile(*mDir / "out"); }
std::string TProcess::Err() const { return ReadFile(*mDir / "err"); }

TProcessResult RunProgram(const std::vector<std::string>& args, const TProcessOptions& options) {
    TProcess p(args, options);
    const int code = p.Wait();
    return {code, p.Out(), p.Err()};
}

}  // namespace testsupport
