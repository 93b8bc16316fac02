/*
 * Tests the n-gram counter, the six frequency files it writes, and the gramcount program's exit
 * codes, warnings and encoding refusal. The counter tests feed bytes through Add and compare each
 * List as text. The file and program tests work inside a TScratchDir and capture what goes to err
 * with TStreamCapture.
 */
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

// Joins FreqLines with LF, so an expected list reads as "gram TAB count" lines and an empty list
// as "".
std::string Text(const FreqList& list) {
    std::string text;
    for (const str& line : FreqLines(list)) text += line + "\n";
    return text;
}

TEST(CGramCounter, CountsRunsUpToSixWithoutCrossingBreaks) {
    CGramCounter c;
    // This text has three runs: ｱｲｱｲ, ｱｲ and ｳ. ｱｲ occurs twice in the first run and once in the
    // second, giving 3; the only 4-gram is the whole first run.
    std::string text = "ｱｲｱｲ ｱｲ\r\nｳ";
    c.Add(text.data(), text.size());
    EXPECT_EQ(Text(c.List(1)), "ｱ\t3\nｲ\t3\nｳ\t1\n");
    EXPECT_EQ(Text(c.List(2)), "ｱｲ\t3\nｲｱ\t1\n");
    EXPECT_EQ(Text(c.List(3)), "ｱｲｱ\t1\nｲｱｲ\t1\n");
    EXPECT_EQ(Text(c.List(4)), "ｱｲｱｲ\t1\n");
    EXPECT_EQ(Text(c.List(5)), "");
    // Lengths outside 1..6 give an empty list.
    EXPECT_EQ(Text(c.List(0)), "");
    EXPECT_EQ(Text(c.List(7)), "");
}

TEST(CGramCounter, LongRunsGiveSlidingWindows) {
    CGramCounter c;
    // Seven kana bytes give 7 - n + 1 n-grams of each length n: two 6-grams, three 5-grams and
    // seven distinct 1-grams.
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
    // Without the Break, ｲｳ would also be counted as a 2-gram.
    c.Break();
    c.Add("\xB3", 1);
    EXPECT_EQ(Text(c.List(2)), "ｱｲ\t1\n");
}

TEST(CGramCounter, EveryByteOutsideHalfWidthKanaBreaks) {
    CGramCounter c;
    // blank, TAB, ASCII, a double-byte kana (0x82 0xA0), NUL, 0xA0 and 0xE0
    std::string text = std::string("ｱ ｱ\tｱaｱ\x82\xA0ｱ") + '\0' + "ｱ\xA0ｱ\xE0ｱ";
    c.Add(text.data(), text.size());
    // Each ｱ stands alone between breaking bytes, giving eight 1-grams and no 2-grams.
    EXPECT_EQ(Text(c.List(1)), "ｱ\t8\n");  // the 0xA0 second byte is no kana
    EXPECT_EQ(Text(c.List(2)), "");
}

TEST(GramFiles, WriteAllSixFilesThatReadBack) {
    TScratchDir dir;
    // ﾞ is a byte of its own, so ｶﾞｯｺｳ is a five-byte run and ｶﾞ a second run. ｶ and ﾞ count 2,
    // the 2-gram ｶﾞ counts 2 among four 2-grams, and the 6-gram list is empty. The files end their
    // lines in CR LF.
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
    // An empty list still yields an existing, empty freq06.txt.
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
    // The path names a file that is never created.
    std::string path = dir / "absent.txt";
    std::vector<char*> argv = {const_cast<char*>("gramcount"), path.data()};
    TStreamCapture err;
    EXPECT_EQ(RunGramcount(2, argv.data(), err.File()), 1);
    EXPECT_NE(err.Text().find(path), std::string::npos);

    CGramCounter c;
    EXPECT_FALSE(CountGramFile(path, c));
}

TEST(GramFiles, InputThatIsNotHalfWidthKanaIsWarnedAbout) {
    const struct {
        const char* name;
        std::string text;
        std::string warning;  // a part of the warning, "" for none
    } cases[] = {
        {"half-width kana with punctuation and a few latin letters", "ｶﾞｯｺｳ､ﾃｽﾄ｡ abc\r\n", ""},
        // い and う are 0x82 0xA2 and 0x82 0xA4: their second bytes read as ｢ and ､.
        {"full-width text", "ｶﾅ いう、あいう\r\n",
         "still holds full-width text (6 of 8 characters)"},
        {"mostly latin letters", "ｶﾅ hello world",
         "only 16% of in.txt are half-width kana letters"},
        {"only punctuation", "｡｡､､ｶ", "only 20%"},
        {"no kana at all", "hello\r\n", "holds no half-width kana"},
    };
    TScratchDir dir;
    for (const auto& c : cases) {
        WriteFile(dir / "in.txt", c.text);
        CGramCounter counter;
        ASSERT_TRUE(CountGramFile(dir / "in.txt", counter));
        // In the full-width case the six lead bytes count as full-width and their second bytes as
        // non-blank, so 14 non-blank bytes make 8 characters. In the latin case, 2 letters among
        // 12 non-blank bytes give 16%. In the punctuation case only ｶ of five bytes is a letter,
        // giving 20%.
        const str warning = GramInputWarnings(counter.Stats(), "in.txt");
        if (c.warning.empty())
            EXPECT_EQ(warning, "") << c.name;
        else
            EXPECT_NE(warning.find(c.warning), std::string::npos) << c.name << ": " << warning;
    }
}

TEST(GramFiles, TextInAnotherEncodingIsRefusedAndNothingWritten) {
    TScratchDir dir;
    // RunGramcount writes into the current directory, so the test moves into the scratch folder
    // and checks there that no freq01.txt appears.
    testsupport::TWorkingDir inside(dir.Path());
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", reinterpret_cast<const char*>(u8"かな\n")},
        {"EUC-JP", "\xA4\xAB\xA4\xCA\n"},  // the same text
    };
    for (const auto& c : cases) {
        WriteFile("text.txt", c.bytes);
        std::vector<char*> argv = {const_cast<char*>("gramcount"), const_cast<char*>("text.txt")};
        TStreamCapture err;
        EXPECT_EQ(RunGramcount(2, argv.data(), err.File()), 1) << c.encoding;
        // The message is the whole of err: no warnings follow a refusal.
        EXPECT_EQ(err.Text(),
                  std::string("gramcount: text.txt is ") + c.encoding +
                      " text, not Shift-JIS (CP932); convert it first:\n  iconv -c -f " +
                      c.encoding + " -t CP932 text.txt > text-sjis.txt\n  nothing was written\n");
        EXPECT_FALSE(std::filesystem::exists("freq01.txt")) << c.encoding;
    }
}

}  // namespace
