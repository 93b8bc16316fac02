/*
 * Checks the byte classification of fixed and voiced grams, then runs the whole fold in a scratch
 * folder and compares the written files. The folder holds prepared freq01 to freq03 inputs and
 * leaves freq04 to freq06 absent.
 */
#include "foldfix/foldfix.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::WriteFile;

// ｯ is absent from the fixed set, and "ﾞa" fails on its ASCII byte; the empty gram counts as
// fixed.
TEST(Foldfix, FixedEntriesAreThoseMadeOnlyOfFixedBytes) {
    struct Case {
        const char* gram;
        bool fixed;
    } cases[] = {
        {"ｰ｡", true}, {"ｧｨｩｪｫﾞﾟ｢｣･ｰ､｡", true}, {"", true},   {"ｰｱ", false},
        {"ｱ", false}, {"ﾞa", false},           {"ｯ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAllFixed(c.gram), c.fixed) << c.gram;
}

// ｱ cannot take a mark, ｶ cannot take ﾟ, and a mark in first place or a lone kana is never a pair.
TEST(Foldfix, VoicedPairsAreVoiceableKanaWithTheirMark) {
    struct Case {
        const char* gram;
        bool voiced;
    } cases[] = {
        {"ｶﾞ", true},  {"ｳﾞ", true},  {"ﾎﾞ", true},  {"ﾊﾟ", true}, {"ﾎﾟ", true},
        {"ｱﾞ", false}, {"ｶﾟ", false}, {"ﾞﾞ", false}, {"ｶ", false}, {"ﾞｶ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsVoicedPair(c.gram), c.voiced) << c.gram;
}

class FoldfixRun : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir / "freq01.txt", "ｱ 10\r\nｶ 3\r\nﾞ 4\r\nｰ 8\r\n");
        // ｶﾞ and ﾊﾟ are expected to move to the singles, ｱﾞ and ｶﾟ to stay, and ｰ｡ to be dropped;
        // the "broken" line appears in neither output.
        WriteFile(dir / "freq02.txt", "ｶﾞ 5\r\nﾊﾟ 2\r\nｱﾞ 7\r\nｶﾟ 1\r\nｰ｡ 9\r\nｰｱ 3\r\nbroken\r\n");
        std::string three;
        // The third byte cycles through 60 values, so grams repeat every 60 lines with counts
        // falling from 1000 to 701; ｰｰｰ gets the highest count but is all fixed.
        for (int i = 0; i < 300; ++i) three += strfmt("ｱｲ%c %d\r\n", 0xA1 + i % 60, 1000 - i);
        three += "ｰｰｰ 5000\r\n";
        WriteFile(dir / "freq03.txt", three);
    }
    TScratchDir dir;
};

TEST_F(FoldfixRun, FoldsVoicedPairsIntoTheSingleList) {
    // RunFoldfix expects the folder with a trailing '/'.
    RunFoldfix(FOLDFIX_LIMITS, dir.Path() + "/");
    // Singles keep their fixed entries and counts; ｶﾞ and ﾊﾟ join them.
    EXPECT_EQ(ReadFile(dir / "freq01_dk.txt"),
              "ｱ\t10\r\nｰ\t8\r\nｶﾞ\t5\r\nﾞ\t4\r\nｶ\t3\r\nﾊﾟ\t2\r\n");
    EXPECT_EQ(ReadFile(dir / "freq02_foldfix.txt"), "ｱﾞ\t7\r\nｰｱ\t3\r\nｶﾟ\t1\r\n");
}

TEST_F(FoldfixRun, RankedFilesHoldTheTopOfTheFixedList) {
    RunFoldfix(FOLDFIX_LIMITS, dir.Path() + "/");
    strs fx, rk;
    ASSERT_EQ(fx.load(dir / "freq03_fx.txt"), 0);
    ASSERT_EQ(rk.load(dir / "freq03_fxrk.txt"), 0);
    // All 300 lines survive although grams repeat, so equal grams are not merged.
    ASSERT_EQ(fx.size(), 300u);  // ｰｰｰ dropped
    EXPECT_EQ(fx[0], str("ｱｲ\xA1\t1000"));
    ASSERT_EQ(rk.size(), 256u);
    EXPECT_TRUE(std::equal(rk.begin(), rk.end(), fx.begin()));

    // The 1024 limit exceeds the 300 entries, so the ranked file holds them all.
    RunFoldfix(FOLDFIX2_LIMITS, dir.Path() + "/");
    ASSERT_EQ(rk.load(dir / "freq03_fxrk.txt"), 0);
    EXPECT_EQ(rk.size(), 300u);
}

// freq04 to freq06 were never written; each output is still created, empty.
TEST_F(FoldfixRun, MissingInputsGiveEmptyOutputs) {
    RunFoldfix(FOLDFIX_LIMITS, dir.Path() + "/");
    for (int n = 4; n <= 6; ++n) {
        for (const char* form : {"freq%02d_fx.txt", "freq%02d_fxrk.txt"}) {
            std::string path = dir / strfmt(form, n);
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
            EXPECT_EQ(ReadFile(path), "") << path;
        }
    }
}

// Reading the missing inputs does not throw; the first file creation does, and the message names
// the full path.
TEST(Foldfix, UncreatableOutputRaisesNamingTheFile) {
    TScratchDir dir;
    std::string missing = dir / "absent/";
    try {
        RunFoldfix(FOLDFIX_LIMITS, missing);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find(missing + "freq01_dk.txt"), std::string::npos)
            << e.what();
    }
}

}  // namespace
