// The Evolay program run as a user runs it, in a scratch copy of the small
// fixture workspace: reproducibility, resuming, stopping and its errors.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/workspace.h"

namespace {

using testsupport::ReadFile;

// A workspace with 16 evaluation entries, so that a generation takes little
// time even in a sanitizer build.
const std::initializer_list<std::string> kFewSamples = {"sample00=sample1.txt 12 1",
                                                        "sample01=sample2.txt 4 1.5"};

// The same, and a run ends as soon as its best layout did not improve in a
// generation.
const std::initializer_list<std::string> kShortRuns = {"sample00=sample1.txt 12 1",
                                                       "sample01=sample2.txt 4 1.5", "StopYear=0"};

// The small fixture workspace of the search's tests, with few samples.
class TWorkspace : public testsupport::TScratchWorkspace {
public:
    // The override lines default to kFewSamples; a test that needs a run to end on its own passes
    // kShortRuns, whose StopYear=0 line lets --runs 1 finish quickly.
    explicit TWorkspace(std::initializer_list<std::string> overrides = kFewSamples)
        : testsupport::TScratchWorkspace(testsupport::SourcePath("evolay/search/testdata"),
                                         overrides) {}
};

// The program with the arguments (separated by single spaces; none here
// needs quoting).
std::vector<std::string> Evolay(const std::string& args) {
    // EVOLAY_BINARY comes from the build as the program's path and becomes argv[0]; the rest is
    // split on whitespace by operator>>, so an argument with a space cannot be passed and an empty
    // args gives the bare program.
    std::vector<std::string> argv = {EVOLAY_BINARY};
    std::istringstream in(args);
    for (std::string arg; in >> arg;) argv.push_back(arg);
    return argv;
}

// Runs Evolay in the working directory with the locale env.
testsupport::TProcessResult RunEvolay(const std::string& args, const std::string& env = "LANG=C") {
    // The env text goes in as one list entry, so RunsWithoutADisplay can pass its longer env text
    // through the same call.
    return testsupport::RunProgram(Evolay(args), {"", {env}});
}

// The same with standard output on a terminal.
testsupport::TProcessResult RunEvolayOnATerminal(const std::string& args) {
    testsupport::TProcessOptions options("", {"LANG=C"});
    // Only this flag differs from RunEvolay, so a test can compare the terminal and pipe outputs
    // of the same arguments.
    options.terminalStdout = true;
    return testsupport::RunProgram(Evolay(args), options);
}

// The text with every time of day (hh:mm:ss) as "T".
std::string WithoutTimes(const std::string& text) {
    // Progress lines carry clock times that differ between runs; masked, "12:03:45 Year 1" becomes
    // "T Year 1", so a terminal run's log can be compared with a pipe run's output.
    return std::regex_replace(text, std::regex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"), "T");
}

bool SameFile(const std::string& a, const std::string& b) {
    // An empty first file counts as a mismatch, so two empty contents never pass as the same file.
    std::string x = ReadFile(a);
    return !x.empty() && x == ReadFile(b);
}

TEST(EvolayBatch, GenerationZeroStopsOnceThePopulationIsRankedAndPrintsTheBest) {
    TWorkspace ws;
    // With --generations 0 the run stops once the first population is ranked: the output has the
    // Year 0 header, no Year 1 header, and the report names generation 0.
    testsupport::TProcessResult r = RunEvolay(
        "--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps", "LANG=C.UTF-8");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(" St1Init\n"), std::string::npos);
    EXPECT_NE(r.out.find(" Year 0 --------\n"), std::string::npos);
    EXPECT_EQ(r.out.find(" Year 1 "), std::string::npos);
    // The terminal is UTF-8: the keyboard shows ぁ on the double-quote key.
    EXPECT_NE(r.out.find("Best layout (seed 1, generation 0):"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  score (weighted ms, lower is better): "), std::string::npos) << r.out;
    // In C++20 a u8 literal is an array of char8_t, so it is cast to const char* to be searched
    // for in the std::string output.
    EXPECT_NE(r.out.find(reinterpret_cast<const char*>(u8"\" ぁ")), std::string::npos) << r.out;
    const std::string saved = ReadFile("out.vy1");
    // The saved run uses CRLF line ends; its mYear and mState are the 0000 and 02 parts of the
    // snapshot name below.
    EXPECT_NE(saved.find("\r\nmYear = 0\r\nmState = 2\r\n"), std::string::npos);
    // Snapshot names here hold seed, generation and state in fixed widths: seed 1, generation 0,
    // state 2 gives save000001_0000_02.log, whose bytes equal the --save file's.
    EXPECT_TRUE(SameFile("out.vy1", "snaps/save000001_0000_02.log"));
}

TEST(EvolayBatch, SameSeedSameFilesAndResumedRunMatchesTheUninterruptedOne) {
    TWorkspace ws;
    testsupport::TProcessResult full =
        RunEvolay("--batch --seed 7 --generations 1 --save full.vy1 --snapshot-dir a");
    ASSERT_EQ(full.code, 0) << full.err;
    // The same seed stopped at generation 0, with its snapshots in c, to be resumed below.
    testsupport::TProcessResult half =
        RunEvolay("--batch --seed 7 --generations 0 --save half.vy1 --snapshot-dir c");
    ASSERT_EQ(half.code, 0) << half.err;
    // The same seed gives the same population, byte for byte.
    EXPECT_TRUE(SameFile("a/save000007_0000_02.log", "half.vy1"));
    testsupport::TProcessResult rest =
        RunEvolay("--batch --load half.vy1 --generations 1 --save rest.vy1 --snapshot-dir c");
    ASSERT_EQ(rest.code, 0) << rest.err;
    EXPECT_TRUE(SameFile("full.vy1", "rest.vy1"));
    // Besides the final save, every snapshot must match: generation 0 in states 2 and 3, and
    // generation 1 in state 2.
    for (const char* snap :
         {"save000007_0000_02.log", "save000007_0000_03.log", "save000007_0001_02.log"})
        EXPECT_TRUE(SameFile(std::string("a/") + snap, std::string("c/") + snap)) << snap;
    testsupport::TProcessResult other =
        RunEvolay("--batch --seed 8 --generations 0 --save other.vy1 --snapshot-dir d");
    ASSERT_EQ(other.code, 0);
    // A different seed must give a different first population, or the byte equality above would
    // prove nothing.
    EXPECT_FALSE(SameFile("half.vy1", "other.vy1"));
}

TEST(EvolayBatch, TermSignalStopsAtAStepBoundaryAndSavesFirst) {
    TWorkspace ws;
    // No --generations is given, so the run is ended by the signal sent below.
    testsupport::TProcess evolay(
        Evolay("--batch --seed 3 --save stopped.vy1 --snapshot-dir snaps"));
    // Wait until the search is under way (the first snapshot exists).
    for (int i = 0; i < 600 && !std::filesystem::exists("snaps/save000003_0000_02.log"); ++i)
        usleep(50 * 1000);
    // The loop above waits at most 600 × 50 ms, 30 s, for the first snapshot; the signal is sent
    // whether or not it appeared.
    ASSERT_TRUE(evolay.Signal(SIGTERM));
    // Exit code 0 after SIGTERM shows the program caught the signal and ended normally instead of
    // being killed by it.
    EXPECT_EQ(evolay.Wait(), 0);
    const std::string saved = ReadFile("stopped.vy1");
    // rfind at position 0 tests that the file starts with the MAIN tag; the GENE000000FF closing
    // tag shows the save was written through to that section.
    EXPECT_EQ(saved.rfind("<MAIN>\r\n", 0), 0u);
    EXPECT_NE(saved.find("</GENE000000FF>\r\n"), std::string::npos);
    EXPECT_NE(evolay.Out().find("Stopped by signal."), std::string::npos);
}

TEST(EvolayBatch, ATerminalGetsAStatusLineAndThePipeOutputStaysAsItWas) {
    const std::string args = "--batch --seed 1 --generations 1 --snapshot-dir snaps";
    TWorkspace ws;
    // The terminal run goes first and its Evolay.log is read before the pipe run, which must leave
    // that file as it was.
    const testsupport::TProcessResult tty = RunEvolayOnATerminal(args);
    ASSERT_EQ(tty.code, 0) << tty.err;
    const std::string log = ReadFile("Evolay.log");
    const testsupport::TProcessResult pipe = RunEvolay(args);
    ASSERT_EQ(pipe.code, 0) << pipe.err;

    // The terminal: status lines redrawn in place, then the final report.
    EXPECT_EQ(tty.out.rfind("\rgen 0  ", 0), 0u) << tty.out;
    const size_t report = tty.out.find("\nBest layout (seed 1, generation 1):\n");
    ASSERT_NE(report, std::string::npos) << tty.out;
    EXPECT_EQ(tty.out.find(" St1Init"), std::string::npos);
    // Searching backwards from the report finds the last status line, which must show generation 1
    // and the 0/256 improve count.
    EXPECT_NE(tty.out.rfind("\rgen 1  improve 0/256  best ", report), std::string::npos);
    // ESC [ K is the ANSI erase-to-end-of-line sequence: the four bytes before the report's
    // leading newline clear what a longer earlier status line left and then end the line.
    EXPECT_EQ(tty.out.compare(report - 4, 4, "\x1b[K\n"), 0);
    // The progress lines went to the log; on a pipe they come as always,
    // followed by the same report, and no log is written.
    EXPECT_NE(log.find(" St1Init\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" Year 1 --------\n"), std::string::npos) << log;
    // On a pipe the output is exactly the log's progress lines followed by the terminal run's
    // report, compared with times masked.
    EXPECT_EQ(WithoutTimes(pipe.out), WithoutTimes(log) + tty.out.substr(report));
    // The pipe run wrote no log, so Evolay.log still holds the terminal run's bytes.
    EXPECT_EQ(ReadFile("Evolay.log"), log);

    // --quiet: only the report; the progress lines are added to the log.
    const testsupport::TProcessResult quiet = RunEvolay(args + " --quiet --log other.log");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    // With --quiet, standard output is byte for byte the report, and the file named by --log gets
    // the progress lines.
    EXPECT_EQ(quiet.out, tty.out.substr(report));
    EXPECT_EQ(WithoutTimes(ReadFile("other.log")), WithoutTimes(log));
    // A log that cannot be created is reported with its path and the system's reason on standard
    // error.
    EXPECT_EQ(RunEvolay(args + " --log no/such/dir/x.log").err,
              "Evolay: cannot write the log file \"no/such/dir/x.log\": No such file or "
              "directory\n");
}

TEST(EvolayBatch, RunsOneStopsRightAfterTheFirstEndFileAndRepeatsExactly) {
    std::string first, second, firstSave, secondSave;
    // The same steps run twice, each in a fresh workspace, writing through the pointers so the two
    // results can be compared after the loop.
    for (auto [endFile, save] : {std::pair{&first, &firstSave}, std::pair{&second, &secondSave}}) {
        // kShortRuns adds StopYear=0, so a run ends at the first generation whose best layout did
        // not improve and --runs 1 finishes.
        TWorkspace ws(kShortRuns);
        const testsupport::TProcessResult r =
            RunEvolay("--batch --seed 4 --runs 1 --save after.vy1 --snapshot-dir snaps --quiet");
        ASSERT_EQ(r.code, 0) << r.err;
        *endFile = ReadFile("zEnd000004.vy1");
        // The end file must be a whole run with a MAIN section, which the mYear lookup below
        // relies on.
        ASSERT_NE(endFile->find("<MAIN>"), std::string::npos);
        // The report shows the run that ended; the save holds the next run,
        // which was started with a drawn seed and has not stepped yet.
        const std::string year = endFile->substr(endFile->find("mYear = ") + 8);
        EXPECT_NE(
            r.out.find("Best layout (seed 4, generation " + year.substr(0, year.find('\r')) + "):"),
            std::string::npos)
            << r.out;
        const std::string after = ReadFile("after.vy1");
        *save = after;
        // The save holds the run after the one that ended: state 0, not stepped yet, and no mSeed
        // line for seed 4.
        EXPECT_NE(after.find("mState = 0\r\n"), std::string::npos);
        EXPECT_EQ(after.find("mSeed = 4\r\n"), std::string::npos);
        int endFiles = 0;
        for (const auto& e : std::filesystem::directory_iterator("."))
            endFiles += e.path().filename().string().rfind("zEnd", 0) == 0;
        EXPECT_EQ(endFiles, 1);
    }
    // Equal results from the two workspaces show that the end file and the next run's drawn seed
    // follow from seed 4 alone.
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstSave, secondSave);
}

// The score stored in a layout file's BEST section.
unsigned long long StoredBestScore(const std::string& file) {
    const std::string text = ReadFile(file);
    const size_t best = text.find("<BEST>");
    // The first "score = " after the BEST tag is taken; the 8 skips that label and stoull reads
    // the digits up to the line end. The file must hold a BEST section with a score line.
    return std::stoull(text.substr(text.find("score = ", best) + 8));
}

TEST(EvolayBatch, RankOrdersTheFilesByScoreAndListsAFileWithoutALayout) {
    TWorkspace ws;
    // Three seeds, each stopped at generation 0, give three saved runs with stored BEST scores.
    for (const char* seed : {"1", "2", "3"}) {
        const testsupport::TProcessResult r =
            RunEvolay(std::string("--batch --seed ") + seed + " --generations 0 --save s" + seed +
                      ".vy1 --snapshot-dir snaps");
        ASSERT_EQ(r.code, 0) << r.err;
    }
    // A MAIN section without BEST, to be listed as incomplete rather than ranked.
    testsupport::WriteFile("empty.vy1", "<MAIN>\r\nmSeed = 9\r\n</MAIN>\r\n");
    testsupport::WriteFile("dead.txt", "alive = 1\r\nKEY = x\r\n");  // a bare, broken layout
    std::vector<std::string> files = {"s1.vy1", "s2.vy1", "s3.vy1"};
    const testsupport::TProcessResult r =
        RunEvolay("--rank s1.vy1 empty.vy1 s2.vy1 missing.vy1 dead.txt s3.vy1");
    ASSERT_EQ(r.code, 0) << r.err;
    // The expected order comes from the stored scores; stable_sort keeps the s1, s2, s3 order
    // between equal scores.
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return StoredBestScore(a) < StoredBestScore(b);
    });
    // First and last must differ, or the order check below could not tell a sort from the order
    // the files were given in.
    ASSERT_NE(StoredBestScore(files[0]), StoredBestScore(files[2]));
    // Ranked files first, by score, with seed, generation and score; then the
    // files without a layout; then the winner's drawing.
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string& f = files[i];
        // Each search starts where the previous row was found, so rows must come in rank order:
        // rank, five spaces, file name, two spaces.
        at = r.out.find("\n" + std::to_string(i + 1) + "     " + f + "  ", at);
        ASSERT_NE(at, std::string::npos) << f << " at rank " << i + 1 << " in\n" << r.out;
        const std::string row = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        // f.substr(1, 1) is the seed digit of the name, "2" for s2.vy1, followed by the generation
        // column holding 0.
        EXPECT_NE(row.find(" " + f.substr(1, 1) + "           0  "), std::string::npos) << row;
        EXPECT_NE(row.find(" " + std::to_string(StoredBestScore(f)) + "  "), std::string::npos)
            << row;
    }
    // Searched from the last ranked row, so the files without a layout must come after all ranked
    // ones.
    EXPECT_NE(r.out.find("-     empty.vy1    (is incomplete: the BEST section is missing)", at),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("-     missing.vy1  (cannot be read: No such file or directory)", at),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("-     dead.txt     (no layout)", at), std::string::npos) << r.out;
    // The winner is the file with the lowest stored score, followed by its drawing, whose first
    // line begins with two spaces and a double quote.
    EXPECT_NE(r.out.find("\nWinner: " + files[0] + "\n  \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nscore (weighted ms, lower is better); penalty: "), std::string::npos)
        << r.out;
    // The winner's score line repeats its stored score, since these are the settings the files
    // were made with.
    EXPECT_NE(r.out.find("\n  score (weighted ms, lower is better): " +
                         std::to_string(StoredBestScore(files[0])) + ", finger penalty "),
              std::string::npos)
        << r.out;

    // Under other settings the layouts are scored afresh, not by their stored
    // scores.
    testsupport::OverrideIniLines("Evolay.ini", {"sample01=sample2.txt 40 1.5"});
    // With sample01's line changed in Evolay.ini, ranking the same file must score it anew, so its
    // stored score no longer appears.
    const testsupport::TProcessResult rejudged = RunEvolay("--rank " + files[0]);
    ASSERT_EQ(rejudged.code, 0) << rejudged.err;
    EXPECT_EQ(rejudged.out.find(" " + std::to_string(StoredBestScore(files[0])) + "  "),
              std::string::npos)
        << rejudged.out;

    const testsupport::TProcessResult none = RunEvolay("--rank empty.vy1");
    // When no listed file holds a layout, --rank ends with code 1 and says so on standard error.
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("none of the files holds a layout"), std::string::npos);
}

TEST(EvolayBatch, SearchSeedsScriptRunsTwoSeedsInTheirOwnFoldersAndRanksThem) {
    TWorkspace ws(kShortRuns);
    testsupport::TScratchDir runs;
    const std::string out = runs / "out";
    // -k 2 with --first-seed 5 makes two runs, seeds 5 and 6, each in out/seed-N; the arguments
    // after -- go to each Evolay run.
    const testsupport::TProcessResult r = testsupport::RunProgram(
        {"/bin/bash", testsupport::SourcePath("scripts/search-seeds.sh"), "-k", "2", "--first-seed",
         "5", "--out", out, "--evolay", EVOLAY_BINARY, ws.Path(), "--", "--runs", "1"},
        {"", {"LANG=C"}});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The script reports generations per hour for one run alone and for the two runs at once.
    EXPECT_NE(r.out.find("generations per hour: one run "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", 2 runs at once "), std::string::npos) << r.out;
    // Each seed in its own folder, with its own snapshots; both ranked.
    for (const char* seed : {"5", "6"}) {
        const std::string dir = out + "/seed-" + seed;
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/snapshots")) << dir;
        // The ranking names each end file by a path from a sibling folder under out, as in
        // ../seed-5/zEnd000005.vy1.
        EXPECT_NE(r.out.find("../seed-" + std::string(seed) + "/zEnd00000" + seed + ".vy1"),
                  std::string::npos)
            << r.out;
    }
    // Both seeds are ranked, at rank 1 and rank 2, and a winner is named.
    EXPECT_NE(r.out.find("\n1     ../seed-"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n2     ../seed-"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nWinner: ../seed-"), std::string::npos) << r.out;
    // The runs are the ones Evolay makes on its own, and the workspace got no results.
    EXPECT_EQ(RunEvolay("--batch --seed 5 --runs 1 --quiet --snapshot-dir snaps").code, 0);
    EXPECT_EQ(ReadFile(out + "/seed-5/zEnd000005.vy1"), ReadFile("zEnd000005.vy1"));
    // Seed 6 ran only through the script, so an end file for it here would mean the script wrote
    // into the workspace.
    EXPECT_FALSE(std::filesystem::exists("zEnd000006.vy1"));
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
    // Each case must end with code 1 and its text somewhere on standard error; the last fails only
    // at creating the save in a folder that does not exist.
    const Case cases[] = {
        {"--seed 3", "start it with --batch"},
        {"--batch --seed x", "--seed needs a whole number"},
        {"--batch --load missing.vy1",
         "the file to load \"missing.vy1\" cannot be read: No such file or directory"},
        {"--batch --generations 0 --save no/such/dir/out.vy1", "no/such/dir/out.vy1"},
    };
    for (const Case& c : cases) {
        testsupport::TProcessResult r = RunEvolay(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << ": " << r.err;
    }
    // --help is no error: code 0, with usage text naming both the batch form and the window.
    testsupport::TProcessResult help = RunEvolay("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Evolay --batch [--seed N]"), std::string::npos);
    EXPECT_NE(help.out.find("opens its window"), std::string::npos);

    // A loaded run with a state the driver does not know would never move on.
    ASSERT_EQ(RunEvolay("--batch --seed 1 --generations 0 --save run.vy1 --snapshot-dir s").code,
              0);
    // The run file stays valid except its mState, raised from 2 to 7, a state the driver rejects
    // on load with code 1.
    testsupport::WriteFile(
        "odd.vy1",
        std::regex_replace(ReadFile("run.vy1"), std::regex("mState = 2\r\n"), "mState = 7\r\n"));
    testsupport::TProcessResult odd = RunEvolay("--batch --load odd.vy1");
    EXPECT_EQ(odd.code, 1);
    EXPECT_NE(odd.err.find("unknown driver state 7"), std::string::npos) << odd.err;
}

// The names of the files in the working directory, sorted.
std::vector<std::string> WorkspaceFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        names.push_back(e.path().filename().string());
    // Sorted so two listings compare equal whatever order directory_iterator yields, which the
    // standard leaves unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EvolayBatch, MissingInputsAreNamedAndWithoutEntriesNothingIsSearchedOrWritten) {
    struct Case {
        std::vector<std::string> remove;  // files taken out of the workspace
        std::vector<std::string> named;   // what standard error must say
        std::vector<std::string> unnamed;
    };
    // In the first case only Evolay.ini's error may appear, since the files it names are never
    // reached; in the second each missing sample is named, and Evolay.ini and keytime.log are not.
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
        // Removed before the listing, so before holds exactly the workspace the run must leave
        // unchanged.
        for (const std::string& f : c.remove) std::filesystem::remove(f);
        const std::vector<std::string> before = WorkspaceFiles();
        // The same arguments as a successful run, so only the removed files cause the failure.
        testsupport::TProcessResult r =
            RunEvolay("--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps");
        EXPECT_EQ(r.code, 1) << r.err;
        for (const std::string& text : c.named)
            EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
        for (const std::string& text : c.unnamed)
            EXPECT_EQ(r.err.find(text), std::string::npos) << text << " in " << r.err;
        // In both cases no evaluation entry remains, so the run stops before the search, prints no
        // report and writes no file.
        EXPECT_NE(r.err.find("Evolay: no evaluation entry was loaded"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("stopping before the search"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Best layout"), std::string::npos) << r.out;
        EXPECT_EQ(WorkspaceFiles(), before);
    }
}

TEST(EvolayBatch, AFileToLoadWithoutAWholeRunIsRefusedAndNothingIsWritten) {
    TWorkspace ws;
    ASSERT_EQ(RunEvolay("--batch --seed 1 --generations 0 --save whole.vy1 --snapshot-dir s").code,
              0);
    // A real run file is the source of the cut and bare variants below.
    const std::string whole = ReadFile("whole.vy1");
    // The 8 skips the BEST tag and its CRLF, so best is where the section's content starts.
    const size_t best = whole.find("<BEST>\r\n") + 8;
    std::filesystem::create_directory("adir");
    testsupport::WriteFile("g.vy1", "garbage\r\n");
    // The first 5000 bytes cut the run file before its MAIN section ends.
    testsupport::WriteFile("t.vy1", whole.substr(0, 5000));
    // Only the BEST section's content: one layout without the run around it.
    testsupport::WriteFile("bare.txt", whole.substr(best, whole.find("</BEST>") - best));
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"adir", "is a folder"},
        {"g.vy1", "is not a run file"},
        {"t.vy1", "is incomplete: the MAIN section is cut"},
        {"bare.txt", "holds one layout, not a whole run"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> before = WorkspaceFiles();
        // --log is given too, so a log file, had one been made, would show in the listing.
        const testsupport::TProcessResult r =
            RunEvolay(std::string("--batch --load ") + c.file +
                      " --generations 0 --save out.vy1 --snapshot-dir snaps --log run.log");
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_EQ(r.err,
                  std::string("Evolay: the file to load \"") + c.file + "\" " + c.says + "\n")
            << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        // No save, no log, no snapshot folder, no end file.
        EXPECT_EQ(WorkspaceFiles(), before) << c.file;
    }
}

TEST(EvolayBatch, AnUnreadableSampleIsNamedAndTheOthersAreSearched) {
    TWorkspace ws;
    std::filesystem::remove("sample2.txt");
    testsupport::TProcessResult r =
        RunEvolay("--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps");
    EXPECT_EQ(r.code, 0) << r.err;
    // This one line is the whole of standard error; the run still ends with code 0 on sample1.txt
    // alone and saves a run.
    EXPECT_EQ(r.err,
              "Evolay: cannot open sample2.txt: No such file or directory (a sample file "
              "named in Evolay.ini)\n");
    EXPECT_NE(ReadFile("out.vy1").find("<MAIN>"), std::string::npos);
}

TEST(EvolayBatch, OneProcessPerSnapshotFolderAndTheLockDiesWithTheProcess) {
    TWorkspace ws;
    // The expected message names the folder by its absolute path.
    const std::string tmp = std::filesystem::current_path().string() + "/tmp";
    // The snapshots go to tmp/ in the working directory by default.
    testsupport::TProcess first(Evolay("--batch --seed 3"), {"", {"LANG=C"}});
    // Waits at most 30 s for the first process's first snapshot, which shows it holds the folder.
    for (int i = 0; i < 600 && !std::filesystem::exists("tmp/save000003_0000_02.log"); ++i)
        usleep(50 * 1000);
    ASSERT_TRUE(std::filesystem::exists("tmp/save000003_0000_02.log")) << first.Err();
    // The second process uses the same default folder and is refused; the message names the first
    // process's id from Pid().
    testsupport::TProcessResult second = RunEvolay("--batch --seed 4 --generations 0");
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err, "Evolay: the snapshot folder " + tmp +
                              " is in use by another Evolay process (process " +
                              std::to_string(first.Pid()) +
                              "); one run writes a snapshot folder at a time: start this one in "
                              "another workspace folder or choose another folder with "
                              "--snapshot-dir DIR\n");
    // The refused run made no snapshot of its own in the locked folder.
    EXPECT_FALSE(std::filesystem::exists("tmp/save000004_0000_02.log"));
    // Another folder is free.
    EXPECT_EQ(RunEvolay("--batch --seed 4 --generations 0 --snapshot-dir other").code, 0);
    // A run with another folder is not refused: the lock covers a folder, not the workspace.
    EXPECT_TRUE(std::filesystem::exists("other/save000004_0000_02.log"));
    // Killed outright, the first process leaves the folder free.
    ASSERT_TRUE(first.Signal(SIGKILL));
    // Wait reports a process killed by a signal as -1 minus the signal number, here -1 - SIGKILL.
    EXPECT_EQ(first.Wait(), -1 - SIGKILL);
    // SIGKILL gave the first process no chance to clean up, yet the folder is free again: the lock
    // goes with the process.
    second = RunEvolay("--batch --seed 4 --generations 0");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(std::filesystem::exists("tmp/save000004_0000_02.log"));
    EXPECT_TRUE(std::filesystem::exists("tmp/save000003_0000_02.log"));  // the other run's stays
}

TEST(EvolayBatch, WithoutKeyTimesNothingIsSearchedUnlessDefaultTimesAreAllowed) {
    struct Case {
        const char* name;
        std::string keytimes;  // the key-time file's text; "-" for none
        std::string problem;   // the settings' line naming the file
    };
    // A missing file and a file with no valid line lead to the same refusal; only the line naming
    // the problem differs.
    const Case cases[] = {
        {"missing", "-", "Evolay: cannot open keytime.log: No such file or directory"},
        {"no valid line", "# nothing\r\nab x y\r\n",
         "Evolay: the key-time file keytime.log holds no valid line"},
    };
    const std::string args = "--batch --seed 1 --generations 0 --save out.vy1 --snapshot-dir snaps";
    // Each case starts from a fresh workspace, since the key-time file is removed and maybe
    // rewritten.
    for (const Case& c : cases) {
        TWorkspace ws;
        std::filesystem::remove("keytime.log");
        if (c.keytimes != "-") testsupport::WriteFile("keytime.log", c.keytimes);
        const std::vector<std::string> before = WorkspaceFiles();
        testsupport::TProcessResult r = RunEvolay(args);
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Evolay: no key times were loaded"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Tapclock"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--allow-default-times"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Best layout"), std::string::npos) << r.out;
        // A refused run writes nothing into the workspace.
        EXPECT_EQ(WorkspaceFiles(), before) << c.name;

        // The same workspace with --allow-default-times searches and reports, and the key-time
        // refusal is gone.
        r = RunEvolay(args + " --allow-default-times");
        EXPECT_EQ(r.code, 0) << c.name << r.err;
        EXPECT_EQ(r.err.find("no key times"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Best layout"), std::string::npos) << r.out;
    }
}

TEST(EvolayBatch, ASnapshotFolderThatCannotBeMadeIsRefusedBeforeTheSearch) {
    TWorkspace ws;
    // A plain file named blocked sits where the snapshot folder would be made.
    testsupport::WriteFile("blocked", "x");
    testsupport::TProcessResult r =
        RunEvolay("--batch --seed 2 --generations 0 --save out.vy1 --snapshot-dir blocked");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot use the snapshot folder " +
                         std::filesystem::current_path().string() + "/blocked"),
              std::string::npos)
        << r.err;
    // The refusal comes before the search, so no save file exists either.
    EXPECT_FALSE(std::filesystem::exists("out.vy1"));
}

}  // namespace
