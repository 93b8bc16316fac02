// The Evolay program run as a user runs it, in a scratch copy of the small
// fixture workspace: reproducibility, resuming, stopping and its errors.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/workspace.h"

namespace {

using testsupport::ReadFile;

// A workspace with 16 evaluation entries, so that a generation takes little
// time even in a sanitizer build.
const std::initializer_list<std::string> kFewSamples = {"sample00=sample1.txt 12 1",
                                                        "sample01=sample2.txt 4 1.5"};

// The small fixture workspace of the search's tests, with few samples.
class TWorkspace : public testsupport::TScratchWorkspace {
public:
    TWorkspace()
        : testsupport::TScratchWorkspace(testsupport::SourcePath("evolay/search/testdata"),
                                         kFewSamples) {}
};

// The program with the arguments (separated by single spaces; none here
// needs quoting).
std::vector<std::string> Evolay(const std::string& args) {
    std::vector<std::string> argv = {EVOLAY_BINARY};
    std::istringstream in(args);
    for (std::string arg; in >> arg;) argv.push_back(arg);
    return argv;
}

// Runs Evolay in the working directory with the locale env.
testsupport::TProcessResult RunEvolay(const std::string& args, const std::string& env = "LANG=C") {
    return testsupport::RunProgram(Evolay(args), {"", {env}});
}

bool SameFile(const std::string& a, const std::string& b) {
    std::string x = ReadFile(a);
    return !x.empty() && x == ReadFile(b);
}

TEST(EvolayBatch, GenerationZeroStopsOnceThePopulationIsRankedAndPrintsTheBest) {
    TWorkspace ws;
    testsupport::TProcessResult r = RunEvolay(
        "--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps", "LANG=C.UTF-8");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(" St1Init\n"), std::string::npos);
    EXPECT_NE(r.out.find(" Year 0 --------\n"), std::string::npos);
    EXPECT_EQ(r.out.find(" Year 1 "), std::string::npos);
    // The terminal is UTF-8: the keyboard shows ぁ on the double-quote key.
    EXPECT_NE(r.out.find("Best layout (seed 1, generation 0):"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(reinterpret_cast<const char*>(u8"\" ぁ")), std::string::npos) << r.out;
    const std::string saved = ReadFile("out.vy1");
    EXPECT_NE(saved.find("\r\nmYear = 0\r\nmState = 2\r\n"), std::string::npos);
    EXPECT_TRUE(SameFile("out.vy1", "snaps/save0000_02.log"));
}

TEST(EvolayBatch, SameSeedSameFilesAndResumedRunMatchesTheUninterruptedOne) {
    TWorkspace ws;
    testsupport::TProcessResult full =
        RunEvolay("--batch --seed 7 --generations 1 --save full.vy1 --snapshot-dir a");
    ASSERT_EQ(full.code, 0) << full.err;
    testsupport::TProcessResult half =
        RunEvolay("--batch --seed 7 --generations 0 --save half.vy1 --snapshot-dir c");
    ASSERT_EQ(half.code, 0) << half.err;
    // The same seed gives the same population, byte for byte.
    EXPECT_TRUE(SameFile("a/save0000_02.log", "half.vy1"));
    testsupport::TProcessResult rest =
        RunEvolay("--batch --load half.vy1 --generations 1 --save rest.vy1 --snapshot-dir c");
    ASSERT_EQ(rest.code, 0) << rest.err;
    EXPECT_TRUE(SameFile("full.vy1", "rest.vy1"));
    for (const char* snap : {"save0000_02.log", "save0000_03.log", "save0001_02.log"})
        EXPECT_TRUE(SameFile(std::string("a/") + snap, std::string("c/") + snap)) << snap;
    testsupport::TProcessResult other =
        RunEvolay("--batch --seed 8 --generations 0 --save other.vy1 --snapshot-dir d");
    ASSERT_EQ(other.code, 0);
    EXPECT_FALSE(SameFile("half.vy1", "other.vy1"));
}

TEST(EvolayBatch, TermSignalStopsAtAStepBoundaryAndSavesFirst) {
    TWorkspace ws;
    testsupport::TProcess evolay(
        Evolay("--batch --seed 3 --save stopped.vy1 --snapshot-dir snaps"));
    // Wait until the search is under way (the first snapshot exists).
    for (int i = 0; i < 600 && !std::filesystem::exists("snaps/save0000_02.log"); ++i)
        usleep(50 * 1000);
    ASSERT_TRUE(evolay.Signal(SIGTERM));
    EXPECT_EQ(evolay.Wait(), 0);
    const std::string saved = ReadFile("stopped.vy1");
    EXPECT_EQ(saved.rfind("<MAIN>\r\n", 0), 0u);
    EXPECT_NE(saved.find("</GENE000000FF>\r\n"), std::string::npos);
    EXPECT_NE(evolay.Out().find("Stopped by signal."), std::string::npos);
}

// The program also holds the window, but the batch mode never starts Qt, so
// it runs where no display is to be had.
TEST(EvolayBatch, RunsWithoutADisplay) {
    TWorkspace ws;
    testsupport::TProcessResult r =
        RunEvolay("--batch --seed 1 --generations 0",
                  "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(" Year 0 --------\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("qt"), std::string::npos) << r.err;
}

TEST(EvolayBatch, CommandLineAndFileErrorsEndWithAMessageAndCodeOne) {
    TWorkspace ws;
    struct Case {
        std::string args;
        std::string error;
    };
    const Case cases[] = {
        {"--seed 3", "start it with --batch"},
        {"--batch --seed x", "--seed needs a whole number"},
        {"--batch --load missing.vy1", "cannot read the file to load \"missing.vy1\""},
        {"--batch --generations 0 --save no/such/dir/out.vy1", "no/such/dir/out.vy1"},
    };
    for (const Case& c : cases) {
        testsupport::TProcessResult r = RunEvolay(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << ": " << r.err;
    }
    testsupport::TProcessResult help = RunEvolay("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Evolay --batch [--seed N]"), std::string::npos);
    EXPECT_NE(help.out.find("opens its window"), std::string::npos);

    // A loaded file with a state the driver does not know would never move on.
    testsupport::WriteFile("odd.vy1", "<MAIN>\r\nmState = 7\r\n</MAIN>\r\n");
    testsupport::TProcessResult odd = RunEvolay("--batch --load odd.vy1");
    EXPECT_EQ(odd.code, 1);
    EXPECT_NE(odd.err.find("unknown driver state 7"), std::string::npos) << odd.err;
}

// The names of the files in the working directory, sorted.
std::vector<std::string> WorkspaceFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EvolayBatch, MissingInputsAreNamedAndWithoutEntriesNothingIsSearchedOrWritten) {
    struct Case {
        std::vector<std::string> remove;  // files taken out of the workspace
        std::vector<std::string> named;   // what standard error must say
        std::vector<std::string> unnamed;
    };
    const Case cases[] = {
        // An empty folder.
        {{"Evolay.ini", "keytime.log", "sample1.txt", "sample2.txt"},
         {"Evolay: cannot open Evolay.ini: No such file or directory"},
         {"keytime.log", "Tapclock", "sample1.txt"}},
        // Only the sample files are missing: each is named, the rest is fine.
        {{"sample1.txt", "sample2.txt"},
         {"Evolay: cannot open sample1.txt: No such file or directory",
          "Evolay: cannot open sample2.txt: No such file or directory"},
         {"cannot open Evolay.ini", "keytime.log"}},
    };
    for (const Case& c : cases) {
        TWorkspace ws;
        for (const std::string& f : c.remove) std::filesystem::remove(f);
        const std::vector<std::string> before = WorkspaceFiles();
        testsupport::TProcessResult r =
            RunEvolay("--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps");
        EXPECT_EQ(r.code, 1) << r.err;
        for (const std::string& text : c.named)
            EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
        for (const std::string& text : c.unnamed)
            EXPECT_EQ(r.err.find(text), std::string::npos) << text << " in " << r.err;
        EXPECT_NE(r.err.find("Evolay: no evaluation entry was loaded"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("stopping before the search"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Best layout"), std::string::npos) << r.out;
        EXPECT_EQ(WorkspaceFiles(), before);
    }
}

TEST(EvolayBatch, AnUnreadableSampleIsNamedAndTheOthersAreSearched) {
    TWorkspace ws;
    std::filesystem::remove("sample2.txt");
    testsupport::TProcessResult r =
        RunEvolay("--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err,
              "Evolay: cannot open sample2.txt: No such file or directory (a sample file "
              "named in Evolay.ini)\n");
    EXPECT_NE(ReadFile("out.vy1").find("<MAIN>"), std::string::npos);
}

TEST(EvolayBatch, UnwritableSnapshotFolderIsReportedAndTheSearchGoesOn) {
    TWorkspace ws;
    testsupport::WriteFile("blocked", "x");
    testsupport::TProcessResult r =
        RunEvolay("--batch --seed 2 --generations 0 --save out.vy1 --snapshot-dir blocked");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("blocked/save0000_02.log"), std::string::npos) << r.out;
    EXPECT_NE(ReadFile("out.vy1").find("<MAIN>"), std::string::npos);
}

}  // namespace
