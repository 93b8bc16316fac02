#include "evolay/app/batch_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(BatchOutput, TerminalGetsTheStatusLineAndTheLogOtherwiseTheProgressLinesStay) {
    struct Case {
        bool terminal, quiet, logNamed;
        bool toStdout, toLog, status;
    };
    const Case cases[] = {
        {false, false, false, true, false, false},  // a pipe: as it always was
        {false, false, true, true, true, false},    // a pipe with --log: both
        {true, false, false, false, true, true},    // a terminal
        {true, true, false, false, true, false},    // --quiet on a terminal
        {false, true, true, false, true, false},    // --quiet on a pipe
    };
    for (const Case& c : cases) {
        const TOutputPlan plan = PlanOutput(c.terminal, c.quiet, c.logNamed);
        EXPECT_EQ(plan.progressToStdout, c.toStdout) << c.terminal << c.quiet << c.logNamed;
        EXPECT_EQ(plan.progressToLog, c.toLog) << c.terminal << c.quiet << c.logNamed;
        EXPECT_EQ(plan.statusLine, c.status) << c.terminal << c.quiet << c.logNamed;
    }
}

TEST(BatchOutput, StatusTextShowsPhaseProgressBestAndItsAge) {
    auto m = std::make_unique<CMain>();
    EXPECT_EQ(StatusText(*m, 0, 0), "gen 0  start  best -  0 steps/s  0:00:00  end files 0");
    m->mYear = 12;
    m->mState = ST_IMPROVE;
    m->SetCursor(120);
    m->mBest.alive = 1;
    m->mBest.score = 8123456;
    m->mBest.birth = 9;
    EXPECT_EQ(StatusText(*m, 2854000, 3723.9),
              "gen 12  improve 120/256  best 8123456 (age 3)  2.85M steps/s  1:02:03  end files 0");
    m->mState = ST_CHILDREN;
    m->SetCursor(300);  // a cursor past the end (only a loaded file has one) shows as the end
    EXPECT_NE(StatusText(*m, 1500, 0).find("children 256/256"), std::string::npos);
    EXPECT_NE(StatusText(*m, 1500, 0).find("  1.5k steps/s"), std::string::npos);
}

TEST(BatchOutput, StatusTextTooWideForTheTerminalKeepsEveryFieldInACompactForm) {
    auto m = std::make_unique<CMain>();
    m->mYear = 99999;
    m->mState = ST_DUPCHECK;
    m->mData[0] = 256;
    m->mBest.alive = 1;
    m->mBest.score = 12345678901ull;
    m->mBest.birth = 0;
    const double elapsed = 999 * 3600.0 + 59 * 60 + 59;
    const std::string wide = StatusText(*m, 12.34e6, elapsed);
    EXPECT_GT(wide.size(), 79u) << wide;
    EXPECT_EQ(StatusText(*m, 12.34e6, elapsed, 79),
              "gen 99999 dups 256/256 best 12345678901 age 99999 12.34M/s 999:59:59 ends 0");
    // A text that fits keeps the long form.
    m->mYear = 5;
    m->mBest.birth = 5;
    m->mBest.score = 1234567;
    m->mState = ST_IMPROVE;
    m->mData[0] = 3;
    EXPECT_EQ(StatusText(*m, 1500, 0, 79),
              "gen 5  improve 3/256  best 1234567 (age 0)  1.5k steps/s  0:00:00  end files 0");
}

// What the status line wrote to a file.
std::string Written(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST(BatchOutput, StatusLineIsRedrawnInPlaceAtMostOncePerInterval) {
    auto m = std::make_unique<CMain>();
    m->mBest.alive = 1;
    m->mBest.score = 1234567890123ull;  // long enough to need the cut at 79 columns
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    TStatusLine line(f, 0.25);
    const double t0 = TStatusLine::Now();
    line.Tick(*m, 1000, t0 + 0.1);  // too soon
    EXPECT_EQ(line.Draws(), 0u);
    line.Tick(*m, 3000, t0 + 0.3);
    line.Tick(*m, 4000, t0 + 0.4);  // too soon after the last drawing
    line.Tick(*m, 8000, t0 + 0.8);
    EXPECT_EQ(line.Draws(), 2u);
    line.End(*m, 8000);
    const std::string out = Written(f);
    std::fclose(f);

    // Three drawings, each a carriage return, the text and "clear to the end
    // of the line", no wider than the terminal (80 columns when unknown), then
    // the line ended.
    ASSERT_EQ(out.back(), '\n');
    size_t drawings = 0;
    for (size_t at = out.find('\r'); at != std::string::npos; at = out.find('\r', at + 1)) {
        const size_t end = out.find("\x1b[K", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - at - 1, 79u);
        EXPECT_EQ(out.compare(at + 1, 22, "gen 0  start  best 123"), 0) << out;
        ++drawings;
    }
    EXPECT_EQ(drawings, 3u);
    // 3000 steps in 0.3 s, then 5000 in 0.5 s: 10,000 per second both times.
    EXPECT_NE(out.find("10.0k steps/s"), std::string::npos) << out;
    EXPECT_EQ(out.find("20.0k"), std::string::npos) << out;
}

}  // namespace
