/*
 * Tests tapjoin's table steps on in-memory lines and the whole program on files in a scratch
 * folder. The case tables pass lines through ReadJoinTable, then MergeJoinTables or SumJoinTables,
 * and compare JoinText's exact output; sum mode also checks the list of clipped pairs. The
 * TapjoinProgram fixture builds an argv with the program name first and runs RunTapjoin with its
 * error stream captured. It returns the exit code and leaves the captured text in err.
 */
#include "tapjoin/tapjoin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

namespace fs = std::filesystem;

TEST(Tapjoin, MergeKeepsTheEntryWithMoreSamples) {
    struct Case {
        const char* name;
        strs file1, file2;
        std::string text;
    };
    // In the ordering case neither file is sorted, yet the output follows map order: aa, ab, ba,
    // ca. "ab 2147483648 1" is one above INT32_MAX and is skipped, so the later "ab 4 400" becomes
    // the first line for ab.
    const Case cases[] = {
        {"both empty", {}, {}, ""},
        {"a pair only in file 2 is taken", {}, {"ab 3 300"}, "ab 3 300\r\n"},
        {"more samples win, never a sum", {"ab 5 500"}, {"ab 7 910"}, "ab 7 910\r\n"},
        {"more samples win in file 1 too", {"ab 7 910"}, {"ab 5 500"}, "ab 7 910\r\n"},
        {"equal counts keep file 1", {"ab 5 500"}, {"ab 5 999"}, "ab 5 500\r\n"},
        {"first line of a file wins", {"ab 1 100", "ab 9 900"}, {"ab 2 200"}, "ab 2 200\r\n"},
        {"ordered by first key, then second",
         {"ba 1 1", "ab 1 2"},
         {"aa 1 3", "ca 1 4"},
         "aa 1 3\r\nab 1 2\r\nba 1 1\r\nca 1 4\r\n"},
        {"signed 32-bit values", {"ab -3 -2147483648"}, {}, "ab -3 -2147483648\r\n"},
        {"values beyond 32 bits skip the line",
         {"ab 2147483648 1", "ab 4 400"},
         {},
         "ab 4 400\r\n"},
        {"lines without both numbers are skipped", {"ab 4", "cd", ""}, {}, ""},
    };
    for (const auto& c : cases) {
        const TJoinTable merged = MergeJoinTables(ReadJoinTable(c.file1), ReadJoinTable(c.file2));
        EXPECT_EQ(JoinText(merged), c.text) << c.name;
    }
}

TEST(Tapjoin, SumAddsTheSamplesOfPairsInBothFiles) {
    struct Case {
        const char* name;
        strs file1, file2;
        std::string text;
        std::vector<str> clipped;
    };
    // 2147483600 + 47 is exactly INT32_MAX, the largest sum that is not halved. 2147483647 samples
    // twice make 4294967294, halved once to 2147483647 because (4294967294 + 1) / 2 truncates.
    const Case cases[] = {
        {"a pair in both is added, the others taken over",
         {"ab 5 500", "cd 1 90"},
         {"ab 7 910", "ef 2 300"},
         "ab 12 1410\r\ncd 1 90\r\nef 2 300\r\n",
         {}},
        {"unmeasured entries add nothing", {"ab 0 0"}, {"ab 3 300"}, "ab 3 300\r\n", {}},
        {"a sum at the 32-bit limit fits",
         {"ab 1 2147483600"},
         {"ab 1 47"},
         "ab 2 2147483647\r\n",
         {}},
        // 4294967200 ms in 4 samples: halved once to 2 and 2147483600.
        {"a total beyond 32 bits halves count and total together",
         {"ab 2 2147483600"},
         {"ab 2 2147483600"},
         "ab 2 2147483600\r\n",
         {"ab"}},
        {"a count beyond 32 bits too",
         {"ab 2147483647 2147483647"},
         {"ab 2147483647 2147483647"},
         "ab 2147483647 2147483647\r\n",
         {"ab"}},
    };
    for (const auto& c : cases) {
        std::vector<str> clipped;
        const TJoinTable sum =
            SumJoinTables(ReadJoinTable(c.file1), ReadJoinTable(c.file2), &clipped);
        EXPECT_EQ(JoinText(sum), c.text) << c.name;
        EXPECT_EQ(clipped, c.clipped) << c.name;
    }
}

class TapjoinProgram : public ::testing::Test {
protected:
    std::string P(const char* name) const { return mDir / name; }
    int Run(std::vector<std::string> args, std::string& err) {
        // argv[0] is the program name, as main would pass it, so the arguments start at index 1.
        std::vector<const char*> argv{"tapjoin"};
        for (const auto& a : args) argv.push_back(a.c_str());
        testsupport::TStreamCapture f;
        const int code = RunTapjoin(static_cast<int>(argv.size()), argv.data(), f.File());
        err = f.Text();
        return code;
    }
    std::string Read(const char* name) const { return testsupport::ReadFile(P(name)); }
    testsupport::TScratchDir mDir;
};

TEST_F(TapjoinProgram, MergesTwoFilesIntoAThird) {
    testsupport::WriteFile(P("a.log"), "ba 5 500\r\nab 1 100\r\n");
    // A file with LF ends and no end on its last line must still read; JoinText writes CR LF on
    // every line.
    testsupport::WriteFile(P("b.log"), "ba 7 910\nzz 2 20");
    std::string err;
    EXPECT_EQ(Run({P("a.log"), P("b.log"), P("out.log")}, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Read("out.log"), "ab 1 100\r\nba 7 910\r\nzz 2 20\r\n");
}

TEST_F(TapjoinProgram, SumJoinsTwoSessionsAndKeepsTheUsageForTooFewFiles) {
    testsupport::WriteFile(P("a.log"), "ab 3 300\r\n");
    testsupport::WriteFile(P("b.log"), "ab 2 260\r\nba 1 90\r\n");
    std::string err;
    EXPECT_EQ(Run({"--sum", P("a.log"), P("b.log"), P("out.log")}, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Read("out.log"), "ab 5 560\r\nba 1 90\r\n");
    // Only two files after --sum: the usage line is printed even though --sum was removed first.
    EXPECT_EQ(Run({"--sum", P("a.log"), P("b.log")}, err), 1);
    EXPECT_EQ(err, "tapjoin (file1) (file2) (outfile)\n");
}

TEST_F(TapjoinProgram, EstimatedPairsAreNeverCountedAsSamples) {
    // A table filled by keymodel fill: its estimates read as unmeasured pairs.
    testsupport::WriteFile(P("a.log"), "ab 3 300\r\n");
    testsupport::WriteFile(P("full.log"), "ab 1 150 estimate\r\nba 1 120 estimate\r\ncd 2 400\r\n");
    std::string err;
    // The empty mode string means no flag. Both modes give the same output because every estimate
    // reads as count 0 and total 0. In merge, ab keeps its 3 samples over 0, and ba, only in
    // full.log, is taken over as 0 0. In sum, 3 + 0 stays 3.
    for (const char* mode : {"--sum", ""}) {
        std::vector<std::string> args{P("a.log"), P("full.log"), P("out.log")};
        if (*mode) args.insert(args.begin(), mode);
        EXPECT_EQ(Run(args, err), 0);
        EXPECT_EQ(err, "");
        EXPECT_EQ(Read("out.log"), "ab 3 300\r\nba 0 0\r\ncd 2 400\r\n") << mode;
    }
    // Summing the filled file with itself adds its measured pairs only.
    EXPECT_EQ(Run({"--sum", P("full.log"), P("full.log"), P("out.log")}, err), 0);
    EXPECT_EQ(Read("out.log"), "ab 0 0\r\nba 0 0\r\ncd 4 800\r\n");
}

// One missing input counts as empty: the other is taken over. With both missing nothing is
// written, not even over an existing output.
TEST_F(TapjoinProgram, AMissingInputCountsAsEmptyButBothMissingFail) {
    testsupport::WriteFile(P("a.log"), "ab 3 300\r\n");
    std::string err;
    for (const bool sum : {false, true}) {
        std::vector<std::string> args = {P("a.log"), P("none"), P("out.log")};
        if (sum) args.insert(args.begin(), "--sum");
        EXPECT_EQ(Run(args, err), 0) << sum;
        // The missing input is named in err, yet the run succeeds and out.log holds only a.log's
        // pair.
        EXPECT_NE(err.find("cannot open " + P("none")), std::string::npos) << err;
        EXPECT_EQ(Read("out.log"), "ab 3 300\r\n");
    }
    EXPECT_EQ(Run({P("none1"), P("none2"), P("out.log")}, err), 1);
    EXPECT_NE(err.find("cannot open " + P("none1")), std::string::npos) << err;
    EXPECT_NE(err.find("cannot open " + P("none2")), std::string::npos) << err;
    // out.log still holds the previous run's text, which shows that nothing was written.
    EXPECT_EQ(Read("out.log"), "ab 3 300\r\n");
    EXPECT_EQ(Run({"--sum", P("none1"), P("none2"), P("new.log")}, err), 1);
    // new.log did not exist before, so a failed run creates no file.
    EXPECT_FALSE(fs::exists(P("new.log")));
}

TEST_F(TapjoinProgram, FewerThanThreeArgumentsPrintTheUsage) {
    std::string err;
    EXPECT_EQ(Run({P("a"), P("b")}, err), 1);
    EXPECT_EQ(err, "tapjoin (file1) (file2) (outfile)\n");
    // With only two arguments, b is not taken as the output and stays absent.
    EXPECT_FALSE(fs::exists(P("b")));
}

TEST_F(TapjoinProgram, AnOutputThatCannotBeOpenedIsReported) {
    const std::string out = P("no/dir/out.log");
    testsupport::WriteFile(P("a"), "ab 1 100\r\n");
    std::string err;
    // Input b does not exist and counts as empty; the run fails only at the output, whose folder
    // no/dir does not exist.
    EXPECT_EQ(Run({P("a"), P("b"), out}, err), 1);
    // The leading newline requires the output message to start a line after the earlier message
    // about the missing b.
    EXPECT_NE(err.find("\ncant open " + out + ": "), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

}  // namespace
