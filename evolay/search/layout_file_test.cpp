#include "evolay/search/layout_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "evolay/search/driver.h"
#include "evolay/search/rng.h"
#include "evolay/search/search_test_support.h"
#include "evolay/search/snapshot_folder.h"
#include "formlib/fcreate_error.h"
#include "keytime/stroke_time.h"
#include "layout/run_file.h"
#include "sub/sub.h"

namespace {

constexpr unsigned kKeys = KEY_MAX;

void ExpectSameGene(const Gene& a, const Gene& b, const std::string& what) {
    EXPECT_EQ(a.alive, b.alive) << what;
    EXPECT_EQ(std::memcmp(a.pos2part, b.pos2part, kKeys), 0) << what;
    EXPECT_EQ(std::memcmp(a.part2pos, b.part2pos, kKeys), 0) << what;
    EXPECT_EQ(a.score, b.score) << what;
    EXPECT_EQ(a.penalty, b.penalty) << what;
    EXPECT_EQ(a.birth, b.birth) << what;
    EXPECT_EQ(std::memcmp(a.finger, b.finger, sizeof a.finger), 0) << what;
    EXPECT_EQ(std::memcmp(a.settled, b.settled, sizeof a.settled), 0) << what;
}

using testsupport::ReadFile;
using testsupport::WriteFile;

class LayoutFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = NewDriver();
        m->Init(11);
        // The random population, then part of the first improve phase.
        ASSERT_TRUE(StepUntil(
            *m, [&] { return m->mState == ST_IMPROVE; }, 300));
        for (int i = 0; i < 500; ++i) m->Step();
    }
    TScratchWorkspace ws;
    TMemoCapture memo;
    std::unique_ptr<CMain> m;
};

TEST_F(LayoutFileTest, SaveThenLoadRestoresTheRunAndTheRandomStream) {
    m->mComment = "first run";
    m->mGene[9].alive = 0;  // a dead layout is saved with score -1 in RANK
    m->RankAll();
    m->Save("run.vy1");
    const CMtRand saved = rng;

    auto n = NewDriver();
    n->Init(99);
    n->mMark[3] = 0x123;
    n->mStatus = "busy";
    n->Load("run.vy1");
    EXPECT_EQ(n->mComment, "first run");
    EXPECT_EQ(n->mSeed, 11u);
    EXPECT_EQ(n->mYear, m->mYear);
    EXPECT_EQ(n->mState, m->mState);
    EXPECT_EQ(std::memcmp(n->mData, m->mData, sizeof m->mData), 0);
    for (unsigned r = 0; r < GENE_MAX; ++r) {
        EXPECT_EQ(n->mRank[r].index, m->mRank[r].index) << r;
        EXPECT_EQ(n->mRank[r].score, m->mRank[r].score) << r;
    }
    ExpectSameGene(n->mBest, m->mBest, "best");
    for (unsigned j = 0; j < GENE_MAX; ++j)
        ExpectSameGene(n->mGene[j], m->mGene[j], "gene " + std::to_string(j));
    EXPECT_EQ(n->mGene[9].Score(NO_CUTOFF), NO_CUTOFF);
    EXPECT_EQ(n->mStatus, "");
    EXPECT_EQ(n->mMark[3], 0x123u);  // marks are not part of the file
    for (unsigned r = 1; r < GENE_MAX; ++r)
        EXPECT_LE(n->mDispRank[r - 1].score, n->mDispRank[r].score);
    CMtRand expected = saved;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rng.Next(), expected.Next()) << i;

    const std::string text = ReadFile("run.vy1");
    EXPECT_EQ(text.rfind("<MAIN>\r\nmComment = first run\r\nmSeed = 11\r\n", 0), 0u);
    // A run that was never timed has no running-time line, as files always had.
    EXPECT_EQ(text.find("mRunSeconds"), std::string::npos);
    EXPECT_NE(text.find(" 9 -1 "), std::string::npos);
    EXPECT_NE(text.find("\r\n<GENE000000FF>\r\nalive = "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 17), "</GENE000000FF>\r\n");
}

// The running time of a timed run is kept (whole seconds) and read back; a
// file without it reads 0, and a reader that does not know the key still
// takes the file as a whole run of the same seed, generation and state.
TEST_F(LayoutFileTest, TheRunningTimeIsKeptAndFilesWithoutItStillRead) {
    m->mRunSeconds = 3725.6;
    m->Save("timed.vy1");
    EXPECT_NE(ReadFile("timed.vy1")
                  .find("\r\nmState = " + std::to_string(m->mState) + "\r\nmRunSeconds = 3725\r\n"),
              std::string::npos);
    const TRunFile file = ReadRunFile("timed.vy1");
    EXPECT_TRUE(file.IsRun()) << file.problem;
    EXPECT_EQ(file.seed, m->mSeed);
    EXPECT_EQ(file.year, m->mYear);
    EXPECT_EQ(file.state, m->mState);

    auto n = NewDriver();
    n->Init(99);
    n->Load("timed.vy1");
    EXPECT_EQ(n->mRunSeconds, 3725);
    m->mRunSeconds = 0;
    m->Save("untimed.vy1");
    n->Load("untimed.vy1");
    EXPECT_EQ(n->mRunSeconds, 0);
    n->mRunSeconds = 12;
    n->Init(7);
    EXPECT_EQ(n->mRunSeconds, 0);
}

// Saves, runs on and saves again; a second driver that loads the first file
// and runs as many steps must write the same second file.
void ExpectResumeMatches(CMain& m, const std::string& name, int steps) {
    m.Save(name + "-a.vy1");
    for (int i = 0; i < steps; ++i) m.Step();
    m.Save(name + "-b.vy1");
    auto n = NewDriver();
    n->SetSnapshotFolder("snap2");
    n->Init(5);
    n->Load((name + "-a.vy1").c_str());
    for (int i = 0; i < steps; ++i) n->Step();
    n->Save((name + "-b2.vy1").c_str());
    EXPECT_EQ(FirstDifference(ReadFile(name + "-b.vy1"), ReadFile(name + "-b2.vy1")), "") << name;
}

TEST_F(LayoutFileTest, ResumedRunWritesTheSameFilesAsTheRunThatNeverStopped) {
    // In the middle of an improve phase (the pivot and its partners pending).
    ExpectResumeMatches(*m, "improve", 3000);
    // In the middle of a duplicate phase and of a child phase, which reads its
    // parents from the ranking stored in the file; the improve phases are cut
    // short to keep the test quick.
    m->SetCursor(GENE_MAX);
    m->Step();
    ASSERT_EQ(m->mState, ST_DUPCHECK);
    // Duplicates before and after the save point.
    for (auto [copy, original] : {std::pair{10, 5}, std::pair{40, 30}}) {
        std::memcpy(m->mGene[copy].pos2part, m->mGene[original].pos2part, kKeys);
        m->mGene[copy].RebuildPart2Pos();
    }
    for (int i = 0; i < 20; ++i) m->Step();
    ExpectResumeMatches(*m, "dupcheck", 40);
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState == ST_CHILDREN && m->Cursor() == 150; }, 1000));
    ExpectResumeMatches(*m, "children", 3000);
    EXPECT_EQ(m->mYear, 1u);
    EXPECT_EQ(m->mState, ST_IMPROVE);
    EXPECT_EQ(
        FirstDifference(ReadFile(std::string("snap/").append(SnapshotFileName(m->mSeed, 1, 2))),
                        ReadFile(std::string("snap2/").append(SnapshotFileName(m->mSeed, 1, 2)))),
        "");
}

TEST_F(LayoutFileTest, KeysAndTagsAreCaseInsensitive) {
    m->mComment = "c";
    m->Save("run.vy1");
    std::string text = ReadFile("run.vy1");
    for (const char* key : {"mComment", "mSeed", "mYear", "mState", "RANK", "DATA", "RAND"}) {
        std::string k = key;
        std::string lower;
        for (char c : k) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        text = std::regex_replace(text, std::regex("\r\n" + k + " = "), "\r\n" + lower + " = ");
    }
    text = std::regex_replace(text, std::regex("<(/?)MAIN>"), "<$1main>");
    text = std::regex_replace(text, std::regex("<(/?)BEST>"), "<$1Best>");
    WriteFile("lower.vy1", text);
    auto n = NewDriver();
    n->Init(1);
    n->Load("lower.vy1");
    EXPECT_EQ(n->mComment, "c");
    EXPECT_EQ(n->mSeed, 11u);
    EXPECT_EQ(std::memcmp(n->mData, m->mData, sizeof m->mData), 0);
    ExpectSameGene(n->mBest, m->mBest, "best");
}

TEST_F(LayoutFileTest, ShortListsAndBadValuesLoadWithTheirDefaults) {
    WriteFile("short.vy1",
              "<MAIN>\r\n"
              "  mComment = \"quoted\"   # remark\r\n"
              "mSeed = 0x10\r\n"
              "mYear = 010\r\n"
              "mState = lots\r\n"
              "RANK = 3 100 4 -1 300 5 7\r\n"
              "DATA = 1 ff zz 4\r\n"
              "</MAIN>\r\n");
    auto n = NewDriver();
    n->Init(1);
    n->Load("short.vy1");
    EXPECT_EQ(n->mComment, "quoted");
    EXPECT_EQ(n->mSeed, 16u);
    EXPECT_EQ(n->mYear, 8u);
    EXPECT_EQ(n->mState, 0u);
    EXPECT_EQ(n->mRank[0].index, 3u);
    EXPECT_EQ(n->mRank[0].score, 100u);
    EXPECT_EQ(n->mRank[1].index, 4u);
    EXPECT_EQ(n->mRank[1].score, NO_CUTOFF);
    EXPECT_EQ(n->mRank[2].index, 0u);  // index 300 is out of range
    EXPECT_EQ(n->mRank[2].score, 0u);
    for (unsigned r = 3; r < GENE_MAX; ++r)
        EXPECT_EQ(n->mRank[r].index + n->mRank[r].score, 0u) << r;
    EXPECT_EQ(n->mData[0], 1u);
    EXPECT_EQ(n->mData[1], 0xFFu);
    for (unsigned i = 2; i < 256; ++i) EXPECT_EQ(n->mData[i], 0u) << i;
    for (const Gene& g : n->mGene) EXPECT_EQ(g.alive, 0);
    EXPECT_EQ(n->mBest.alive, 0);
}

TEST_F(LayoutFileTest, MissingFileClearsTheLayoutsAndKeepsTheCounters) {
    m->mComment = "x";
    uint32_t year = m->mYear, state = m->mState, data0 = m->mData[0];
    m->Load("no-such-file.vy1");
    EXPECT_EQ(m->mSeed, 0u);
    EXPECT_EQ(m->mComment, "");
    EXPECT_EQ(m->mYear, year);
    EXPECT_EQ(m->mState, state);
    EXPECT_EQ(m->mData[0], data0);
    for (const Gene& g : m->mGene) EXPECT_EQ(g.alive, 0);
}

TEST_F(LayoutFileTest, TruncatedAndGarbledFilesLoadWithoutHarm) {
    m->Save("run.vy1");
    const std::string text = ReadFile("run.vy1");
    // Cut inside the section of layout 100: earlier layouts load, later are
    // cleared; a missing section does not stop the following ones.
    const size_t cut = text.find("<GENE00000064>");
    ASSERT_NE(cut, std::string::npos);
    std::string truncated = text.substr(0, cut + 40);
    WriteFile("cut.vy1", truncated);
    auto n = NewDriver();
    n->Init(1);
    n->Load("cut.vy1");
    for (unsigned j = 0; j < 100; ++j) ExpectSameGene(n->mGene[j], m->mGene[j], std::to_string(j));
    for (unsigned j = 100; j < GENE_MAX; ++j) EXPECT_EQ(n->mGene[j].alive, 0) << j;

    std::string gap =
        std::regex_replace(text, std::regex("<GENE00000005>[^<]*</GENE00000005>\r\n"), "");
    WriteFile("gap.vy1", gap);
    n->Load("gap.vy1");
    EXPECT_EQ(n->mGene[5].alive, 0);
    ExpectSameGene(n->mGene[6], m->mGene[6], "after the gap");
    ExpectSameGene(n->mGene[255], m->mGene[255], "last");

    std::string noise;
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919 + 13) & 0xFF);
    WriteFile("noise.vy1", "<MAIN>\r\nRAND = " + noise +
                               "\r\nRANK = 99999999999999999999 5\r\n</MAIN>\r\n" + noise);
    n->Load("noise.vy1");
    for (const Gene& g : n->mGene) EXPECT_EQ(g.alive, 0);
    rng.Next();  // the restored generator state is usable
}

TEST_F(LayoutFileTest, GeneSectionsAreFoundAsTheSectionSearchFindsThem) {
    m->Save("run.vy1");
    std::string text = ReadFile("run.vy1");
    const auto block = [&](const std::string& name) {
        const size_t from = text.find("<" + name + ">\r\n");
        const std::string close = "</" + name + ">\r\n";
        return text.substr(from, text.find(close, from) + close.size() - from);
    };
    // Tags in lower and mixed case; layout 20 moved behind 21, so that 21 is
    // searched for after it; a second, later layout 30; a closing tag of 51
    // before 50; a tag of no layout of the population; the last one unclosed.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("<GENE0000000A>", "<gene0000000a>");
    replace("</GENE0000000A>", "</Gene0000000A>");
    const std::string twenty = block("GENE00000014");
    replace(twenty, "");
    replace("</GENE00000015>\r\n", "</GENE00000015>\r\n" + twenty);
    std::string second = block("GENE00000028");
    second = std::regex_replace(second, std::regex("GENE00000028"), "GENE0000001E");
    replace("</GENE0000001F>\r\n", "</GENE0000001F>\r\n" + second);
    replace("<GENE00000032>", "</GENE00000033>\r\n<GENE00000100>\r\n<GENE00000032>");
    replace("</GENE000000FF>", "");
    WriteFile("mangled.vy1", text);

    auto n = NewDriver();
    n->Init(1);
    n->Load("mangled.vy1");
    strs lines;
    ASSERT_EQ(lines.load("mangled.vy1"), 0);
    StripComments(lines);
    int from = 0;
    for (unsigned j = 0; j < GENE_MAX; ++j) {
        strs section;
        int start = from, end = -1;
        GetSection(section, lines, GeneSectionName(j), &start, &end);
        if (end >= 0) from = end;
        Gene expected;
        expected.Parse(section);
        expected.Score(NO_CUTOFF);
        ExpectSameGene(n->mGene[j], expected, std::to_string(j));
    }
    ExpectSameGene(n->mGene[10], m->mGene[10], "lower case");
    ExpectSameGene(n->mGene[20], m->mGene[20], "moved");
    EXPECT_EQ(n->mGene[21].alive, 0);
    ExpectSameGene(n->mGene[22], m->mGene[22], "after the moved one");
    ExpectSameGene(n->mGene[30], m->mGene[30], "the first of two");
    ExpectSameGene(n->mGene[50], m->mGene[50], "behind a stray closing tag");
    ExpectSameGene(n->mGene[255], m->mGene[255], "unclosed");
}

TEST(LayoutFileNames, EndFileNameHasAtLeastSixDigits) {
    EXPECT_EQ(CMain::EndFileName(4321), "zEnd004321.vy1");
    EXPECT_EQ(CMain::EndFileName(1234567), "zEnd1234567.vy1");
    EXPECT_EQ(CMain::EndFileName(0), "zEnd000000.vy1");
}

TEST_F(LayoutFileTest, SnapshotThatCannotBeWrittenIsReportedAndSaveThrows) {
    std::filesystem::create_directory("blocked");
    WriteFile("blocked/tmp", "a file where the folder should be");
    m->SetSnapshotFolder("blocked/tmp");
    memo.Clear();
    EXPECT_NO_THROW(m->SaveLog());
    EXPECT_NE(
        memo.Text().find(std::string("blocked/tmp/").append(SnapshotFileName(m->mSeed, 0, 2))),
        std::string::npos)
        << memo.Text();
    EXPECT_THROW(m->Save("blocked/tmp/x.vy1"), EFCreateError);
    EXPECT_EQ(ReadFile("blocked/tmp"), "a file where the folder should be");
}

}  // namespace

// A saved run keeps a digest of the key times it was priced with: a load with
// other times (a drill since) says so, the same times and a file saved before
// runs kept the digest do not. The new times then price every string, those
// of one to three keys (the stroke table) too.
TEST_F(LayoutFileTest, ALoadTellsWhenTheKeyTimesChangedSinceTheSave) {
    m->Save("run.vy1");
    EXPECT_FALSE(KeyTimesChangedSince(ReadRunFile("run.vy1")));
    EXPECT_EQ(StrokeTimeCached("ao"), StrokeTime("ao"));

    // Every pair twice as slow.
    std::string slower;
    std::istringstream in(ReadFile("keytime.log"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string pair;
        unsigned long long count = 0, total = 0;
        fields >> pair >> count >> total;
        slower += pair + " " + std::to_string(count) + " " + std::to_string(2 * total) + "\r\n";
    }
    WriteFile("keytime.log", slower);
    m->Init(12);
    EXPECT_TRUE(KeyTimesChangedSince(ReadRunFile("run.vy1")));
    EXPECT_EQ(StrokeTimeCached("ao"), StrokeTime("ao"));

    std::string old = ReadFile("run.vy1");
    old = std::regex_replace(old, std::regex("KEYTIMES = [0-9a-f]+\r\n"), "");
    WriteFile("old.vy1", old);
    EXPECT_TRUE(ReadRunFile("old.vy1").keyTimes.empty());
    EXPECT_FALSE(KeyTimesChangedSince(ReadRunFile("old.vy1")));
    m->Save("again.vy1");
    EXPECT_FALSE(KeyTimesChangedSince(ReadRunFile("again.vy1")));
}
