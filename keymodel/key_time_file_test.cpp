/*
 * Tests the key-time file helpers: which lines count as estimates, how measured and estimate lines
 * are written with CRLF endings and read back (kept, or turned into unmeasured pairs), and how the
 * file's path is chosen.
 */
#include "keymodel/key_time_file.h"

#include <gtest/gtest.h>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;

// The marker must stand as its own word after the pair fields. A trailing carriage return, tab or
// spaces still match, but a longer or prefixed word does not.
TEST(KeyTimeFile, EstimateLinesAreTheMarkedOnesOnly) {
    const struct {
        const char* line;
        bool estimate;
    } cases[] = {
        {"ao 1 180 estimate", true},
        {"ao 1 180 estimate\r", true},
        {"ao 1 180\testimate  ", true},
        {"ao 3 540", false},
        {"ao 1 180 estimated", false},
        {"ao 1 180 xestimate", false},
        {"estimate", false},
        {"", false},
        {"  1 180 estimate", true},  // a space key pair
    };
    for (const auto& c : cases) EXPECT_EQ(IsEstimateLine(c.line), c.estimate) << c.line;
    EXPECT_TRUE(IsEstimateLine(EstimateLine('a', 'o', 180)));
    EXPECT_FALSE(IsEstimateLine(MeasuredLine('a', 'o', 1, 180)));
}

TEST(KeyTimeFile, ReadsKeepOrDropEstimatesAndWriteCrLf) {
    const TScratchDir dir;
    const str path = dir / "save.log";
    strs lines;
    lines.push_back(MeasuredLine('a', 'o', 3, 600));
    lines.push_back(EstimateLine('a', 'e', 190));
    WriteKeyTimeFile(path, KeyTimeText(lines));
    EXPECT_EQ(ReadFile(path), "ao 3 600\r\nae 1 190 estimate\r\n");

    strs read;
    TKeyTimeRead r = ReadKeyTimeFile(path, read, TEstimates::Keep);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.estimates, 1u);
    EXPECT_EQ(read.size(), 2u);
    // Reading again into the same vector replaces its contents rather than appending, so the size
    // stays 2.
    r = ReadKeyTimeFile(path, read, TEstimates::AsUnmeasured);
    EXPECT_EQ(r.estimates, 1u);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], "ao 3 600");
    EXPECT_EQ(read[1], "ae 0 0");

    r = ReadKeyTimeFile(dir / "missing.log", read, TEstimates::Keep);
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.error, 0);
    EXPECT_TRUE(read.empty());
}

TEST(KeyTimeFile, OneNameForTheFile) {
    // An empty name falls back to save.log, joined to the directory when one is given; a non-empty
    // name is used as is and the directory is ignored.
    EXPECT_EQ(KeyTimeFilePath(""), "save.log");
    EXPECT_EQ(KeyTimeFilePath("", ".."), "../save.log");
    EXPECT_EQ(KeyTimeFilePath("my.log", ".."), "my.log");
}

}  // namespace
