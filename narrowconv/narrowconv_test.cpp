/*
 * Tests the Shift-JIS to half-width kana conversion at three levels: single lines through
 * NarrowLine, batches through NarrowLines with a captured progress stream, and the whole program
 * through RunNarrowconv on files in a scratch folder. The program tests check the exit code, the
 * bytes of the output file and the messages together.
 */
#include "narrowconv/narrowconv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::TStreamCapture;
using testsupport::WriteFile;

// The plain literals are read as Shift-JIS bytes, as the ャ comment below shows. Each run of
// characters that give nothing becomes one blank, so "か漢a字な" gives ｶ, then one blank for 漢, a and
// 字, then ﾅ: "ｶ ﾅ".
TEST(NarrowLine, ConvertsKanaAndCollapsesOtherRuns) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"カタカナ", "ｶﾀｶﾅ"},
        {"がっこう", "ｶﾞｯｺｳ"},
        {"ヴァ", "ｳﾞｧ"},
        {"ぱピ", "ﾊﾟﾋﾟ"},
        {"ゐゑをゎヰヱヲヮ", "ｳｨｳｪｦﾜｳｨｳｪｦﾜ"},
        {"「ー・゛゜」、。", "｢ｰ･ﾞﾟ｣､｡"},
        {"漢字", ""},
        {"漢字かな漢字", "ｶﾅ"},
        {"かな 123 かな", "ｶﾅ ｶﾅ"},
        {"か漢a字な", "ｶ ﾅ"},
        {"ヵとヶ", "ﾄ"},   // ヵ and ヶ have no kana form
        {"ｱｲﾞｰ", "ｱｲﾞｰ"},  // half-width kana pass through
        {"", ""},
        {"  \t", ""},
        // A character is taken whole: ャ (0x83 0x83) followed by A is not
        // read as ャ plus ア (0x83 0x41).
        {"ャA", "ｬ"},
        {"\x01\x02ア\x7F", "ｱ"},
        {"か\x82", "ｶ"},  // lead byte at the end of the line
        {"\x82", ""},
    };
    // The input is streamed into the failure message so that a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(NarrowLine(c.in), str(c.out)) << c.in;
}

TEST(NarrowLines, DropsEmptyLinesAndReportsProgressEvery256Lines) {
    strs in;
    for (int i = 0; i < 300; ++i) in.push_back(i % 2 ? "漢字" : "あ");
    strs out;
    TStreamCapture progress;
    NarrowLines(in, out, progress.File());
    EXPECT_EQ(out.size(), 150u);
    EXPECT_EQ(out[0], str("ｱ"));
    EXPECT_EQ(progress.Text(), "       0/     300\r     256/     300\r");
}

class NarrowconvRun : public ::testing::Test {
protected:
    // args is taken by value, so the char pointers from data() stay valid for the whole call. With
    // progress set, progress goes into err, and err.Text() then holds both.
    int Run(std::vector<std::string> args, bool progress = false) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return RunNarrowconv(static_cast<int>(argv.size()), argv.data(), err.File(),
                             progress ? err.File() : nullptr);
    }
    TScratchDir dir;
    TStreamCapture err;
};

// The input mixes CRLF and LF line ends and has a last line without one; the output ends every
// line with CRLF and replaces the old contents. The 漢字 line is dropped. The four input lines give
// one progress write, followed by the closing line feed.
TEST_F(NarrowconvRun, WritesConvertedLinesWithCrLf) {
    WriteFile(dir / "in.txt", "カナ\r\n漢字\r\nかな 1 かな\nｱ");
    WriteFile(dir / "out.txt", "old contents\r\n");
    EXPECT_EQ(Run({"narrowconv", dir / "in.txt", dir / "out.txt"}, true), 0);
    EXPECT_EQ(ReadFile(dir / "out.txt"), "ｶﾅ\r\nｶﾅ ｶﾅ\r\nｱ\r\n");
    EXPECT_EQ(err.Text(), "       0/       4\r\n");
}

TEST_F(NarrowconvRun, WithoutAProgressStreamItPrintsNothing) {
    WriteFile(dir / "in.txt", "カナ\r\n");
    EXPECT_EQ(Run({"narrowconv", dir / "in.txt", dir / "out.txt"}), 0);
    EXPECT_EQ(ReadFile(dir / "out.txt"), "ｶﾅ\r\n");
    EXPECT_EQ(err.Text(), "");
}

// Each case gets its own capture, passed as both err and progress. The refusal must come before
// the output file is made. The third case checks that UTF-8 text whose last character is cut is
// still named UTF-8.
TEST_F(NarrowconvRun, TextInAnotherEncodingIsRefusedAndNothingWritten) {
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", reinterpret_cast<const char*>(u8"カナと漢字\n")},
        {"EUC-JP", "\xA5\xAB\xA5\xCA\xA4\xC8\xB4\xC1\xBB\xFA\n"},  // the same text
        // Cut by size in the middle of its last character (漢 is E6 BC A2).
        {"UTF-8", reinterpret_cast<const char*>(u8"カナと\n") + std::string("\xE6\xBC")},
    };
    const std::string in = dir / "in.txt", out = dir / "out.txt";
    for (const auto& c : cases) {
        WriteFile(in, c.bytes);
        TStreamCapture messages;
        std::vector<char*> argv = {const_cast<char*>("narrowconv"), const_cast<char*>(in.c_str()),
                                   const_cast<char*>(out.c_str())};
        EXPECT_EQ(RunNarrowconv(3, argv.data(), messages.File(), messages.File()), 1) << c.encoding;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.encoding;
        EXPECT_EQ(messages.Text(), "narrowconv: " + in + " is " + c.encoding +
                                       " text, not Shift-JIS (CP932); convert it first:\n"
                                       "  iconv -c -f " +
                                       c.encoding + " -t CP932 " + in + " > " +
                                       dir / "in-sjis.txt" + "\n  nothing was written\n")
            << c.encoding;
    }
}

// With one argument the usage line goes to err; the existence check shows that the input file was
// not created either.
TEST_F(NarrowconvRun, MissingArgumentsPrintUsageAndFail) {
    EXPECT_EQ(Run({"narrowconv", dir / "in.txt"}), 1);
    EXPECT_NE(err.Text().find("narrowconv infile.txt outfile.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "in.txt"));
}

TEST_F(NarrowconvRun, MissingInputIsNamedAndMakesNoOutput) {
    EXPECT_EQ(Run({"narrowconv", dir / "absent.txt", dir / "out.txt"}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
    EXPECT_NE(err.Text().find("absent.txt"), std::string::npos);
}

// The output folder does not exist, so the save throws and EFCreateError leaves RunNarrowconv.
TEST_F(NarrowconvRun, UncreatableOutputRaisesAndLeavesNoFile) {
    WriteFile(dir / "in.txt", "カナ\r\n");
    std::string target = dir / "absent/out.txt";
    EXPECT_THROW(Run({"narrowconv", dir / "in.txt", target}), EFCreateError);
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
