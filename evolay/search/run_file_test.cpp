/*
 * Tests how a saved run file is read back. A fixture driver seeded with 21 is stepped into the
 * improve phase and saved. The test then changes the saved bytes case by case and checks the kind,
 * problem text and layout lines that ReadRunFile and ReadRunBytes give, plus folders and missing
 * files. It also checks the header fields against the driver. Last, it checks that loading the
 * read file into another driver and saving writes identical bytes.
 */
#include "layout/run_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "evolay/search/search_test_support.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The BEST section's body of a saved run, with its line ends.
std::string BestBody(const std::string& run) {
    // +8 skips the six tag characters and CR LF; the body runs up to the closing tag, so it keeps
    // its final line end.
    const size_t from = run.find("<BEST>\r\n") + 8;
    return run.substr(from, run.find("</BEST>") - from);
}

TEST(GeneSectionNameTest, IsGeneAndEightUpperCaseHexDigits) {
    for (unsigned j :
         {0u, 9u, 10u, 15u, 16u, 0xABu, 255u, 256u, 0x12345678u, 0xFEDCBA98u, 0xFFFFFFFFu})
        EXPECT_EQ(GeneSectionName(j), strfmt("GENE%08X", j));
}

class RunFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = NewDriver();
        m->Init(21);
        // The random population, ranked: a best layout and 256 alive ones.
        ASSERT_TRUE(StepUntil(
            *m, [&] { return m->mState == ST_IMPROVE; }, 300));
        // A non-empty comment lets the header round trip be checked.
        m->mComment = "kept";
        m->Save("run.vy1");
        run = ReadFile("run.vy1");
        // The header values the reader must hand back later.
        seed = m->mSeed;
        year = m->mYear;
        state = m->mState;
    }
    TScratchWorkspace ws;
    TMemoCapture memo;
    std::string run;
    uint32_t seed = 0, year = 0, state = 0;
};

TEST_F(RunFileTest, TellsWholeRunsBareLayoutsAndBadFilesApart) {
    const std::string best = BestBody(run);
    const size_t bestAt = run.find("<BEST>");
    // The last gene section of the 256, used to cut the file just before it.
    const size_t lastGene = run.find("<GENE000000FF>");
    // A part on two keys: the first KEY line of BEST starts with its second part twice.
    std::string twice = run;
    const size_t key = twice.find("KEY = ", bestAt) + 6;
    // Only the first KEY line after <BEST> changes, so the MAIN and gene sections stay intact and
    // the reader still sees a whole run.
    twice[key] = twice[key + 1];

    struct Case {
        const char* what;
        std::string bytes;  // the file's content; ignored for the two paths below
        TRunFileKind kind;
        std::string problem;
        std::string layout;  // the layout lines' first line, "" for none
    };
    // The expected layout lines follow one rule: the BEST body when a non-empty BEST section
    // exists, even if cut, otherwise all lines of the file, so comments and tags can lead.
    const Case cases[] = {
        {"whole run", run, TRunFileKind::Run, "", "alive = 1"},
        {"empty", "", TRunFileKind::NotRunFile, "is empty", ""},
        {"only comments and blanks", "# note\r\n   \r\n", TRunFileKind::NotRunFile, "is empty",
         "# note"},
        {"garbage", "garbage\r\n", TRunFileKind::NotRunFile, "is not a run file", "garbage"},
        {"cut inside MAIN", run.substr(0, 5000), TRunFileKind::Incomplete,
         "is incomplete: the MAIN section is cut", "<MAIN>"},
        {"cut inside BEST", run.substr(0, bestAt + 40), TRunFileKind::Incomplete,
         "is incomplete: the BEST section is cut", "alive = 1"},
        {"cut inside the gene sections", run.substr(0, run.find("<GENE00000064>") + 40),
         TRunFileKind::Incomplete, "is incomplete: the GENE00000064 section is cut", "alive = 1"},
        {"cut right after a gene's opening tag", run.substr(0, run.find("<GENE00000080>") + 16),
         TRunFileKind::Incomplete, "is incomplete: the GENE00000080 section is cut", "alive = 1"},
        {"cut just before the last gene", run.substr(0, lastGene), TRunFileKind::Incomplete,
         "is incomplete: the GENE000000FF section is missing", "alive = 1"},
        {"a gene section left out",
         std::regex_replace(run, std::regex("<GENE00000005>[^<]*</GENE00000005>\r\n"), ""),
         TRunFileKind::Incomplete, "is incomplete: the GENE00000005 section is missing",
         "alive = 1"},
        {"no MAIN section", run.substr(bestAt), TRunFileKind::Incomplete,
         "is incomplete: the MAIN section is missing", "alive = 1"},
        {"empty MAIN section", "<MAIN>\r\n</MAIN>\r\n" + run.substr(bestAt),
         TRunFileKind::Incomplete, "is incomplete: the MAIN section is empty", "alive = 1"},
        // An empty BEST section does not hide the rest of the file from a
        // caller that wants one layout.
        {"empty BEST section",
         std::regex_replace(run, std::regex("<BEST>[^<]*</BEST>"), "<BEST>\r\n</BEST>"),
         TRunFileKind::Incomplete, "is incomplete: the BEST section is empty", "<MAIN>"},
        {"dead BEST",
         std::regex_replace(run, std::regex("<BEST>\r\nalive = 1"), "<BEST>\r\nalive = 0"),
         TRunFileKind::Run, "", "alive = 0"},
        // The reader does not judge layouts: Gene::Parse does (below).
        {"a part on two keys in BEST", twice, TRunFileKind::Run, "", "alive = 1"},
        {"bare layout section", best, TRunFileKind::BareLayout, "holds one layout, not a whole run",
         "alive = 1"},
        {"bare layout with comments", "# exported\r\n" + best, TRunFileKind::BareLayout,
         "holds one layout, not a whole run", "# exported"},
        // The best layout copied out of a run with its tags, as the
        // reference layouts are kept.
        {"a BEST section alone", "<BEST>\r\n" + best + "</BEST>\r\n", TRunFileKind::BareLayout,
         "holds one layout, not a whole run", "alive = 1"},
        {"a BEST section alone, cut", "<BEST>\r\n" + best.substr(0, 40), TRunFileKind::Incomplete,
         "is incomplete: the BEST section is cut", "alive = 1"},
        {"tags in lower case, comments, blanks",
         std::regex_replace(std::regex_replace(run, std::regex("<(/?)MAIN>"), "  <$1main> # x"),
                            std::regex("<(/?)BEST>"), "<$1Best>"),
         TRunFileKind::Run, "", "alive = 1"},
        {"CR line ends", std::regex_replace(run, std::regex("\r\n"), "\r"), TRunFileKind::Run, "",
         "alive = 1"},
    };
    for (const Case& c : cases) {
        WriteFile("case.vy1", c.bytes);
        // Reading from disk and from bytes must agree on every field checked.
        for (const TRunFile& r : {ReadRunFile("case.vy1"), ReadRunBytes(c.bytes)}) {
            EXPECT_EQ(static_cast<int>(r.kind), static_cast<int>(c.kind)) << c.what;
            EXPECT_EQ(r.problem, c.problem) << c.what;
            EXPECT_EQ(r.IsRun(), c.kind == TRunFileKind::Run) << c.what;
            EXPECT_EQ(r.layout.empty() ? std::string() : std::string(r.layout[0]), c.layout)
                << c.what;
        }
    }

    std::filesystem::create_directory("adir");
    const TRunFile folder = ReadRunFile("adir");
    EXPECT_EQ(static_cast<int>(folder.kind), static_cast<int>(TRunFileKind::Folder));
    EXPECT_EQ(folder.problem, "is a folder");
    EXPECT_FALSE(folder.HasLayout());
    const TRunFile missing = ReadRunFile("missing.vy1");
    EXPECT_EQ(static_cast<int>(missing.kind), static_cast<int>(TRunFileKind::CannotRead));
    // The problem text carries the system's error message after the fixed wording.
    EXPECT_EQ(missing.problem, "cannot be read: No such file or directory");
    EXPECT_TRUE(missing.lines.empty());

    // What a caller that wants one layout makes of the layout lines.
    Gene g;
    // Gene::Parse accepts the BEST lines of a whole run and of a bare body alike.
    EXPECT_TRUE(g.Parse(ReadRunBytes(run).layout));
    EXPECT_EQ(g.alive, 1);
    EXPECT_TRUE(g.Parse(ReadRunBytes(best).layout));
    EXPECT_EQ(g.alive, 1);
    EXPECT_FALSE(g.Parse(ReadRunBytes(twice).layout));
    // Parse rejects a part on two keys and leaves the record dead.
    EXPECT_EQ(g.alive, 0);
}

TEST_F(RunFileTest, HandsBackTheHeaderAndTheLayoutAndLoadsTheRunAsLoadDoes) {
    const TRunFile file = ReadRunFile("run.vy1");
    ASSERT_TRUE(file.IsRun()) << file.problem;
    EXPECT_TRUE(file.hasMain);
    EXPECT_EQ(file.seed, seed);
    EXPECT_EQ(file.year, year);
    EXPECT_EQ(file.state, state);
    EXPECT_EQ(file.comment, "kept");
    // The layout lines are the BEST body split into lines, without the tags.
    EXPECT_EQ(file.layout, SplitLines(BestBody(run)));
    EXPECT_TRUE(file.HasLayout());

    // A bare layout section has no header.
    const TRunFile bare = ReadRunBytes(BestBody(run));
    EXPECT_FALSE(bare.hasMain);
    // All three header fields are zero for a file without MAIN.
    EXPECT_EQ(bare.seed + bare.year + bare.state, 0u);
    EXPECT_TRUE(bare.HasLayout());
    EXPECT_FALSE(bare.IsRun());

    // Loading what the reader handed back writes the same file again.
    auto n = NewDriver();
    n->Init(5);
    // The driver was seeded with 5, so identical bytes after Save show that every saved value came
    // from the file.
    n->Load(file);
    n->Save("again.vy1");
    // An empty first difference means the two files are byte for byte the same.
    EXPECT_EQ(FirstDifference(ReadFile("again.vy1"), run), "");
}

}  // namespace
