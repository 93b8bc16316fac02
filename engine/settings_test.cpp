/*
 * Tests ReadIni and LoadSettings through ini, key-time and sample files written into one scratch
 * folder. The tests share the global iniData, textSample, pairTime and settings sink. Each test
 * sets up or resets the state it checks before it reads. The LoadSettings tests check the loaded
 * tables, the captured report, and the problems, which must be both returned and sent to the sink.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/text_sample.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"
#include "layout/test_layout.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

// This test program's scratch folder.
const testsupport::TScratchDir& Dir() {
    // Created on first use and shared by every test here; a later write of the same name
    // overwrites the file.
    static const testsupport::TScratchDir dir("settings_test");
    return dir;
}

// Writes a file into the scratch folder; its path.
std::string WriteFile(const std::string& name, const std::string& text) {
    return Dir().Write(name, text);
}

// Plants a name in slot 5 so a test can see that ReadIni leaves slots past sampleCount alone;
// returns a copy.
TIniData Read(const std::string& ini) {
    iniData = TIniData();
    iniData.sample[5].file = "stale";
    ReadIni(WriteFile("settings.ini", ini));
    return iniData;
}

TEST(ReadIni, MissingFileGivesTheDefaults) {
    // Non-default values go in first, so the expectations prove ReadIni overwrites them.
    iniData.StopYear = 5;
    iniData.fingerSum = 77;
    iniData.fingerPenaltyDenominator = 9;
    ReadIni(Dir() / "no-such.ini");
    EXPECT_EQ(iniData.tapclockFile, "");
    EXPECT_EQ(iniData.StopYear, 999u);
    EXPECT_EQ(iniData.sampleCount, 0u);
    for (int32_t f : iniData.finger) EXPECT_EQ(f, 0);
    EXPECT_EQ(iniData.fingerSum, 0);
    EXPECT_EQ(iniData.finger4Penalty, 0);
    EXPECT_EQ(iniData.fingerPenaltyDenominator, 1);
    EXPECT_EQ(iniData.fingerPenaltyExponent, 1);
}

TEST(ReadIni, ReadsEveryKeyCaseInsensitively) {
    // Lower-case section, mixed-case keys, blanks around '=' and CRLF ends; the StopYear of
    // [Other] must not leak in.
    const TIniData d = Read(
        "[evolay]\r\n"
        "TAPCLOCK=save.log\r\n"
        "stopyear = 12\r\n"
        "finger4Penalty=3\r\n"
        "FingerPenaltyDenominator=1000\r\n"
        "fingerPenaltyExponent=2\r\n"
        "[Other]\r\nStopYear=1\r\n");
    EXPECT_EQ(d.tapclockFile, "save.log");
    EXPECT_EQ(d.StopYear, 12u);
    EXPECT_EQ(d.finger4Penalty, 3);
    EXPECT_EQ(d.fingerPenaltyDenominator, 1000);
    EXPECT_EQ(d.fingerPenaltyExponent, 2);
}

TEST(ReadIni, SamplesInKeyOrderWithPrefixNumbersAndAtMostTen) {
    {
        // Keys are taken in number order, so sample03 precedes sample07. sample04 has only two
        // pieces and sample05 none, so both are skipped. A fourth piece is ignored, and 0x10 reads
        // as 16.
        const TIniData d = Read(
            "[Evolay]\nsample07=b.txt 0x10 1\nsample03=  a.txt   100  2.5  extra\n"
            "sample04=c.txt 100\nsample05=\n");
        ASSERT_EQ(d.sampleCount, 2u);
        EXPECT_EQ(d.sample[0].file, "a.txt");
        EXPECT_EQ(d.sample[0].maxLines, 100u);
        EXPECT_FLOAT_EQ(d.sample[0].weight, 2.5f);
        EXPECT_EQ(d.sample[1].file, "b.txt");
        EXPECT_EQ(d.sample[1].maxLines, 16u);
        EXPECT_FLOAT_EQ(d.sample[1].weight, 1.0f);
        EXPECT_EQ(d.sample[5].file, "stale");  // slots beyond sampleCount are not touched
    }
    {
        std::string ini = "[Evolay]\n";
        // Keys sample10, sample30 up to sample210, then sample254. Reading stops at SAMPLE_MAX
        // entries, so f10 and last are dropped.
        for (int i = 0; i < 11; ++i)
            ini += "sample" + std::to_string(10 + i * 20) + "=f" + std::to_string(i) + " 1 1\n";
        ini += "sample254=last 1 1\n";
        const TIniData d = Read(ini);
        ASSERT_EQ(d.sampleCount, 10u);
        EXPECT_EQ(d.sample[9].file, "f9");
    }
    {
        // sample254, the last key looked at, still counts. 010 reads as 8 and 1e1 as 10. junk
        // gives 0 lines, an out-of-range count saturates, and a negative weight is kept.
        const TIniData d = Read(
            "[Evolay]\nsample254=last 010 1e1\nsample00=x junk nan\nsample01=y 99999999999 -2\n");
        ASSERT_EQ(d.sampleCount, 3u);
        EXPECT_EQ(d.sample[0].maxLines, 0u);
        EXPECT_TRUE(d.sample[0].weight !=
                    d.sample[0].weight);  // NaN, handled when counts are weighted
        EXPECT_EQ(d.sample[1].maxLines, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(d.sample[1].weight, -2.0f);
        EXPECT_EQ(d.sample[2].file, "last");
        EXPECT_EQ(d.sample[2].maxLines, 8u);
        EXPECT_FLOAT_EQ(d.sample[2].weight, 10.0f);
    }
}

// In case one the total is 12, so 3*1024/12 = 256 and 1*1024/12 truncates to 85, a sum of 1022.
// Four values of 2000000000 total 8000000000, past 32 bits, and in 64 bits each gives 256. abc and
// an out-of-range number read as 0.
TEST(ReadIni, FingerTargetsAreNormalisedTo1024) {
    struct Case {
        const char* name;
        const char* keys;
        int32_t finger[8];
        int32_t sum;
    } cases[] = {
        {"index fingers 3, others 1",
         "fingerL1=3\nfingerR1=3\nfingerL2=1\nfingerR2=1\nfingerL3=1\nfingerR3=1\nfingerL4="
         "1\nfingerR4=1\n",
         {256, 256, 85, 85, 85, 85, 85, 85},
         1022},
        {"one finger", "fingerR4=5\n", {0, 0, 0, 0, 0, 0, 0, 1024}, 1024},
        {"all zero", "fingerL1=0\n", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"negative counts as 0", "fingerL1=-4\nfingerR1=1\n", {0, 1024, 0, 0, 0, 0, 0, 0}, 1024},
        {"only negative", "fingerL1=-4\n", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"large values keep their proportions",
         "fingerL1=2000000000\nfingerR1=2000000000\nfingerL2=2000000000\nfingerR2=2000000000\n",
         {256, 256, 256, 256, 0, 0, 0, 0},
         1024},
        {"not numbers give 0",
         "fingerL1=abc\nfingerR1=2\nfingerL2=99999999999\n",
         {0, 1024, 0, 0, 0, 0, 0, 0},
         1024},
    };
    for (const Case& c : cases) {
        const TIniData d = Read(std::string("[Evolay]\n") + c.keys);
        for (int f = 0; f < 8; ++f)
            EXPECT_EQ(d.finger[f], c.finger[f]) << c.name << " finger " << f;
        EXPECT_EQ(d.fingerSum, c.sum) << c.name;
    }
}

TEST(ReadIni, NonsenseIntegersFallBackToTheirDefaults) {
    // Each value fails to read as an int and takes the default passed to ReadInteger.
    const TIniData d = Read(
        "[Evolay]\nStopYear=soon\nfinger4Penalty=\nfingerPenaltyDenominator=1e3\n"
        "fingerPenaltyExponent=99999999999999\n");
    EXPECT_EQ(d.StopYear, 999u);
    EXPECT_EQ(d.finger4Penalty, 0);
    EXPECT_EQ(d.fingerPenaltyDenominator, 1);
    EXPECT_EQ(d.fingerPenaltyExponent, 1);
}

TEST(LoadSettings, LoadsPairTimesAndSamples) {
    const std::string dir = Dir().Path() + "/";
    WriteFile("keys.log", "ao 2 300\r\n");
    WriteFile("one.txt", "\xB1 10\n\xB2 20\n");
    WriteFile("two.txt", "\xB3 15\n");
    const std::string ini =
        WriteFile("load.ini", "[Evolay]\nTapclock=" + dir + "keys.log\nsample00=" + dir +
                                  "one.txt 1 1\nsample01=" + dir + "two.txt 9 2\n");
    testsupport::TMemoCapture memo;
    textSample.Clear();
    // one.txt is cut to its first line, and two.txt's count of 15 is doubled by weight 2; the
    // entries below come larger count first.
    LoadSettings(ini);
    EXPECT_EQ(pairTime[PairKey('a', 'o')], 150u);
    ASSERT_EQ(textSample.size(), 2u);
    EXPECT_EQ(textSample[0], CTextSample::Entry("\xB3", 30));
    EXPECT_EQ(textSample[1], CTextSample::Entry("\xB1", 10));

    // A later load replaces the samples.
    WriteFile("load.ini", "[Evolay]\nsample00=" + dir + "two.txt 9 1\n");
    // The new ini names no key-time file and weight 1, and the old entries are gone.
    LoadSettings(ini);
    ASSERT_EQ(textSample.size(), 1u);
    EXPECT_EQ(textSample[0], CTextSample::Entry("\xB3", 15));

    // Only the first load of the process writes the sample report.
    const std::string text = memo.RawText();
    EXPECT_NE(text.find("TextSample 2 entry"), std::string::npos);
    EXPECT_EQ(text.find("TextSample 1 entry"), std::string::npos);
}

TEST(LoadSettings, NamesEveryInputItCannotUseAndSaysWhenNothingIsLeftToOptimise) {
    const std::string dir = Dir().Path() + "/";
    const std::string keys = WriteFile("ok-keys.log", "ao 2 300\r\n");
    const std::string junk = WriteFile("junk-keys.log", "# no pair here\r\nao two 300\r\n");
    const std::string sample = WriteFile("ok-sample.txt", "\xB1 10\n");
    const std::string gone = dir + "gone.txt";
    // ア 10 in UTF-8 and あい 10 in EUC-JP: read as Shift-JIS they would be kana noise.
    const std::string utf8 = WriteFile("utf8.txt", "\xEF\xBD\xB1 10\n\xE3\x81\x82 5\n");
    const std::string eucjp = WriteFile("eucjp.txt", "\xA4\xA2\xA4\xA4 10\n\xA4\xA6 3\n");
    const std::string enoent = ": No such file or directory";
    struct Case {
        std::string ini;  // text of the ini file; "-" for none
        std::vector<std::string> problems;
        size_t entries;
    };
    const std::string ini = dir + "problems.ini";
    const std::string okSample = "sample01=" + sample + " 9 1\n";
    // A missing ini gives no "names no key-time file" line, since its own problem has said why.
    // The directory case names the folder itself as the key-time file.
    const Case cases[] = {
        {"[Evolay]\nTapclock=" + keys + "\n" + okSample, {}, 1},
        {"-",
         {"cannot open " + ini + enoent + " (every setting takes its default)",
          NO_EVALUATION_ENTRY},
         0},
        {"[Evolay]\n" + okSample, {ini + " names no key-time file (key Tapclock)"}, 1},
        {"[Evolay]\nTapclock=" + dir + "gone.log\n" + okSample,
         {"cannot open " + dir + "gone.log" + enoent + " (the key-time file named in " + ini + ")"},
         1},
        {"[Evolay]\nTapclock=" + dir + "\n" + okSample,
         {"cannot open " + dir + ": Is a directory (the key-time file named in " + ini + ")"},
         1},
        {"[Evolay]\nTapclock=" + junk + "\n" + okSample,
         {"the key-time file " + junk + " holds no valid line"},
         1},
        {"[Evolay]\nTapclock=" + keys + "\nsample00=" + gone + " 9 1\n" + okSample +
             "sample02=" + gone + " 9 2\n",
         {"cannot open " + gone + enoent + " (a sample file named in " + ini + ")",
          "cannot open " + gone + enoent + " (a sample file named in " + ini + ")"},
         1},
        {"[Evolay]\nTapclock=" + keys + "\nsample00=" + gone + " 9 1\n",
         {"cannot open " + gone + enoent + " (a sample file named in " + ini + ")",
          NO_EVALUATION_ENTRY},
         0},
        // A sample file in another encoding is refused with the command that converts it.
        {"[Evolay]\nTapclock=" + keys + "\nsample00=" + utf8 + " 9 1\n" + okSample,
         {utf8 +
          " is UTF-8 text, not Shift-JIS (CP932); convert it first:\n  iconv -c -f UTF-8 "
          "-t CP932 " +
          utf8 + " > " + dir + "utf8-sjis.txt"},
         1},
        {"[Evolay]\nTapclock=" + keys + "\nsample00=" + eucjp + " 9 1\n",
         {eucjp +
              " is EUC-JP text, not Shift-JIS (CP932); convert it first:\n  iconv -c -f "
              "EUC-JP -t CP932 " +
              eucjp + " > " + dir + "eucjp-sjis.txt",
          NO_EVALUATION_ENTRY},
         0},
    };
    std::vector<str> sunk;
    const TSettingsSink old = SetSettingsSink([&sunk](const str& p) { sunk.push_back(p); });
    testsupport::TMemoCapture memo;  // the first load's sample report
    for (const Case& c : cases) {
        // Removed first, so the "-" case finds no ini rather than the previous case's.
        std::remove(ini.c_str());
        if (c.ini != "-") WriteFile("problems.ini", c.ini);
        sunk.clear();
        const std::vector<str> problems = LoadSettings(ini);
        EXPECT_EQ(std::vector<std::string>(problems.begin(), problems.end()), c.problems) << c.ini;
        EXPECT_EQ(sunk, problems) << c.ini;
        EXPECT_EQ(textSample.size(), c.entries) << c.ini;
        // Only the cases naming the good key-time file load key times.
        const bool keyTimes = c.ini.find("Tapclock=" + keys) != std::string::npos;
        // The junk and missing key-time files yield no line, so only the good file counts 1.
        EXPECT_EQ(KeyTimeLinesLoaded(), keyTimes ? 1u : 0u) << c.ini;
    }
    // Restores the earlier sink for later tests.
    SetSettingsSink(old);
}

}  // namespace
