/*
 * Tests the sample list: line parsing, the free-part codes set by Clear, the line limit, comment
 * stripping and part filter of Add, truncation and clamping of weighted counts, sort order across
 * files, the part and pair sums read by scoring, and the report. Each test builds a fresh
 * CTextSample and calls Clear first, because Clear fills isFreeCode, which Add's filter reads.
 * Sample files go into one shared scratch folder.
 */
#include "engine/text_sample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "layout/gene.h"
#include "layout/test_layout.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

// Writes a file into this test program's scratch folder; its path.
std::string WriteFile(const std::string& name, const std::string& text) {
    // The folder object is static, so it is made on the first call and shared by every test; file
    // names must differ between tests.
    static const testsupport::TScratchDir dir("text_sample_test");
    return dir.Write(name, text);
}

// Copies the list through begin and end, so whole lists can be compared with EXPECT_EQ, order
// included.
std::vector<CTextSample::Entry> Entries(const CTextSample& s) {
    return std::vector<CTextSample::Entry>(s.begin(), s.end());
}

using Entry = CTextSample::Entry;

TEST(ParseSampleLine, ReadsExactlyTwoFields) {
    struct Case {
        const char* line;
        bool entry;
        const char* text;
        uint32_t count;
    } cases[] = {
        {"\xB1\xB2\t120", true, "\xB1\xB2", 120},
        {"  \xB1 \t  7  ", true, "\xB1", 7},
        {"\xB1 010", true, "\xB1", 8},
        {"\xB1 0x10", true, "\xB1", 16},
        {"\xB1 12ab", true, "\xB1", 12},
        {"\xB1 x", true, "\xB1", 0},
        {"\xB1 -5", true, "\xB1", 0},
        {"\xB1 99999999999999", true, "\xB1", 0xFFFFFFFF},
        {"\xB1 3 note", false, "", 0},
        {"\xB1", false, "", 0},
        {"", false, "", 0},
        {" \t ", false, "", 0},
    };
    for (const Case& c : cases) {
        // The outputs start at sentinel values, so a passing case proves both were written; they
        // are checked only when the line is an entry.
        str text = "unchanged";
        uint32_t count = 12345;
        EXPECT_EQ(ParseSampleLine(c.line, text, count), c.entry) << c.line;
        if (c.entry) {
            EXPECT_EQ(text, c.text) << c.line;
            EXPECT_EQ(count, c.count) << c.line;
        }
    }
}

TEST(TextSample, ClearMarksTheFreePartCodes) {
    CTextSample s;
    s.Clear();
    EXPECT_EQ(s.isFreeCode[0xB1], 1);  // ｱ
    EXPECT_EQ(s.isFreeCode[0xA6], 1);  // ｦ
    EXPECT_EQ(s.isFreeCode[0xA1], 0);  // 。 fixed
    EXPECT_EQ(s.isFreeCode[0xDE], 0);  // ﾞ fixed
    EXPECT_EQ(s.isFreeCode['$'], 0);
    EXPECT_EQ(s.isFreeCode['_'], 0);
    EXPECT_EQ(s.isFreeCode['a'], 0);
    int free = 0;
    for (int c = 0; c < 256; ++c) free += s.isFreeCode[c];
    // Only the codes of the 50 free parts are 1; fixed kana and ASCII bytes are 0.
    EXPECT_EQ(free, 50);
}

TEST(TextSample, AddHonoursLineLimitCommentsAndPartFilter) {
    const std::string path = WriteFile("a.txt",
                                       "# header\r\n"
                                       "\r\n"
                                       "\xB1\xB2\t120   # remark\r\n"
                                       "\xDE\xDF 50\r\n"  // fixed parts only: dropped
                                       "\xDE 40\r\n"      // one byte: taken
                                       "\xB3 1 2\r\n"     // three fields: skipped
                                       "\x01\xB3 9\n"     // one free part: taken
                                       "\xB4 5\n");
    // Comment and blank lines are stripped before the limit, so maxLines 1 already reaches the
    // first entry. With 3, the pair gives 120 halved to 60, the two fixed bytes are dropped
    // because neither is free, and the one fixed byte is taken because one-byte texts always pass,
    // 40 halved to 20. With 1000, the three-field line is skipped and the rest come sorted by
    // count: 120, 40, 9, 5.
    struct Case {
        uint32_t maxLines;
        float weight;
        std::vector<Entry> entries;
    } cases[] = {
        {0, 1.0f, {}},
        {1, 1.0f, {{"\xB1\xB2", 120}}},
        {3, 0.5f, {{"\xB1\xB2", 60}, {"\xDE", 20}}},
        {1000, 1.0f, {{"\xB1\xB2", 120}, {"\xDE", 40}, {"\x01\xB3", 9}, {"\xB4", 5}}},
    };
    for (const Case& c : cases) {
        // A fresh list per case, so no entries carry over from an earlier case.
        CTextSample s;
        s.Clear();
        s.Add(path, c.maxLines, c.weight);
        EXPECT_EQ(Entries(s), c.entries) << c.maxLines;
    }
}

// The sums by part and part pair of s, added up again from its coded entries.
void ExpectSumsOfTheEntries(const CTextSample& s) {
    // Recomputes the sums from Coded and Parts alone: one-part texts feed one, two-part texts feed
    // pairs, and longer texts feed neither.
    std::vector<uint64_t> one(KEY_MAX), pairs(KEY_MAX * KEY_MAX);
    for (const CTextSample::CodedEntry& e : s.Coded()) {
        const uint8_t* parts = s.Parts().data() + e.start;
        if (e.length == 1) one[parts[0]] += e.count;
        if (e.length == 2) pairs[parts[0] * KEY_MAX + parts[1]] += e.count;
    }
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        EXPECT_EQ(s.OnePartCount(p), one[p]) << p;
        std::vector<std::vector<uint64_t>> links, expected;
        for (const CTextSample::PartLink& l : s.Links(p))
            links.push_back({l.other, l.forward, l.backward});
        // Expected links are built for q ascending, with backward 0 when q == p and only where a
        // sum is non-zero. This pins the order of Links and shows that a pair of count 0 leaves no
        // link.
        for (unsigned q = 0; q < KEY_MAX; ++q) {
            EXPECT_EQ(s.PairCount(p, q), pairs[p * KEY_MAX + q]) << p << " " << q;
            const uint64_t forward = pairs[p * KEY_MAX + q];
            const uint64_t backward = q == p ? 0 : pairs[q * KEY_MAX + p];
            if (forward != 0 || backward != 0) expected.push_back({q, forward, backward});
        }
        EXPECT_EQ(links, expected) << p;
    }
}

TEST(TextSample, PartSumsFollowEveryClearAndAdd) {
    // Pairs both ways, a pair of one part twice, a count of 0, entries of
    // three parts; then other pairs after a Clear, where no old sum may stay.
    const std::string first = WriteFile("pairs1.txt",
                                        "\xB1\xB2 7\n\xB2\xB1 5\n\xB1\xB1 3\n\xC0\xC1 0\n"
                                        "\xB1 11\n\xB1\xB2\xB3 13\n\x01\xB4\xB5 17\n$\xB6 19\n");
    const std::string second = WriteFile("pairs2.txt", "\xB3\xB1 2\n\xB2\xB2 4\n\xDF\xB7 6\n");
    CTextSample s;
    s.Clear();
    ExpectSumsOfTheEntries(s);
    s.Add(first, 100, 1.0f);
    ExpectSumsOfTheEntries(s);
    // Only the forward entry, 7, is here; the reverse 5 sits in the other cell, and the three-part
    // text adds nothing.
    EXPECT_EQ(s.PairCount(PartOfCode(0xB1), PartOfCode(0xB2)), 7u);
    // Weight 2 doubles the second file's counts, and the sums are rebuilt over both files.
    s.Add(second, 100, 2.0f);
    ExpectSumsOfTheEntries(s);
    // Clear must zero the old pair cells, so only the second file's pairs may remain.
    s.Clear();
    s.Add(second, 100, 1.0f);
    ExpectSumsOfTheEntries(s);
    EXPECT_EQ(s.PairCount(PartOfCode(0xB1), PartOfCode(0xB2)), 0u);
    // Its one link has forward 0 and backward 2.
    EXPECT_EQ(s.Links(PartOfCode(0xB1)).size(), 1u);  // \xB3 \xB1 only
}

TEST(TextSample, WeightTruncatesAndLargeProductsKeepTheLowBits) {
    const std::string path = WriteFile("w.txt", "\xB1 3\n");
    struct Case {
        float weight;
        uint32_t count;
    } cases[] = {{1.5f, 4},
                 {0.1f, 0},
                 {-1.0f, 0xFFFFFFFD},
                 {2.0e9f, static_cast<uint32_t>(6000000000ull)},
                 {1.0e30f, 0xFFFFFFFF},
                 {-1.0e30f, 0},
                 {__builtin_inff(), 0xFFFFFFFF},
                 {__builtin_nanf(""), 0}};
    for (const Case& c : cases) {
        CTextSample s;
        s.Clear();
        s.Add(path, 10, c.weight);
        // ASSERT ends the case before s[0] is read from an empty list.
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].second, c.count) << c.weight;
    }
}

TEST(TextSample, EntriesOfAllFilesAreSortedByCountThenBytes) {
    const std::string a = WriteFile("s1.txt", "\xB2 10\n\xB1\xB2 10\n\xB1 10\n\xB5 30\n");
    const std::string b = WriteFile("s2.txt", "\xB3 20\n\xB1 10\n\xB4 1\n");
    CTextSample s;
    s.Clear();
    s.Add(a, 100, 1.0f);
    s.Add(b, 100, 1.0f);
    // Sorted by count descending, then by bytes, so a text that is a prefix of another comes
    // first. The equal entries from the two files are both kept, not merged.
    const std::vector<Entry> expected = {{"\xB5", 30},     {"\xB3", 20}, {"\xB1", 10}, {"\xB1", 10},
                                         {"\xB1\xB2", 10}, {"\xB2", 10}, {"\xB4", 1}};
    EXPECT_EQ(Entries(s), expected);
    s.Clear();
    EXPECT_EQ(s.size(), 0u);
}

TEST(TextSample, MissingAndBinaryFilesDoNotFail) {
    std::string binary;
    // 4096 bytes of noise come before one valid line.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    binary += "\n\xB1 3\n";
    const std::string path = WriteFile("bin.txt", binary);
    CTextSample s;
    s.Clear();
    // An unreadable file adds nothing and leaves the list usable.
    s.Add(path + ".missing", 100, 1.0f);
    EXPECT_EQ(s.size(), 0u);
    // The limit reaches the last line, so finding it means the noise was neither refused nor ended
    // the reading.
    s.Add(path, 100000, 1.0f);
    bool found = false;
    for (const Entry& e : s) found |= e == Entry("\xB1", 3);
    EXPECT_TRUE(found);
}

// The report's lines, split at CR LF.
std::vector<std::string> ReportLines(const CTextSample& s) {
    testsupport::TMemoCapture memo;
    s.Report();
    const std::string text = memo.RawText();
    std::vector<std::string> lines;
    size_t start = 0;
    // Captured lines end in CR LF; any text after the last CR LF is dropped.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(TextSample, ReportListsEntriesAndTheUseOfEveryKana) {
    // Every free part once, ｱ twice more: nothing is unused.
    std::string all;
    for (int c = 0xA1; c <= 0xDF; ++c) all += char(c);
    const std::string path = WriteFile("all.txt", all + " 2\n\xB1\xB1 7\n");
    CTextSample s;
    s.Clear();
    s.Add(path, 10, 1.0f);
    std::vector<std::string> lines = ReportLines(s);
    // The lines are the title, two entries, the heading, 63 kana lines and the entry count. There
    // is no unused line, because every free part is used.
    ASSERT_EQ(lines.size(), 1u + 2u + 1u + 63u + 1u);
    EXPECT_EQ(lines[0], "文字列サンプル");
    // %-10s pads the two bytes with 8 spaces, then comes a space, then %10d puts 9 spaces before
    // the 7.
    EXPECT_EQ(lines[1], "\xB1\xB1" + std::string(8 + 1 + 9, ' ') + "7");
    EXPECT_EQ(lines[2].substr(0, 11), all.substr(0, 11));
    // The 63-byte text is wider than 10, so it is not padded, and the count follows at byte 63.
    EXPECT_EQ(lines[2].substr(63), std::string(1 + 9, ' ') + "2");
    EXPECT_EQ(lines[3], "文字列サンプル内のカナ使用数");
    // Usage starts at 1 for any byte that is not free, so this fixed kana, used once, shows 2. The
    // empty mark leaves a trailing space.
    EXPECT_EQ(lines[4], "\xA1 2 ");         // fixed part: starts at 1
    // The count starts at 0, gains 1 from the long text and 2 from the pair, giving 3.
    EXPECT_EQ(lines[4 + 0x10], "\xB1 3 ");  // ｱ: once, then twice
    EXPECT_EQ(lines[4 + 62], "\xDF 2 ");
    EXPECT_EQ(lines[67], "TextSample 2 entry");

    // With only ｱ used, every other free kana is marked; fixed ones never are.
    const std::string one = WriteFile("one.txt", "\xB1 1\n");
    s.Clear();
    s.Add(one, 10, 1.0f);
    lines = ReportLines(s);
    ASSERT_EQ(lines.size(), 1u + 1u + 1u + 63u + 2u);
    int marked = 0;
    for (int c = 0; c < 63; ++c) {
        const std::string& l = lines[3 + c];
        // PartOfCode is checked first because fixedKey takes a part index. Bytes of no part also
        // start at 1, so they are never marked.
        const bool fixed = PartOfCode(static_cast<unsigned char>(0xA1 + c)) != NO_PART &&
                           fixedKey[PartOfCode(static_cast<unsigned char>(0xA1 + c))] != NO_KEY;
        const bool hasMark = l.size() >= 3 && l.substr(l.size() - 3) == "***";
        if (fixed) {
            EXPECT_FALSE(hasMark) << c;
        }
        marked += hasMark;
    }
    // The 50 free parts minus the one used.
    EXPECT_EQ(marked, 50 - 1);
    EXPECT_EQ(lines[66], "未使用の部品がある!!");
    EXPECT_EQ(lines[67], "TextSample 1 entry");
}

}  // namespace
