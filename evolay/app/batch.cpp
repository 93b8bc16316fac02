#include "evolay/app/batch.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "corelib/channels.h"
#include "corelib/terminal.h"
#include "evolay/app/layout_text.h"
#include "evolay/engine/settings.h"
#include "evolay/engine/text_sample.h"
#include "evolay/search/driver.h"
#include "evolay/search/run_controller.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"
#include "formlib/memo.h"

namespace {

// The memo of the batch mode: every appended text goes to standard output,
// converted for the terminal, with the memo's CR LF line ends as LF.
class TStdoutMemo : public TCustomMemo {
public:
    AnsiString GetText() const override { return AnsiString(); }
    int GetTextLen() const override { return 0; }
    int GetSelStart() const override { return 0; }
    int GetSelLength() const override { return 0; }
    void SetSelStart(int) override {}
    void SetSelLength(int) override {}
    void SetSelText(const AnsiString& text) override {
        std::string s;
        const std::string& in = text.Std();
        for (size_t i = 0; i < in.size(); ++i)
            if (!(in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n')) s += in[i];
        TerminalPrint(stdout, s.c_str());
    }
};

// Binds the memo channel for the life of the object.
class TMemoBinding {
public:
    explicit TMemoBinding(TCustomMemo* memo) { mprintf.SetMemo(memo); }
    ~TMemoBinding() { mprintf.SetMemo(nullptr); }
    TMemoBinding(const TMemoBinding&) = delete;
    TMemoBinding& operator=(const TMemoBinding&) = delete;
};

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

bool NoEnd(const CMain&) { return false; }

void PrintBest(const CMain& m) {
    TerminalPrintf(stdout, "\nBest layout (seed %u, generation %u):\n", m.mSeed, m.mYear);
    if (!m.mBest.alive) {
        TerminalPrint(stdout, "  (none yet)\n");
        return;
    }
    for (const str& line : LayoutText(m.mBest)) TerminalPrint(stdout, ("  " + line + "\n").c_str());
}

}  // namespace

int RunBatch(const TBatchOptions& opt) {
    TStdoutMemo memo;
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

    if (!opt.loadFile.empty()) {
        // Loading a missing file would silently start from an empty run.
        if (access(opt.loadFile.c_str(), R_OK) != 0) {
            TerminalPrintf(stderr, "Evolay: cannot read the file to load \"%s\"\n",
                           opt.loadFile.c_str());
            return 1;
        }
        m->Load(opt.loadFile.c_str());
        if (!m->StateKnown()) {
            TerminalPrintf(
                stderr,
                "Evolay: \"%s\" holds the unknown driver state %u; it cannot be continued\n",
                opt.loadFile.c_str(), m->mState);
            return 1;
        }
    }

    const TRunEnd end =
        opt.hasGenerations ? run.RunUntilGeneration(opt.generations) : run.RunUntil(NoEnd);
    const bool interrupted = end == TRunEnd::Stopped;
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
    if (interrupted) TerminalPrint(stdout, "Stopped by signal.\n");
    PrintBest(*m);
    return code;
}
