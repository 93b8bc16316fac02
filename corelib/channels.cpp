/*
 * Carries out the channel behaviour. Czprintf formats each call with vstrfmt, appends it to
 * mPending and hands every complete LF-ended line to the virtual output, keeping the rest for
 * later calls. The sinks each override output: a memo, stderr through TerminalPrint, stdout, a log
 * file opened lazily for appending, a FILE stream, and a fan-out to other channels. DebugOutput is
 * the fallback when the memo or log cannot take a line. The two global channels are
 * constant-initialised.
 */
#include "corelib/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <ctime>
#include <exception>

#include "corelib/assert.h"
#include "corelib/program_dir.h"
#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "formlib/dialogs.h"

namespace {

void DebugOutput(const str& line) { TerminalPrint(stderr, line.c_str()); }

// Loops because write may accept fewer bytes than asked. An interrupted call (EINTR) is retried,
// while any other error returns false, possibly after part of the data was written.
bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

// ---- line assembly

Czprintf& Czprintf::operator()(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

Czprintf& Czprintf::vprintf(const char* format, va_list args) {
    return Write(vstrfmt(format, args));
}

Czprintf& Czprintf::Write(const str& text) {
    mPending += text;
    std::size_t start = 0;
    // start marks the first byte not yet delivered, and each LF found yields one line including
    // it. For pending abc LF de, one line abc LF goes out and de stays.
    for (std::size_t lf; (lf = mPending.find('\n', start)) != str::npos; start = lf + 1) {
        output(str(mPending.data() + start, lf + 1 - start));
    }
    // The delivered prefix is erased once after the loop rather than per line, and with no LF
    // nothing is erased.
    if (start > 0) mPending.erase(0, start);
    return *this;
}

// ---- sinks

void Cmprintf::output(const str& line) {
    if (!mMemo) {
        // The flag is a function-local static shared by every Cmprintf object, so only the first
        // unbound line in the whole process shows the message box.
        static bool warned = false;
        if (!warned) {
            warned = true;
            ShowMessage("TCustomMemoが指定されていない状態で\nmprintf()が呼ばれました");
        }
        DebugOutput(line);
        return;
    }
    try {
        // MemoLineBreaks prepares the line for the memo, turning its LF into CR LF before it is
        // appended at the end.
        mMemo->AppendAtEnd(MemoLineBreaks(AnsiString(line.c_str())));
    } catch (const std::exception&) {
        // The memo refused the text: offer the debugger a look, keep the line.
        DebugBreakPoint(__FILE__, __LINE__);
        DebugOutput(line);
    }
}

void Cdprintf::output(const str& line) { DebugOutput(line); }

void Cqprintf::output(const str& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

Clprintf::~Clprintf() { Close(); }

void Clprintf::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}

str Clprintf::DefaultPath() {
    str name = ProgramName();
    std::size_t dot = name.rfind('.');
    // The dot > 0 check keeps a name that starts with a dot whole. Otherwise the last extension is
    // removed, so prog.bin gives prog_dbg.log.
    if (dot != str::npos && dot > 0) name.erase(dot);
    str folder = WritableFolder();
    // An empty writable folder falls back to the program's own folder.
    if (folder.empty()) folder = ProgramFolder();
    return folder + "/" + name + "_dbg.log";
}

bool Clprintf::open(const str& path) {
    Close();
    str target = path.empty() ? DefaultPath() : path;
    // O_APPEND sends every write to the current end of the file. The 0666 mode is further reduced
    // by the umask.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    mFd = fd;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    str header = str(".") + stamp + "\n";
    // The header's write result is ignored; open reports success as soon as the descriptor exists.
    WriteAll(mFd, header.data(), header.size());
    return true;
}

void Clprintf::output(const str& line) {
    // While no log is open, open is tried again on every line, so a later line can still create
    // the log.
    if (mFd < 0 && !open()) {
        DebugOutput(line);  // no log: the line still reaches the debugger output
        return;
    }
    futimens(mFd, nullptr);  // access and write times: now
    if (!WriteAll(mFd, line.data(), line.size())) DebugOutput(line);
}

Cffprintf::~Cffprintf() {
    if (mOwns && mStream) std::fclose(mStream);
}

void Cffprintf::output(const str& line) {
    if (!mStream) return;
    std::fwrite(line.data(), 1, line.size(), mStream);
    std::fflush(mStream);
}

void Coprintf::output(const str& line) {
    if (line.empty()) return;
    // Passing the line as a %s argument keeps its percent signs from being read as directives, and
    // each target assembles it as one whole line of its own.
    for (Czprintf* target : mTargets) (*target)("%s", line.c_str());
}

// ---- the global channels, created in this order and destroyed in reverse

// Constant-initialised, so that code running before main may already print.
namespace chan {
constinit Cdprintf dprintf;
constinit Cmprintf mprintf;
}  // namespace chan

Czprintf& dprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    chan::dprintf.vprintf(format, args);
    va_end(args);
    return chan::dprintf;
}
