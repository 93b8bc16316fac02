// Output channels: objects called like printf that deliver the formatted
// text to a sink one complete line at a time (each line ends with LF, one
// output call per line, however the caller split its calls). Text after the
// last LF waits for a later call; a line that never gets its LF is never
// delivered. The global channels live in namespace chan (so that POSIX
// dprintf from <stdio.h> does not clash); mprintf is also
// declared globally, and the global dprintf(format, ...) forwards to
// chan::dprintf.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "corelib/str.h"
#include "corelib/tostr.h"
#include "formlib/memo.h"

class Czprintf {
public:
    Czprintf() = default;
    Czprintf(const Czprintf&) = delete;
    Czprintf& operator=(const Czprintf&) = delete;
    virtual ~Czprintf() = default;

    // Formats with printf rules (as strfmt) and assembles lines.
    Czprintf& operator()(const char* format, ...) __attribute__((format(printf, 2, 3)));
    Czprintf& vprintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Hands text, unformatted, to the line assembly.
    Czprintf& Write(const str& text);

    // Text received after the last LF.
    const str& Pending() const { return mPending; }
    const CToStr& Converter() const { return mToStr; }

protected:
    // Receives one whole line, LF included.
    virtual void output(const str& line) { (void)line; }

private:
    str mPending;
    CToStrDefault mToStr;
};

// Appends each line at the end of a memo (any TCustomMemo: the window's memo
// or a text sink in memory), LF turned into CR LF. Unbound, the first line of
// the process raises a one-time message box and every line goes to the
// debugger output.
class Cmprintf : public Czprintf {
public:
    void SetMemo(TCustomMemo* memo) { mMemo = memo; }
    TCustomMemo* Memo() const { return mMemo; }

protected:
    void output(const str& line) override;

private:
    TCustomMemo* mMemo = nullptr;
};

// The debugger output (standard error, as a terminal text).
class Cdprintf : public Czprintf {
protected:
    void output(const str& line) override;
};

// Standard output, bytes unchanged.
class Cqprintf : public Czprintf {
protected:
    void output(const str& line) override;
};

// Appends to a log file, opened on first output: by default the program's
// name with "_dbg.log" beside the program, or in the per-user state folder
// when the program's folder is not writable. Opening writes a header line
// "." + local date and time. When the log cannot be opened the line goes to
// the debugger output instead.
class Clprintf : public Czprintf {
public:
    ~Clprintf() override;
    // Opens (creating) the log at path, or the default log for an empty path;
    // false when it cannot be opened (the channel then holds no log).
    bool open(const str& path = str());
    bool IsOpen() const { return mFd >= 0; }
    // The default log's path.
    static str DefaultPath();

protected:
    void output(const str& line) override;

private:
    void Close();
    int mFd = -1;
};

// A standard I/O stream, bytes unchanged; closed on destruction when owned.
class Cffprintf : public Czprintf {
public:
    Cffprintf() = default;
    Cffprintf(std::FILE* stream, bool owns) : mStream(stream), mOwns(owns) {}
    ~Cffprintf() override;

protected:
    void output(const str& line) override;

private:
    std::FILE* mStream = nullptr;
    bool mOwns = false;
};

// Accumulates every line in a str.
class Cstrprintf : public Czprintf {
public:
    const str& Text() const { return mText; }

protected:
    void output(const str& line) override { mText += line; }

private:
    str mText;
};

// Passes each line to every target channel in order (not owned).
class Coprintf : public Czprintf {
public:
    void Add(Czprintf* target) { mTargets.push_back(target); }

protected:
    void output(const str& line) override;

private:
    std::vector<Czprintf*> mTargets;
};

// Discards everything.
class Cnullprintf : public Czprintf {};

// The two global channels: the debugger output and the memo. The other
// sinks above are made where they are needed.
namespace chan {
extern Cdprintf dprintf;
extern Cmprintf mprintf;

}  // namespace chan

using chan::mprintf;

// The debugger channel under its usual name; overloads POSIX dprintf(int, ...).
Czprintf& dprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Binds a memo channel to a memo for the life of the object; the memo the
// channel had before is bound again when it ends. Bindings must end in the
// reverse order of their making (as scopes do).
class TMemoBinding {
public:
    explicit TMemoBinding(TCustomMemo* memo, Cmprintf& channel = mprintf)
        : mChannel(channel), mOld(channel.Memo()) {
        mChannel.SetMemo(memo);
    }
    ~TMemoBinding() { mChannel.SetMemo(mOld); }
    TMemoBinding(const TMemoBinding&) = delete;
    TMemoBinding& operator=(const TMemoBinding&) = delete;

private:
    Cmprintf& mChannel;
    TCustomMemo* mOld;
};
