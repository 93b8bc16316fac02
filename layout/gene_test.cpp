/*
 * Checks the part-code tables, the fixed-part table, the Gene record's flags and data words,
 * Validate's consistency text, and the text body that Write produces and Parse reads back. The
 * Parse cases start from a written home layout: WithKeys swaps in chosen KEY lines, Codes turns
 * keys back into part codes, and SameRecord compares two records field by field.
 */
#include "layout/gene.h"

#include <gtest/gtest.h>

#include <cstring>

#include "corelib/strs.h"
#include "layout/test_layout.h"

namespace {

// Codes with a part must map to it and back again through CodeOfPart. Codes listed as NO_PART,
// such as 0 and a lowercase letter, are checked in one direction only.
TEST(PartCodes, MapCodesPartsAndTexts) {
    struct Case {
        unsigned char code;
        unsigned part;
    } cases[] = {{0xA0, NO_PART}, {0xE0, NO_PART}, {0xB1, 16}, {0xA1, 0},      {0xDF, 62},
                 {'$', 63},       {'*', 64},       {'_', 65},  {'a', NO_PART}, {0, NO_PART}};
    for (const Case& c : cases) {
        EXPECT_EQ(PartOfCode(c.code), c.part) << int(c.code);
        if (c.part != NO_PART) {
            EXPECT_EQ(CodeOfPart(c.part), c.code);
        }
    }
    EXPECT_EQ(CodeOfPart(70), '?');
    EXPECT_STREQ(PartText(70), "??");
    EXPECT_STREQ(PartText(0), "\x81\x42");   // 。
    EXPECT_STREQ(PartText(16), "\x82\xA0");  // あ
    EXPECT_STREQ(PartText(63), "\x81\x9A");  // ★
    EXPECT_STREQ(PartText(65), "\x81\x40");  // full-width blank
}

TEST(FixedParts, SitOnTheirKeys) {
    // BuildFixedTable fills fixedKey, so it must run before fixedKey is read. The table is indexed
    // by part and holds NO_KEY for each part that is free to move.
    BuildFixedTable();
    const unsigned expected[][2] = {{'$', 35},  {'*', 40},  {0xA1, 63}, {0xA4, 62},
                                    {'_', 54},  {0xA7, 0},  {0xA8, 22}, {0xA9, 44},
                                    {0xAA, 9},  {0xAB, 53}, {0xB0, 43}, {0xA2, 10},
                                    {0xA3, 32}, {0xDE, 41}, {0xDF, 64}, {0xA5, 65}};
    int fixedCount = 0;
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) fixedCount += fixedKey[p] != NO_KEY;
    EXPECT_EQ(fixedCount, 16);
    for (auto& e : expected) EXPECT_EQ(fixedKey[PartOfCode(e[0])], e[1]) << e[0];
}

// Only settled[0] stays 1 after Clear; the loop shows that settled holds at least 256 bytes.
TEST(Gene, ClearLeavesDeadRecordWithOnlyFirstKeySettled) {
    Gene g = HomeLayout();
    g.score = 5;
    g.Clear();
    EXPECT_EQ(g.alive, 0);
    EXPECT_EQ(g.score, 0u);
    EXPECT_EQ(g.settled[0], 1);
    for (int k = 1; k < 256; ++k) EXPECT_EQ(g.settled[k], 0) << k;
}

TEST(Gene, ResetSettledMarksTheKeysOfFixedParts) {
    Gene g = HomeLayout();
    g.settled[1] = 1;
    g.settled[100] = 7;  // beyond the key flags: untouched
    // Only the first KEY_MAX flags are rewritten: 1 on keys that hold a fixed part and 0
    // elsewhere. So the stray 1 on key 1 is cleared, while byte 100 keeps its 7.
    g.ResetSettled();
    const int fixedPositions[] = {0, 9, 10, 22, 32, 35, 40, 41, 43, 44, 53, 54, 62, 63, 64, 65};
    bool expected[KEY_MAX] = {};
    for (int k : fixedPositions) expected[k] = true;
    for (int k = 0; k < KEY_MAX; ++k) EXPECT_EQ(g.settled[k], expected[k] ? 1 : 0) << k;
    EXPECT_EQ(g.settled[100], 7);
}

// Data word n lies in settled[4n..4n+3], low byte first: 0x11223344 as word 1 puts 0x44 at
// settled[4] and 0x11 at settled[7]. Word 0 reads 1 because Clear leaves settled[0] at 1.
TEST(Gene, DataWordsAreLittleEndian) {
    Gene g;
    g.Clear();
    g.SetDataWord(1, 0x11223344);
    EXPECT_EQ(g.settled[4], 0x44);
    EXPECT_EQ(g.settled[7], 0x11);
    EXPECT_EQ(g.DataWord(0), 1u);  // settled[0] after Clear
    EXPECT_EQ(g.DataWord(1), 0x11223344u);
}

TEST(Validate, ConsistentAndDeadLayoutsGiveEmptyText) {
    Gene g = HomeLayout();
    EXPECT_EQ(Validate(g), "");
    std::memset(g.pos2part, 0, sizeof g.pos2part);
    g.alive = 0;
    EXPECT_EQ(Validate(g), "");
}

TEST(Validate, ListsDoubledMissingInverseAndMisplacedParts) {
    const unsigned a = 16, i = 17;  // ｱ and ｲ, both free
    {
        Gene g = HomeLayout();
        g.pos2part[g.part2pos[i]] = static_cast<uint8_t>(a);
        g.RebuildPart2Pos();
        // Findings are blank-separated labels, each followed by the part's code. part2pos17 names
        // part i, whose rebuilt part2pos entry no longer points at a key holding it.
        EXPECT_EQ(Validate(g), str(" Multi\xB1 No\xB2 part2pos17 "));
    }
    {
        // The blank part on another key: only the blank is misplaced.
        Gene g = HomeLayout();
        // Key 54 is the blank's fixed key. Swapping it with the key of free part a moves the blank
        // off its key, so only the blank's Fix finding is listed.
        SwapKeys(g, 54, g.part2pos[a]);
        EXPECT_EQ(Validate(g), " Fix_");
    }
}

// Keys are walked in order, so a part on two keys ends up with the later key. Values past the last
// part (66 and 255) are skipped, and a part on no key gets 0; here that is parts 3, 10 and 11.
TEST(Gene, RebuildPart2PosTakesTheLastKeyOfAPartAndSkipsCodesAboveTheParts) {
    Gene g{};
    for (unsigned k = 0; k < KEY_MAX; ++k) g.pos2part[k] = static_cast<uint8_t>(k);
    g.pos2part[3] = 7;    // part 7 on keys 3 and 7: key 7 is the last
    g.pos2part[10] = 66;  // no part: dropped, part 10 has no key
    g.pos2part[11] = 255;
    std::memset(g.part2pos, 0xEE, sizeof g.part2pos);
    g.RebuildPart2Pos();
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        const unsigned expected = (p == 3 || p == 10 || p == 11) ? 0 : p;
        EXPECT_EQ(g.part2pos[p], expected) << p;
    }
}

// Compares field by field, so any bytes between fields, which the round-trip test fills with 0xEE,
// take no part in the comparison.
bool SameRecord(const Gene& a, const Gene& b) {
    return a.alive == b.alive && !std::memcmp(a.pos2part, b.pos2part, sizeof a.pos2part) &&
           !std::memcmp(a.part2pos, b.part2pos, sizeof a.part2pos) && a.score == b.score &&
           a.penalty == b.penalty && a.birth == b.birth &&
           !std::memcmp(a.finger, b.finger, sizeof a.finger) &&
           !std::memcmp(a.settled, b.settled, sizeof a.settled);
}

// The section body written for a layout, as the layout file stores it.
strs Body(const Gene& g) {
    strs lines;
    g.Write(lines);
    return lines;
}

// Write gives four field lines, six KEY lines of 11 codes each for the 66 keys, a FINGER line with
// eight values and a DATA line with 64 words. A finger of 0xFFFFFFFF is written as -1.
TEST(GeneText, WritesTheSectionLines) {
    Gene g = HomeLayout();
    g.birth = 7;
    g.score = 123456789012ull;
    g.penalty = 42;
    g.finger[0] = 3;
    g.finger[7] = 0xFFFFFFFF;
    g.SetDataWord(63, 0xABCDEF01);
    const strs lines = Body(g);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "alive = 1");
    EXPECT_EQ(lines[1], "birth = 7");
    EXPECT_EQ(lines[2], "score = 123456789012");
    EXPECT_EQ(lines[3], "penalty = 42");
    // Top row, shifted keys: ぁ fixed on the double quote, free kana from ｦ on.
    EXPECT_EQ(lines[4], str("KEY = \xA7\xA6\xAC\xAD\xAE\xAF\xB1\xB2\xB3\xAA\xA2"));
    for (int r = 4; r < 10; ++r) EXPECT_EQ(lines[r].size(), 6u + 11u) << r;
    EXPECT_EQ(lines[9].back(), '\xA5');  // ・ on the backslash key
    EXPECT_EQ(lines[10], "FINGER = 3 0 0 0 0 0 0 -1 ");
    // Settled flags of keys 0..3 and 8..11 (keys 0, 9 and 10 hold fixed parts).
    EXPECT_EQ(lines[11].substr(0, 7 + 27), str("DATA = 00000001 00000000 00010100 "));
    // Each DATA word is eight hex digits and a blank. Read low byte first, the flags 0,1,1,0 of
    // keys 8..11 make the third word 00010100.
    EXPECT_EQ(lines[11].size(), 7u + 64u * 9u);
    EXPECT_EQ(lines[11].substr(7 + 63 * 9), "ABCDEF01 ");
}

TEST(GeneText, WriteThenParseGivesTheSameRecord) {
    Gene g = HomeLayout();
    SwapKeys(g, 1, 60);
    g.ResetSettled();
    g.settled[5] = 1;
    g.settled[200] = 0x5A;
    // Extremes: birth with every bit set, a score just under 2^63, and finger 3 with its top bit
    // set, which is written as a negative number. settled[200] lies far past the key flags and
    // must be carried through by the DATA words.
    g.birth = 0xFFFFFFFF;
    g.score = 0xFFFFFFFFFFFFFFF0ull >> 1;
    g.penalty = 99;
    for (int f = 0; f < 8; ++f) g.finger[f] = 1000u * f + 0x80000000u * (f == 3);
    Gene back;
    // Any field that Parse leaves unset keeps 0xEE and makes the record differ from g.
    std::memset(static_cast<void*>(&back), 0xEE, sizeof back);
    EXPECT_TRUE(back.Parse(Body(g)));
    EXPECT_TRUE(SameRecord(back, g));
}

// Replaces the KEY lines of a written body by the given ones.
strs WithKeys(const Gene& g, std::initializer_list<str> keyLines) {
    strs lines = Body(g), out;
    for (const str& l : lines)
        if (l.substr(0, 3) != "KEY") out.push_back(l);
    for (const str& k : keyLines) out.push_back("KEY = " + k);
    return out;
}

str Codes(const Gene& g, int from, int to) {
    str s;
    for (int k = from; k < to; ++k) s += char(CodeOfPart(g.pos2part[k]));
    return s;
}

// Parse reads the KEY lines as one stream of codes across lines: the first 66 fill the keys and
// the rest is ignored. A single byte that is no part code takes the blank part, which then doubles
// if the blank is already placed. A second such byte, fewer than 66 codes, or no KEY line at all
// makes Parse fail and leaves alive at 0.
TEST(GeneText, ParseOfKeyLines) {
    const Gene home = [] {
        Gene g = HomeLayout();
        g.score = 1;  // stored score: parsing does not score
        return g;
    }();
    const str all = Codes(home, 0, 66);
    str blankReplaced = all;
    blankReplaced[54] = '\x01';  // one byte that is no code: takes the blank part
    str twoBad = blankReplaced;
    twoBad[1] = '~';
    str otherReplaced = all;
    otherReplaced[1] = 'x';  // the blank then doubles, ｦ is missing
    struct Case {
        const char* name;
        strs lines;
        bool good;
        bool alive;
    } cases[] = {
        {"one line", WithKeys(home, {all}), true, true},
        {"split lines", WithKeys(home, {all.substr(0, 5), all.substr(5, 40), all.substr(45)}), true,
         true},
        {"67 codes and more", WithKeys(home, {all + "\xB1\xB1", "\xB1"}), true, true},
        {"non-code past the 66th", WithKeys(home, {all + "zz"}), true, true},
        {"non-code becomes the blank", WithKeys(home, {blankReplaced}), true, true},
        {"second non-code", WithKeys(home, {twoBad}), false, false},
        {"non-code for another part", WithKeys(home, {otherReplaced}), false, false},
        {"65 codes", WithKeys(home, {all.substr(0, 65)}), false, false},
        {"no KEY line", WithKeys(home, {}), false, false},
        {"binary bytes", WithKeys(home, {str("\0\xff\x80", 3) + all}), false, false},
    };
    for (Case& c : cases) {
        Gene g;
        EXPECT_EQ(g.Parse(c.lines), c.good) << c.name;
        EXPECT_EQ(g.alive, c.alive ? 1 : 0) << c.name;
        if (c.good) {
            EXPECT_EQ(Codes(g, 0, 66), Codes(home, 0, 66)) << c.name;
        }
    }
}

TEST(GeneText, ShortKeyLinesLeavePartZeroAndListItAsMultiple) {
    const Gene home = HomeLayout();
    Gene g;
    // Keys 60..65 keep part 0, so part 0 sits on several keys.
    EXPECT_FALSE(g.Parse(WithKeys(home, {Codes(home, 0, 60)})));
    EXPECT_EQ(g.pos2part[65], 0);
    // Validate ignores a dead record, so alive is set to get the consistency text.
    g.alive = 1;
    EXPECT_EQ(Validate(g).substr(0, 7), str(" Multi\xA1"));
}

TEST(GeneText, DeadSectionSkipsTheConsistencyTest) {
    Gene g;
    // A dead section is not checked, so one code is enough for success, and it still fills key 0.
    EXPECT_TRUE(g.Parse(strs{"alive = 0", "KEY = \xB1"}));
    EXPECT_EQ(g.alive, 0);
    EXPECT_EQ(g.pos2part[0], 16);
}

// Keys match in any letter case. Values take 0x as hex and a leading 0 as octal, and an overlong
// or negative birth gives 0xFFFFFFFF. A value that is not a number ends its line and keeps the
// values read before it. FINGER takes at most eight values, DATA words are bare hex, and unknown
// lines are skipped. Omitted fields stay 0, except data word 0, which is 1.
TEST(GeneText, ParseOfNumbers) {
    const Gene home = HomeLayout();
    struct Case {
        strs extra;
        uint32_t birth;
        uint64_t score;
        uint32_t finger0, finger1, finger7;
        uint32_t data0, data1;
    } cases[] = {
        {{"Birth = 0x10", "Score = 5"}, 16, 5, 0, 0, 0, 1, 0},
        {{"birth = 010", "score = 1", "finger = 1 2"}, 8, 1, 1, 2, 0, 1, 0},
        {{"score = 2", "FINGER = 1 x 3 4 5 6 7 8"}, 0, 2, 1, 0, 0, 1, 0},
        {{"score = 3", "FINGER = 0x10 010 3 4 5 6 7 8 9"}, 0, 3, 16, 8, 8, 1, 0},
        {{"score = 4", "DATA = ff 0x10"}, 0, 4, 0, 0, 0, 0xFF, 0x10},
        {{"score = 5", "DATA = zz 1"}, 0, 5, 0, 0, 0, 1, 0},
        {{"score = 6", "birth = 99999999999999999999"}, 0xFFFFFFFF, 6, 0, 0, 0, 1, 0},
        {{"score = 7", "birth = -1"}, 0xFFFFFFFF, 7, 0, 0, 0, 1, 0},
        {{"score = 8", "birth = x", "garbage line", "= 3", "other = 1"}, 0, 8, 0, 0, 0, 1, 0},
    };
    for (Case& c : cases) {
        strs lines{"alive = True"};
        for (const str& l : WithKeys(home, {Codes(home, 0, 66)}))
            if (l.substr(0, 5) == "KEY =") lines.push_back(l);
        for (const str& l : c.extra) lines.push_back(l);
        Gene g;
        EXPECT_TRUE(g.Parse(lines)) << c.extra[0];
        EXPECT_EQ(g.alive, 1);
        EXPECT_EQ(g.birth, c.birth) << c.extra[1];
        EXPECT_EQ(g.score, c.score);
        EXPECT_EQ(g.finger[0], c.finger0) << c.extra[1];
        EXPECT_EQ(g.finger[1], c.finger1) << c.extra[1];
        EXPECT_EQ(g.finger[7], c.finger7) << c.extra[1];
        EXPECT_EQ(g.DataWord(0), c.data0) << c.extra[1];
        EXPECT_EQ(g.DataWord(1), c.data1) << c.extra[1];
    }
}

}  // namespace
