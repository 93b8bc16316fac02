// The batch mode under SIGINT and SIGTERM: Evolay runs in a scratch copy of
// the demo workspace, gets the signal in the middle of its search, must end
// with exit code 0 after saving the run, and the saved run, continued with
// --load, must reach the very same file as a run from the same seed that was
// never stopped (so the stop happened at a step boundary and lost nothing).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/workspace.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

// A copy of the demo workspace whose settings use a few evaluation entries,
// so that a generation is quick in the sanitizer build too.
class DemoWorkspace {
public:
    DemoWorkspace()
        : mWorkspace(testsupport::SourcePath("demo"), {},
                     {"save.log", "freq01_dk.txt", "freq02_foldfix.txt", "freq03_fxrk.txt"}) {
        testsupport::WriteFile(
            mWorkspace / "Evolay.ini",
            "[Evolay]\r\nTapclock=save.log\r\nStopYear=200\r\n"
            "sample00=freq01_dk.txt 30 1\r\nsample01=freq02_foldfix.txt 20 1\r\n"
            "sample02=freq03_fxrk.txt 8 1\r\n"
            "fingerL1=18\r\nfingerR1=18\r\nfingerL2=16\r\nfingerR2=16\r\n"
            "fingerL3=11\r\nfingerR3=11\r\nfingerL4=5\r\nfingerR4=5\r\n"
            "finger4Penalty=4\r\nfingerPenaltyExponent=2\r\nfingerPenaltyDenominator=100000\r\n");
    }
    fs::path Dir() const { return mWorkspace.Path(); }

private:
    testsupport::TScratchWorkspace mWorkspace;
};

std::vector<std::string> Evolay(const std::vector<std::string>& args) {
    std::vector<std::string> all = {EVOLAY_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

unsigned SavedYear(const std::string& file) {
    const size_t at = file.find("\r\nmYear = ");
    return at == std::string::npos ? 0
                                   : unsigned(std::strtoul(file.c_str() + at + 10, nullptr, 10));
}

// Signals the run while the search is under way: after the first snapshot of the improve phase
// (firstSnapshot), a little into the phase; the run must end with exit code 0.
void StopInTheImprovePhase(testsupport::TProcess& run, const fs::path& firstSnapshot, int sig) {
    for (int i = 0; i < 2400 && !fs::exists(firstSnapshot); ++i) usleep(50 * 1000);
    ASSERT_TRUE(fs::exists(firstSnapshot)) << run.Out();
    usleep(200 * 1000);
    ASSERT_TRUE(run.Signal(sig));
    ASSERT_EQ(run.Wait(), 0) << run.Out() << run.Err();
}

class BatchSignal : public ::testing::TestWithParam<int> {};

TEST_P(BatchSignal, StopsCleanlySavesAndResumesToTheUninterruptedRun) {
    const int sig = GetParam();
    DemoWorkspace ws;
    const fs::path& dir = ws.Dir();

    testsupport::TProcess stopped(
        Evolay({"--batch", "--seed", "5", "--save", "stopped.vy1", "--snapshot-dir", "snaps"}),
        {dir});
    StopInTheImprovePhase(stopped, dir / "snaps" / "save000005_0000_02.log", sig);
    if (HasFatalFailure()) return;

    const std::string saved = ReadFile(dir / "stopped.vy1");
    ASSERT_EQ(saved.rfind("<MAIN>\r\n", 0), 0u);
    ASSERT_NE(saved.find("</GENE000000FF>\r\n"), std::string::npos)
        << "the saved run is not complete";
    EXPECT_NE(stopped.Out().find("Stopped by signal."), std::string::npos);
    EXPECT_NE(stopped.Out().find("Continue the run with: Evolay --batch --load stopped.vy1\n"),
              std::string::npos)
        << stopped.Out();

    const std::string until = std::to_string(SavedYear(saved) + 1);
    const testsupport::TProcessResult resumed =
        testsupport::RunProgram(Evolay({"--batch", "--load", "stopped.vy1", "--generations", until,
                                        "--save", "resumed.vy1", "--snapshot-dir", "snaps2"}),
                                {dir});
    ASSERT_EQ(resumed.code, 0) << resumed.out << resumed.err;
    const testsupport::TProcessResult uninterrupted =
        testsupport::RunProgram(Evolay({"--batch", "--seed", "5", "--generations", until, "--save",
                                        "full.vy1", "--snapshot-dir", "snaps3"}),
                                {dir});
    ASSERT_EQ(uninterrupted.code, 0) << uninterrupted.out << uninterrupted.err;
    const std::string full = ReadFile(dir / "full.vy1");
    EXPECT_FALSE(full.empty());
    EXPECT_TRUE(ReadFile(dir / "resumed.vy1") == full)
        << "the resumed run differs from the uninterrupted one";
}

// Without --save the stopped run goes into a snapshot, which the last lines name and which
// continues it.
TEST(BatchSignalWithoutSave, NamesTheSnapshotThatContinuesTheRun) {
    DemoWorkspace ws;
    const fs::path& dir = ws.Dir();
    testsupport::TProcess stopped(Evolay({"--batch", "--seed", "6", "--snapshot-dir", "snaps"}),
                                  {dir});
    StopInTheImprovePhase(stopped, dir / "snaps" / "save000006_0000_02.log", SIGINT);
    if (HasFatalFailure()) return;

    const std::string lead = "Continue the run with: Evolay --batch --load ";
    const std::string out = stopped.Out();
    const size_t at = out.find(lead);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string named = out.substr(at + lead.size(), out.find('\n', at) - at - lead.size());
    EXPECT_EQ(fs::path(named).parent_path(), fs::canonical(dir / "snaps")) << named;
    const std::string snapshot = ReadFile(named);
    EXPECT_NE(snapshot.find("</GENE000000FF>\r\n"), std::string::npos) << named;
    const testsupport::TProcessResult resumed = testsupport::RunProgram(
        Evolay({"--batch", "--load", named, "--generations",
                std::to_string(SavedYear(snapshot) + 1), "--snapshot-dir", "snaps2"}),
        {dir});
    EXPECT_EQ(resumed.code, 0) << resumed.out << resumed.err;
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
