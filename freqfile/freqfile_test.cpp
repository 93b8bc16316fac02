/*
 * Checks the frequency-file functions against the "%s %d" scan rules, the sort order and the
 * written form. Each test that touches files works in its own TScratchDir. Parsing is checked line
 * by line, reading through whole files, and writing by comparing the exact bytes on disk,
 * including the CR LF ends and the error for a path that cannot be created.
 */
#include "freqfile/freqfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::WriteFile;

// Table-driven: a case with ok false only checks the return value, since a failed parse leaves the
// entry's contents unspecified.
TEST(ParseFreqLine, ReadsWordAndCountLikeTheFormattedScan) {
    struct Case {
        const char* line;
        bool ok;
        const char* gram;
        std::uint32_t count;
    } cases[] = {
        {"ｱｲ 12", true, "ｱｲ", 12},
        {"ｱｲ\t5 note", true, "ｱｲ", 5},  // anything after the count is ignored
        {"ｱｲ 12abc", true, "ｱｲ", 12},
        {"ｱｲ -1", true, "ｱｲ", 4294967295u},
        {"ｱ +7", true, "ｱ", 7},
        {"ｱ 4294967297", true, "ｱ", 1},  // low 32 bits
        {"ｱｲ", false, "", 0},            // no count
        {"ｱｲ abc", false, "", 0},        // count not a number
        {"ｱｲ -", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        FreqEntry e;
        EXPECT_EQ(ParseFreqLine(c.line, e), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(e.gram, str(c.gram)) << c.line;
            EXPECT_EQ(e.count, c.count) << c.line;
        }
    }
}

TEST(ParseFreqLine, RefusesNgramsOfMoreThan255Bytes) {
    FreqEntry e;
    // Exactly FREQ_GRAM_MAX bytes is accepted and 256 refused; the 100000-byte line shows the
    // limit is a length check, not a fixed buffer.
    EXPECT_TRUE(ParseFreqLine(str(255, '\xB1') + " 3", e));
    EXPECT_EQ(e.gram.size(), 255u);
    EXPECT_FALSE(ParseFreqLine(str(256, '\xB1') + " 3", e));
    EXPECT_FALSE(ParseFreqLine(str(100000, '\xB1') + " 3", e));
}

TEST(SortFreq, FallingCountThenUnsignedBytes) {
    // 4294967295 is the largest uint32, so that entry must sort first whatever its n-gram.
    FreqList list = {{"ｲ", 5}, {"ｱ", 5}, {"a", 5}, {"ab", 5}, {"ｳ", 9}, {"ｴ", 4294967295u}};
    SortFreq(list);
    std::vector<str> grams;
    for (const FreqEntry& e : list) grams.push_back(e.gram);
    // -1 read as 4294967295 tops the list; ASCII (0x61) sorts before kana (0xB1).
    EXPECT_EQ(grams, (std::vector<str>{"ｴ", "ｳ", "a", "ab", "ｱ", "ｲ"}));
    // FreqLines prints the count cast to int32, so 4294967295 comes out as -1, the same text a
    // "-1" line parses back to.
    EXPECT_EQ(FreqLines(list, 2), (strs{"ｴ\t-1", "ｳ\t9"}));
}

TEST(ReadFreqFile, SkipsCommentsBlankAndBadLines) {
    TScratchDir dir;
    // Only "ｱｲ 12" (leading space, trailing comment stripped) and "ｶ\t3" parse; "ｳ" lacks a count
    // and "ｴｵ x" has a non-numeric one.
    WriteFile(dir / "f.txt", "# header\r\n\r\n  ｱｲ 12  # note\r\nｳ\r\nｴｵ x\r\nｶ\t3\n");
    FreqList list;
    ASSERT_TRUE(ReadFreqFile(dir / "f.txt", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].gram, str("ｱｲ"));
    EXPECT_EQ(list[0].count, 12u);
    EXPECT_EQ(list[1].gram, str("ｶ"));

    // The list still holds two entries here, so this also shows a failed read empties it.
    EXPECT_FALSE(ReadFreqFile(dir / "missing.txt", list));
    EXPECT_TRUE(list.empty());
}

// UTF-8 read as Shift-JIS would be counts of kana noise: the file is refused, named with the
// command that converts it.
TEST(ReadFreqFile, RefusesATextInAnotherEncoding) {
    TScratchDir dir;
    WriteFile(dir / "u.txt", "\xEF\xBD\xB1\xEF\xBD\xB2 12\r\n\xE3\x81\x82 3\r\n");
    testsupport::TStreamCapture err;
    // Pre-filled so the test proves a refused file clears the list.
    FreqList list = {{"x", 1}};
    EXPECT_FALSE(ReadFreqFile(dir / "u.txt", list, err.File()));
    EXPECT_TRUE(list.empty());
    EXPECT_NE(err.Text().find(str(dir / "u.txt") + " is UTF-8 text, not Shift-JIS"), str::npos)
        << err.Text();
    EXPECT_NE(err.Text().find("iconv -c -f UTF-8 -t CP932 "), str::npos) << err.Text();
}

TEST(WriteFreqFile, WritesSortedLimitedCrLfLines) {
    TScratchDir dir;
    FreqList list = {{"ｱ", 1}, {"ｲ", 3}, {"ｳ", 2}};
    // Limit 2 keeps only the two highest counts after the in-place sort.
    WriteFreqFile(dir / "out.txt", list, 2);
    EXPECT_EQ(ReadFile(dir / "out.txt"), "ｲ\t3\r\nｳ\t2\r\n");
    WriteFreqFile(dir / "all.txt", list);
    EXPECT_EQ(ReadFile(dir / "all.txt"), "ｲ\t3\r\nｳ\t2\r\nｱ\t1\r\n");
}

TEST(WriteFreqFile, UncreatableFileRaisesNamingItAndLeavesNothing) {
    TScratchDir dir;
    FreqList list = {{"ｱ", 1}};
    // The missing intermediate folders make creation fail.
    std::string target = dir / "no/such/folder/out.txt";
    try {
        WriteFreqFile(target, list);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
    // No partial file may be left at the target.
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
