/*
 * Decides where the batch mode's output goes and renders it. PlanOutput picks the channels from
 * three flags. TStreamsMemo copies the memo's progress lines to the chosen streams. TStatusLine
 * redraws one line built by StatusText. The status line keeps the start time, the last drawing
 * time and the step count between drawings, so its rate is the steps since the previous drawing
 * divided by the time since then. End should come last, since it ends the line with a newline.
 */
#include "evolay/app/batch_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <ctime>

#include "corelib/terminal.h"

TOutputPlan PlanOutput(bool stdoutIsTerminal, bool quiet, bool logNamed) {
    TOutputPlan plan;
    plan.statusLine = stdoutIsTerminal && !quiet;
    plan.progressToStdout = !stdoutIsTerminal && !quiet;
    // The log gets the progress lines whenever standard output does not, so quiet still logs on a
    // terminal or a pipe; a named log only adds a copy on a pipe.
    plan.progressToLog = !plan.progressToStdout || logNamed;
    return plan;
}

namespace {

// With compact, only three states get short names; every other state falls through to the long
// switch.
const char* PhaseName(uint32_t state, bool compact) {
    if (compact) {
        switch (state) {
            case ST_INIT:
                return "random";
            case ST_DUPCHECK:
                return "dups";
            case ST_END:
                return "end";
            default:
                break;
        }
    }
    switch (state) {
        case ST_START:
            return "start";
        case ST_INIT:
            return "random layouts";
        case ST_IMPROVE:
            return "improve";
        case ST_DUPCHECK:
            return "duplicate check";
        case ST_CHILDREN:
            return "children";
        case ST_END:
            return "end of run";
        default:
            return "unknown state";
    }
}

// For example, 2854000 gives "2.85M", 1500 gives "1.5k" and 999 stays "999".
std::string Rate(double perSecond) {
    char buf[32];
    if (perSecond >= 1e6)
        std::snprintf(buf, sizeof buf, "%.2fM", perSecond / 1e6);
    else if (perSecond >= 1e3)
        std::snprintf(buf, sizeof buf, "%.1fk", perSecond / 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.0f", perSecond);
    return buf;
}

int TerminalColumns(std::FILE* out) {
    winsize ws{};
    // When the size query fails (a file, say) or reports 0 columns, 80 is assumed.
    if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

}  // namespace

std::string StatusText(const CMain& m, double stepsPerSecond, double elapsedSeconds, size_t width) {
    std::string text;
    // The long form is tried first. The compact form is returned whenever the long one is wider
    // than width, even if it is still too wide; the caller then cuts it.
    for (const bool compact : {false, true}) {
        // The compact form: single blanks and short words, the same fields.
        const char* gap = compact ? " " : "  ";
        text = "gen " + std::to_string(m.mYear) + gap + PhaseName(m.mState, compact);
        if (m.mState == ST_INIT || m.mState == ST_IMPROVE || m.mState == ST_DUPCHECK ||
            m.mState == ST_CHILDREN)
            text += " " + std::to_string(m.Cursor() < GENE_MAX ? m.Cursor() : GENE_MAX) + "/" +
                    std::to_string(GENE_MAX);
        text += gap;
        if (m.mBest.alive) {
            // A birth after the current generation gives age 0 instead of an unsigned wrap.
            const uint32_t age = m.mYear >= m.mBest.birth ? m.mYear - m.mBest.birth : 0;
            text +=
                "best " + std::to_string(m.mBest.score) +
                (compact ? " age " + std::to_string(age) : " (age " + std::to_string(age) + ")");
        } else {
            text += "best -";
        }
        text += gap + Rate(stepsPerSecond) + (compact ? "/s" : " steps/s");
        const auto seconds = static_cast<unsigned long long>(elapsedSeconds);
        char clock[48];
        // For example, 3723.9 s truncates to 3723, which prints as 1:02:03. Hours have no cap.
        std::snprintf(clock, sizeof clock, "%s%llu:%02llu:%02llu", gap, seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
        text += clock;
        text += (compact ? " ends " : "  end files ") + std::to_string(m.EndFilesWritten());
        if (text.size() <= width) break;
    }
    return text;
}

void TStreamsMemo::SetSelText(const AnsiString& text) {
    std::string s;
    const std::string& in = text.Std();
    // Only a CR directly followed by LF is dropped; a lone CR passes through.
    for (size_t i = 0; i < in.size(); ++i)
        if (!(in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n')) s += in[i];
    for (std::FILE* f : mStreams) TerminalPrint(f, s.c_str());
}

double TStatusLine::Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

TStatusLine::TStatusLine(std::FILE* out, double intervalSeconds)
    : mOut(out), mInterval(intervalSeconds), mStart(Now()), mLastDraw(mStart) {}

void TStatusLine::Tick(const CMain& m, uint64_t steps, double now) {
    if (now - mLastDraw >= mInterval) Draw(m, steps, now);
}

void TStatusLine::Draw(const CMain& m, uint64_t steps, double now) {
    // The rate over the last interval; a final drawing right after another
    // keeps the rate of the last full interval.
    const double since = now - mLastDraw;
    // The first drawing accepts any positive interval, while later ones need 0.05 s, so End right
    // after a Tick keeps the earlier rate. For example, 3000 steps in 0.3 s give 10000/s.
    if (mDraws == 0 ? since > 0 : since >= 0.05) mRate = (steps - mLastSteps) / since;
    mLastDraw = now;
    mLastSteps = steps;
    // A line as wide as the terminal would wrap, and the next carriage return
    // would then overwrite only its second half. Only a terminal narrower
    // than the compact text cuts it.
    const size_t width = static_cast<size_t>(TerminalColumns(mOut) - 1);
    std::string text = StatusText(m, mRate, now - mStart, width);
    if (text.size() > width) text.resize(width);
    // The clear to the end of the line erases any tail left by a longer earlier text.
    std::fprintf(mOut, "\r%s\x1b[K", text.c_str());
    std::fflush(mOut);
    ++mDraws;
}

void TStatusLine::End(const CMain& m, uint64_t steps) {
    Draw(m, steps, Now());
    std::fputc('\n', mOut);
    std::fflush(mOut);
}
