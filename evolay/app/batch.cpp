#include "evolay/app/batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "corelib/terminal.h"
#include "corelib/text_encoding.h"
#include "engine/pair_pricing.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "evolay/app/batch_output.h"
#include "evolay/search/driver.h"
#include "evolay/search/layout_file.h"
#include "evolay/search/run_controller.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"
#include "formlib/memo.h"
#include "layout/layout_text.h"
#include "layout/run_file.h"

namespace {

// Sends the settings' problems to standard error for the life of the object.
class TSettingsProblemsToStderr {
public:
    TSettingsProblemsToStderr()
        : mOld(SetSettingsSink([](const str& problem) {
              TerminalPrintf(stderr, "Evolay: %s\n", problem.c_str());
          })) {}
    ~TSettingsProblemsToStderr() { SetSettingsSink(std::move(mOld)); }
    TSettingsProblemsToStderr(const TSettingsProblemsToStderr&) = delete;
    TSettingsProblemsToStderr& operator=(const TSettingsProblemsToStderr&) = delete;

private:
    TSettingsSink mOld;
};

void PrintBest(const Gene& best, uint32_t seed, uint32_t year) {
    TerminalPrintf(stdout, "\nBest layout (seed %u, generation %u):\n", seed, year);
    if (!best.alive) {
        TerminalPrint(stdout, "  (none yet)\n");
        return;
    }
    PrintLayoutText(stdout, best);
    TerminalPrintf(stdout, "%s\n", ScoreLine(best).c_str());
}

}  // namespace

int RunBatch(const TEvolayOptions& opt) {
    TRunFile toLoad;
    if (!opt.loadFile.empty()) {
        // Only a whole run is continued: anything else would search on from
        // an empty or half-read population without a word. The file is read
        // before the log is opened, so that a refused one leaves no file.
        toLoad = ReadRunFile(opt.loadFile.c_str());
        if (!toLoad.IsRun()) {
            TerminalPrintf(stderr, "Evolay: the file to load \"%s\" %s\n", opt.loadFile.c_str(),
                           toLoad.problem.c_str());
            return 1;
        }
        if (!CMain::KnownState(toLoad.state)) {
            TerminalPrintf(
                stderr,
                "Evolay: \"%s\" holds the unknown driver state %u; it cannot be continued\n",
                opt.loadFile.c_str(), toLoad.state);
            return 1;
        }
    }

    const TOutputPlan plan =
        PlanOutput(isatty(STDOUT_FILENO) == 1, opt.quiet, !opt.logFile.empty());
    const std::string logName = opt.logFile.empty() ? BATCH_LOG_NAME : opt.logFile;
    // The log is appended to, so that a continued run adds to it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
    std::vector<std::FILE*> progress;
    if (plan.progressToStdout) progress.push_back(stdout);
    if (plan.progressToLog) {
        log.reset(std::fopen(logName.c_str(), "a"));
        if (!log) {
            TerminalPrintf(stderr, "Evolay: cannot write the log file \"%s\": %s\n",
                           logName.c_str(), std::strerror(errno));
            return 1;
        }
        progress.push_back(log.get());
    }
    TStreamsMemo memo(progress);
    TMemoBinding binding(&memo);

    TSettingsProblemsToStderr problemsToStderr;

    auto m = std::make_unique<CMain>();
    // Signals stop the run from here on, also while the settings load.
    CRunController run(*m);
    TStopSignals signals(run);
    if (!opt.snapshotDir.empty()) m->SetSnapshotFolder(opt.snapshotDir);
    m->Init(opt.hasSeed ? opt.seed : GetTickCount());
    // The settings' problems are on standard error by now; without a single
    // evaluation entry every layout would score 0 and the search find nothing.
    if (textSample.empty()) {
        TerminalPrint(stderr, "Evolay: stopping before the search; nothing was saved\n");
        return 1;
    }
    // The settings' problems named the key-time file and what is wrong with it.
    if (KeyTimeLinesLoaded() == 0 && !PairPricing().model && !opt.allowDefaultTimes) {
        TerminalPrintf(stderr,
                       "Evolay: %s; or start with --allow-default-times to search anyway.\n"
                       "Evolay: stopping before the search; nothing was saved\n",
                       NO_KEY_TIMES);
        return 1;
    }

    // The model searches on whatever was measured, and says how much that is.
    if (PairPricing().model) TerminalPrintf(stderr, "Evolay: %s\n", PricingText().c_str());

    // One process writes a snapshot folder: a second one is refused before
    // it searches, so that two runs never replace each other's snapshots.
    const TUiText lockProblem = m->LockSnapshotFolder();
    if (!lockProblem.empty()) {
        TerminalPrintf(stderr, "Evolay: %s\n", lockProblem.Plain().c_str());
        return 1;
    }

    if (!opt.loadFile.empty()) {
        m->Load(toLoad);
        if (KeyTimesChangedSince(toLoad))
            TerminalPrintf(stderr, "Evolay: %s: %s\n", opt.loadFile.c_str(), KEY_TIMES_CHANGED);
    }

    // The run ends at the first of the generation and the number of runs
    // reached; the best layout of the last run that ended is kept for the
    // report, since the driver starts the next run at once.
    TGenerationStart generationStart(*m, opt.generations);
    Gene lastEndBest{};
    uint32_t lastEndSeed = 0, lastEndYear = 0;
    std::unique_ptr<TStatusLine> status;
    if (plan.statusLine) status = std::make_unique<TStatusLine>(stdout);
    if (status || opt.hasRuns) {
        run.mAfterStep = [&] {
            if (m->mState == ST_END) {
                lastEndBest = m->mBest;
                lastEndSeed = m->mSeed;
                lastEndYear = m->mYear;
            }
            if (status) status->AfterStep(*m, run.Steps());
        };
    }
    const TRunEnd end = run.RunUntil([&](const CMain& d) {
        if (opt.hasRuns && d.RunsEnded() >= opt.runs) return true;
        return opt.hasGenerations && generationStart(d);
    });
    const bool interrupted = end == TRunEnd::Stopped;
    if (status) status->End(*m, run.Steps());
    std::fflush(stdout);

    int code = 0;
    if (!opt.saveFile.empty()) {
        try {
            m->Save(opt.saveFile.c_str());
            TerminalPrintf(stdout, "%s\n", ("Saved " + opt.saveFile).c_str());
        } catch (const EFileStreamError& e) {
            TerminalPrintf(stderr, "Evolay: %s\n", e.what());
            code = 1;
        }
    }
    if (interrupted) {
        // A stopped run is never lost: without --save it goes into a snapshot, and the
        // message names the file that continues it.
        str continueFrom = opt.saveFile;
        if (continueFrom.empty()) {
            try {
                continueFrom = m->SaveSnapshot();
            } catch (const std::exception& e) {
                TerminalPrintf(stderr, "Evolay: %s\n", e.what());
                code = 1;
            }
        }
        TerminalPrint(stdout, "Stopped by signal.\n");
        if (code == 0 && !continueFrom.empty())
            TerminalPrintf(stdout, "Continue the run with: Evolay --batch --load %s\n",
                           ShellQuoted(continueFrom).c_str());
    }
    if (opt.hasRuns && m->RunsEnded() >= opt.runs)
        PrintBest(lastEndBest, lastEndSeed, lastEndYear);
    else
        PrintBest(m->mBest, m->mSeed, m->mYear);
    return code;
}
