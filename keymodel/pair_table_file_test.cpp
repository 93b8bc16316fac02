/*
 * Tests of the pair table through its key-time file: building from a key list, loading, saving,
 * samples and the least-measured batch. The fixture gives each test a scratch directory, a capture
 * of the memo channel and an empty CPairTable, and most tests begin with NewTable on a freshly
 * written key list.
 */
#include "keymodel/pair_table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "corelib/channels.h"
#include "formlib/fcreate_error.h"
#include "formlib/memo.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Path joins a name onto the scratch directory, and Write returns that path so that it can be
// passed straight to NewTable or LoadPairTableFile.
class PairTableTest : public ::testing::Test {
protected:
    std::string Memo() const { return mMemo.RawText(); }

    str Path(const char* name) const { return mDir / name; }
    str Write(const char* name, const std::string& bytes) const {
        testsupport::WriteFile(Path(name), bytes);
        return Path(name);
    }
    std::string Read(const char* name) const { return testsupport::ReadFile(Path(name)); }

    testsupport::TScratchDir mDir;
    testsupport::TMemoCapture mMemo;
    CPairTable mTable;
};

TEST_F(PairTableTest, NewTableSavesEveryPairBySecondKeyThenFirst) {
    EXPECT_EQ(mTable.NewTable(Write("AllKey.txt", "ab\r\nc\r\n"), 1), 0);
    EXPECT_EQ(mTable.KeyList(), "abc");
    // Keys "abc" give 3 × 3 = 9 entries, all at count 0, so none is filled and all 9 sit at the
    // minimum.
    EXPECT_EQ(SavePairTableFile(mTable, Path("save.log")), "filled 0 / 9 (nmin=9)\n");
    // The returned line ends in "\n", while the memo capture reads it back with CR LF.
    EXPECT_EQ(Memo(), "filled 0 / 9 (nmin=9)\r\n");
    EXPECT_EQ(Read("save.log"),
              "aa 0 0\r\nba 0 0\r\nca 0 0\r\nab 0 0\r\nbb 0 0\r\ncb 0 0\r\n"
              "ac 0 0\r\nbc 0 0\r\ncc 0 0\r\n");
}

TEST_F(PairTableTest, ARepeatedKeyGivesOneEntryPerPair) {
    mTable.NewTable(Write("AllKey.txt", "aba\n"), 1);
    EXPECT_EQ(mTable.KeyList(), "aba");
    // The key list keeps the repeat, but only the 2 distinct keys form pairs: 2 × 2 = 4.
    EXPECT_EQ(mTable.Table().size(), 4u);
}

TEST_F(PairTableTest, MissingKeyListGivesAnEmptyTable) {
    EXPECT_EQ(mTable.NewTable(Path("AllKey.txt"), 1), -1);
    EXPECT_EQ(mTable.KeyList(), "");
    EXPECT_EQ(SavePairTableFile(mTable, Path("save.log")), "filled 0 / 0 (nmin=0)\n");
    EXPECT_EQ(Read("save.log"), "");
    // With no entries the minimum count stays at the largest 32-bit unsigned value.
    EXPECT_EQ(mTable.MinCount(), 4294967295u);
    EXPECT_EQ(mTable.LeastMeasuredPairs(), "");
}

TEST_F(PairTableTest, OneSampleLeavesTheOtherEightPairsLeastMeasured) {
    mTable.NewTable(Write("AllKey.txt", "ab\nc\n"), 7);
    // One sample with total 180 gives the average 180 / 1.
    EXPECT_DOUBLE_EQ(mTable.AddSample('b', 'c', 1, 180), 180.0);
    EXPECT_EQ(SavePairTableFile(mTable, Path("save.log")), "filled 1 / 9 (nmin=8)\n");
    EXPECT_NE(Read("save.log").find("bc 1 180\r\n"), std::string::npos);

    const str batch = mTable.LeastMeasuredPairs();
    // Eight pairs remain at count 0, and each takes two bytes: 16.
    ASSERT_EQ(batch.size(), 16u);
    std::vector<std::string> pairs;
    for (size_t i = 0; i < batch.size(); i += 2) pairs.push_back(batch.substr(i, 2));
    std::vector<std::string> sorted = pairs;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"aa", "ab", "ac", "ba", "bb", "ca", "cb", "cc"}));
    // Shuffled, not in table order; the same seed draws the same batch.
    EXPECT_NE(pairs, (std::vector<std::string>{"aa", "ba", "ca", "ab", "bb", "cb", "ac", "cc"}));
    CPairTable again;
    again.NewTable(Path("AllKey.txt"), 7);
    again.AddSample('b', 'c', 1, 180);
    // A second table with the same seed and the same sample must draw the identical batch.
    EXPECT_EQ(again.LeastMeasuredPairs(), batch);
}

TEST_F(PairTableTest, LoadTableKeepsTheFirstLineAndSkipsBadOnes) {
    mTable.NewTable(Write("AllKey.txt", "ab\n"), 1);
    Write("save.log",
          "ab 2 400\r\nab 9 9\r\nba\r\nbb x 1\r\nzz 5000000000 10000000001\r\nbz -1 5\r\n");
    EXPECT_EQ(LoadPairTableFile(mTable, Path("save.log")), 0);
    EXPECT_EQ(mTable.KeyList(), "ab");  // kept
    // Only ab and zz remain.
    EXPECT_EQ(mTable.Table().size(), 2u);
    const TPairRecord ab = mTable.PairRecord('a', 'b');
    EXPECT_EQ(ab.count, 2u);
    EXPECT_EQ(ab.total, 400u);
    // A line without numbers is skipped: the pair is absent.
    EXPECT_EQ(mTable.AddSample('b', 'a', 1, 100), 0.0);
    EXPECT_EQ(mTable.PairRecord('b', 'a').count, 0u);
    EXPECT_EQ(mTable.PairAverage('b', 'a'), 0.0);
    // 64-bit values survive a save and a load.
    EXPECT_DOUBLE_EQ(mTable.PairAverage('z', 'z'), 10000000001.0 / 5000000000.0);
    SavePairTableFile(mTable, Path("copy.log"));
    EXPECT_EQ(Read("copy.log"), "ab 2 400\r\nzz 5000000000 10000000001\r\n");
}

TEST_F(PairTableTest, AddSampleReturnsTheNewAverage) {
    mTable.NewTable(Write("AllKey.txt", "ab\n"), 1);
    mTable.AddSample('a', 'b', 2, 400);
    // 400 + 180 = 580 over 2 + 1 = 3 samples.
    EXPECT_DOUBLE_EQ(mTable.AddSample('a', 'b', 1, 180), 580.0 / 3.0);
    EXPECT_DOUBLE_EQ(mTable.PairAverage('a', 'b'), 580.0 / 3.0);
    EXPECT_EQ(mTable.PairAverage('b', 'a'), 0.0);        // present, never measured
    EXPECT_EQ(mTable.AddSample('a', 'c', 1, 100), 0.0);  // absent: nothing added
    EXPECT_EQ(mTable.Table().size(), 4u);
    // AddPairSample adds an absent pair first, and adds to a present one.
    EXPECT_DOUBLE_EQ(mTable.AddPairSample('a', 'c', 2, 300), 150.0);
    // A count of 1 with total 0 gives 580 / 4 = 145.
    EXPECT_DOUBLE_EQ(mTable.AddPairSample('a', 'b', 1, 0), 580.0 / 4.0);
    EXPECT_EQ(mTable.Table().size(), 5u);
}

TEST_F(PairTableTest, AMissingFileLoadsAsAnEmptyTable) {
    mTable.NewTable(Write("AllKey.txt", "ab\n"), 1);
    EXPECT_EQ(LoadPairTableFile(mTable, Path("none.log")), -1);
    // The four pairs made by NewTable are gone, so a failed load still replaces the table.
    EXPECT_TRUE(mTable.Table().empty());
}

TEST_F(PairTableTest, AFailedSaveRaisesAndKeepsTheOldFile) {
    mTable.NewTable(Write("AllKey.txt", "ab\n"), 1);
    EXPECT_THROW(SavePairTableFile(mTable, Path("no/such/dir/save.log")), EFCreateError);
    EXPECT_EQ(Memo(), "");  // no coverage line after a failed save

    // A target that cannot be replaced: the error names it, nothing is left
    // behind (no temporary file), and the target is untouched.
    fs::create_directory(Path("dir.log"));
    try {
        SavePairTableFile(mTable, Path("dir.log"));
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find("dir.log"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(Path("dir.log")));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(mDir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);  // AllKey.txt and dir.log
}

}  // namespace

namespace {

TEST_F(PairTableTest, AnEstimatedLineLoadsAsAnUnmeasuredPairAndIsSavedAsOne) {
    mTable.NewTable(Write("AllKey.txt", "ab\n"), 1);
    Write("full.log", "ab 2 400\r\nba 1 190 estimate\r\n");
    // The trailing "estimate" marks the ba line, which loads at count 0, so only ab counts as
    // filled.
    EXPECT_EQ(LoadPairTableFile(mTable, Path("full.log")), 0);
    EXPECT_EQ(mTable.PairRecord('b', 'a').count, 0u);
    EXPECT_EQ(mTable.Coverage().filled, 1);
    SavePairTableFile(mTable, Path("save.log"));
    EXPECT_EQ(Read("save.log"), "ba 0 0\r\nab 2 400\r\n");  // by second key
}

}  // namespace
