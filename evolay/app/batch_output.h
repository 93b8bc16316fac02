// Where the batch mode's output goes. A search runs for hours, so on a
// terminal its progress is one status line redrawn in place a few times a
// second, and the driver's progress lines (hundreds per generation) go to a
// log file; on a pipe or file the progress lines go to standard output as
// they always did, for scripts and job schedulers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "evolay/search/driver.h"
#include "formlib/memo.h"

struct TOutputPlan {
    bool progressToStdout = false;  // the progress lines on standard output
    bool progressToLog = false;     // the progress lines appended to the log file
    bool statusLine = false;        // the status line on standard output
};

// On a terminal: the status line, the progress lines to the log. With quiet:
// the progress lines to the log only. Otherwise the progress lines on
// standard output, and in the log too when one was named.
TOutputPlan PlanOutput(bool stdoutIsTerminal, bool quiet, bool logNamed);

// One line of plain ASCII for the driver's state, for example
// "gen 12  improve 120/256  best 8123456 (age 3)  2.85M steps/s  1:02:03  end files 0":
// the generation, the phase and how far into it (layouts of 256), the best
// score and its age in generations (mYear - birth, the age that ends a run),
// the steps per second, the elapsed time and the end files written. When that
// is wider than width, the same fields in a compact form, for example
// "gen 12 improve 120/256 best 8123456 age 3 2.85M/s 1:02:03 ends 0", which
// fits 79 columns up to generation 99999, an 11-digit score, an age of 99999
// and 999 hours.
std::string StatusText(const CMain& m, double stepsPerSecond, double elapsedSeconds,
                       size_t width = SIZE_MAX);

// A memo that writes every appended text to some streams as a terminal shows
// it (TerminalText), with the memo's CR LF line ends as LF, flushing each.
class TStreamsMemo : public TCustomMemo {
public:
    explicit TStreamsMemo(std::vector<std::FILE*> streams) : mStreams(std::move(streams)) {}
    AnsiString GetText() const override { return AnsiString(); }
    int GetTextLen() const override { return 0; }
    int GetSelStart() const override { return 0; }
    int GetSelLength() const override { return 0; }
    void SetSelStart(int) override {}
    void SetSelLength(int) override {}
    void SetSelText(const AnsiString& text) override;

private:
    std::vector<std::FILE*> mStreams;
};

// The status line on a terminal: redrawn in place (carriage return, the text
// cut to the terminal's width, the rest of the line cleared) when at least
// the interval has passed since the last drawing.
class TStatusLine {
public:
    // Seconds of the monotonic clock.
    static double Now();

    explicit TStatusLine(std::FILE* out, double intervalSeconds = 0.25);
    // Called after every step with the steps run so far; reads the clock only
    // every 256 steps.
    void AfterStep(const CMain& m, uint64_t steps) {
        if ((steps & 255) == 0) Tick(m, steps, Now());
    }
    // Draws when the interval has passed since the last drawing.
    void Tick(const CMain& m, uint64_t steps, double now);
    // Draws the final state and ends the line.
    void End(const CMain& m, uint64_t steps);
    // How often the line was drawn.
    uint64_t Draws() const { return mDraws; }

private:
    void Draw(const CMain& m, uint64_t steps, double now);

    std::FILE* mOut;
    double mInterval;
    double mStart, mLastDraw;
    uint64_t mLastSteps = 0;
    uint64_t mDraws = 0;
    double mRate = 0;
};
