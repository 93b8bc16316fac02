#include "gramcount/gramcount.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::TStreamCapture;
using testsupport::WriteFile;

std::string Text(const FreqList& list) {
    std::string text;
    for (const str& line : FreqLines(list)) text += line + "\n";
    return text;
}

TEST(CGramCounter, CountsRunsUpToSixWithoutCrossingBreaks) {
    CGramCounter c;
    std::string text = "ｱｲｱｲ ｱｲ\r\nｳ";
    c.Add(text.data(), text.size());
    EXPECT_EQ(Text(c.List(1)), "ｱ\t3\nｲ\t3\nｳ\t1\n");
    EXPECT_EQ(Text(c.List(2)), "ｱｲ\t3\nｲｱ\t1\n");
    EXPECT_EQ(Text(c.List(3)), "ｱｲｱ\t1\nｲｱｲ\t1\n");
    EXPECT_EQ(Text(c.List(4)), "ｱｲｱｲ\t1\n");
    EXPECT_EQ(Text(c.List(5)), "");
    EXPECT_EQ(Text(c.List(0)), "");
    EXPECT_EQ(Text(c.List(7)), "");
}

TEST(CGramCounter, LongRunsGiveSlidingWindows) {
    CGramCounter c;
    std::string text = "ｱｲｳｴｵｶｷ";
    c.Add(text.data(), text.size());
    EXPECT_EQ(Text(c.List(6)), "ｱｲｳｴｵｶ\t1\nｲｳｴｵｶｷ\t1\n");
    EXPECT_EQ(c.List(1).size(), 7u);
    EXPECT_EQ(c.List(5).size(), 3u);
}

TEST(CGramCounter, RunsContinueAcrossCallsUntilBroken) {
    CGramCounter c;
    c.Add("\xB1", 1);
    c.Add("\xB2", 1);
    c.Break();
    c.Add("\xB3", 1);
    EXPECT_EQ(Text(c.List(2)), "ｱｲ\t1\n");
}

TEST(CGramCounter, EveryByteOutsideHalfWidthKanaBreaks) {
    CGramCounter c;
    // blank, TAB, ASCII, a double-byte kana (0x82 0xA0), NUL, 0xA0 and 0xE0
    std::string text = std::string("ｱ ｱ\tｱaｱ\x82\xA0ｱ") + '\0' + "ｱ\xA0ｱ\xE0ｱ";
    c.Add(text.data(), text.size());
    EXPECT_EQ(Text(c.List(1)), "ｱ\t8\n");  // the 0xA0 second byte is no kana
    EXPECT_EQ(Text(c.List(2)), "");
}

TEST(GramFiles, WriteAllSixFilesThatReadBack) {
    TScratchDir dir;
    WriteFile(dir / "in.txt", "ｶﾞｯｺｳ ｶﾞ\r\n");
    CGramCounter c;
    ASSERT_TRUE(CountGramFile(dir / "in.txt", c));
    WriteGramFiles(c, dir.Path() + "/");
    EXPECT_EQ(ReadFile(dir / "freq01.txt"), "ｶ\t2\r\nﾞ\t2\r\nｯ\t1\r\nｳ\t1\r\nｺ\t1\r\n");
    FreqList back;
    ASSERT_TRUE(ReadFreqFile(dir / "freq02.txt", back));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].gram, str("ｶﾞ"));
    EXPECT_EQ(back[0].count, 2u);
    EXPECT_EQ(ReadFile(dir / "freq05.txt"), "ｶﾞｯｺｳ\t1\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "freq06.txt"));
    EXPECT_EQ(ReadFile(dir / "freq06.txt"), "");
}

TEST(GramFiles, MissingArgumentPrintsUsageAndFails) {
    std::vector<char*> argv = {const_cast<char*>("gramcount")};
    TStreamCapture err;
    EXPECT_EQ(RunGramcount(1, argv.data(), err.File()), 1);
    EXPECT_NE(err.Text().find("gramcount infile.txt"), std::string::npos);
}

TEST(GramFiles, MissingInputFailsWithAMessage) {
    TScratchDir dir;
    std::string path = dir / "absent.txt";
    std::vector<char*> argv = {const_cast<char*>("gramcount"), path.data()};
    TStreamCapture err;
    EXPECT_EQ(RunGramcount(2, argv.data(), err.File()), 1);
    EXPECT_NE(err.Text().find(path), std::string::npos);

    CGramCounter c;
    EXPECT_FALSE(CountGramFile(path, c));
}

}  // namespace
