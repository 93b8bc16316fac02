// The batch mode under SIGINT and SIGTERM: Evolay runs in a scratch copy of
// the demo workspace, gets the signal in the middle of its search, must end
// with exit code 0 after saving the run, and the saved run, continued with
// --load, must reach the very same file as a run from the same seed that was
// never stopped (so the stop happened at a step boundary and lost nothing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the demo workspace whose settings use a few evaluation entries,
// so that a generation is quick in the sanitizer build too.
class DemoWorkspace {
public:
    DemoWorkspace() {
        std::string pattern = (fs::temp_directory_path() / "batchsig.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        mDir = pattern;
        const fs::path demo = fs::path(std::getenv("WB_SOURCE_DIR")) / "demo";
        for (const char* name :
             {"save.log", "freq01_dk.txt", "freq02_foldfix.txt", "freq03_fxrk.txt"})
            fs::copy_file(demo / name, mDir / name);
        std::ofstream ini(mDir / "Evolay.ini", std::ios::binary);
        ini << "[Evolay]\r\nTapclock=save.log\r\nStopYear=200\r\n"
               "sample00=freq01_dk.txt 30 1\r\nsample01=freq02_foldfix.txt 20 1\r\n"
               "sample02=freq03_fxrk.txt 8 1\r\n"
               "fingerL1=18\r\nfingerR1=18\r\nfingerL2=16\r\nfingerR2=16\r\n"
               "fingerL3=11\r\nfingerR3=11\r\nfingerL4=5\r\nfingerR4=5\r\n"
               "finger4Penalty=4\r\nfingerPenaltyExponent=2\r\nfingerPenaltyDenominator=100000\r\n";
    }
    ~DemoWorkspace() {
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    const fs::path& Dir() const { return mDir; }

private:
    fs::path mDir;
};

// Starts Evolay in dir with the arguments, standard output to out.
pid_t Start(const fs::path& dir, const std::vector<std::string>& args, const std::string& out) {
    std::vector<std::string> all = {EVOLAY_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the process; its exit code, or -1 - signal when a signal ended it.
int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
}

int RunToEnd(const fs::path& dir, const std::vector<std::string>& args, const std::string& out) {
    const pid_t pid = Start(dir, args, out);
    return pid < 0 ? -1000 : Wait(pid);
}

unsigned SavedYear(const std::string& file) {
    const size_t at = file.find("\r\nmYear = ");
    return at == std::string::npos ? 0
                                   : unsigned(std::strtoul(file.c_str() + at + 10, nullptr, 10));
}

class BatchSignal : public ::testing::TestWithParam<int> {};

TEST_P(BatchSignal, StopsCleanlySavesAndResumesToTheUninterruptedRun) {
    const int sig = GetParam();
    DemoWorkspace ws;
    const fs::path& dir = ws.Dir();

    const pid_t pid =
        Start(dir, {"--batch", "--seed", "5", "--save", "stopped.vy1", "--snapshot-dir", "snaps"},
              "stopped.txt");
    ASSERT_GT(pid, 0);
    // Signal while the search is under way: after the first snapshot of the
    // improve phase, a little into the phase.
    for (int i = 0; i < 2400 && !fs::exists(dir / "snaps" / "save0000_02.log"); ++i)
        usleep(50 * 1000);
    ASSERT_TRUE(fs::exists(dir / "snaps" / "save0000_02.log")) << ReadFile(dir / "stopped.txt");
    usleep(200 * 1000);
    ASSERT_EQ(kill(pid, sig), 0);
    ASSERT_EQ(Wait(pid), 0) << ReadFile(dir / "stopped.txt");

    const std::string stopped = ReadFile(dir / "stopped.vy1");
    ASSERT_EQ(stopped.rfind("<MAIN>\r\n", 0), 0u);
    ASSERT_NE(stopped.find("</GENE000000FF>\r\n"), std::string::npos)
        << "the saved run is not complete";
    EXPECT_NE(ReadFile(dir / "stopped.txt").find("Stopped by signal."), std::string::npos);

    const std::string until = std::to_string(SavedYear(stopped) + 1);
    ASSERT_EQ(RunToEnd(dir,
                       {"--batch", "--load", "stopped.vy1", "--generations", until, "--save",
                        "resumed.vy1", "--snapshot-dir", "snaps2"},
                       "resumed.txt"),
              0)
        << ReadFile(dir / "resumed.txt");
    ASSERT_EQ(RunToEnd(dir,
                       {"--batch", "--seed", "5", "--generations", until, "--save", "full.vy1",
                        "--snapshot-dir", "snaps3"},
                       "full.txt"),
              0)
        << ReadFile(dir / "full.txt");
    const std::string full = ReadFile(dir / "full.vy1");
    EXPECT_FALSE(full.empty());
    EXPECT_TRUE(ReadFile(dir / "resumed.vy1") == full)
        << "the resumed run differs from the uninterrupted one";
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
