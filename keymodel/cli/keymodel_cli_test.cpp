/*
 * Runs RunKeymodel in process, with captured streams and in scratch folders. The tests check show
 * on a fully measured demo log, fill's output byte for byte and that filling again changes
 * nothing, and which key-time file is chosen through Evolay.ini. They also check that wrong
 * commands and files are refused with their reasons, and next's plan format and that a seed
 * repeats a plan.
 */
#include "keymodel/cli/keymodel_cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::TStreamCapture;
using testsupport::TWorkingDir;

struct TRun {
    int code;
    std::string out, err;
};

// Puts a program name in front of the arguments, because RunKeymodel reads the subcommand at
// argv[1].
TRun Keymodel(std::vector<const char*> args) {
    args.insert(args.begin(), "keymodel");
    TStreamCapture out, err;
    const int code =
        RunKeymodel(static_cast<int>(args.size()), args.data(), out.File(), err.File());
    return {code, out.Text(), err.Text()};
}

// A few measured pairs, one never measured, one line of another key.
const char* const SAVE_LOG = "ao 3 540\r\nae 0 0\r\nhh 2 300\r\nAa 1 250\r\n";

TEST(KeymodelCli, ShowPrintsMeasuredPairsEffectsAndTheCrossValidation) {
    const TScratchDir dir;
    const std::string demo = ReadFile(testsupport::SourcePath("demo/save.log"));
    const std::string path = dir.Write("save.log", demo);
    const TRun r = Keymodel({"show", path.c_str()});
    ASSERT_EQ(r.code, 0) << r.err;
    // 1089 of 1089 means the demo log measures every ordered pair of the 33 keys.
    EXPECT_NE(r.out.find("measured: 1089 of 1089 pairs"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cross-validated error on held-out measured pairs (5 folds, 1089"),
              std::string::npos);
    EXPECT_NE(r.out.find("same finger"), std::string::npos);
    EXPECT_NE(r.out.find("finger pairs"), std::string::npos);
}

TEST(KeymodelCli, FillKeepsMeasuredLinesAndMarksTheEstimates) {
    const TScratchDir dir;
    const std::string in = dir.Write("save.log", SAVE_LOG);
    const std::string outPath = dir / "full.log";
    const TRun r = Keymodel({"fill", in.c_str(), "-o", outPath.c_str()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string full = ReadFile(outPath);
    // Measured lines byte for byte, the unmeasured "ae 0 0" now an estimate.
    for (const char* line : {"ao 3 540\r\n", "hh 2 300\r\n", "Aa 1 250\r\n"})
        EXPECT_NE(full.find(line), std::string::npos) << line;
    EXPECT_EQ(full.find("ae 0 0"), std::string::npos);
    EXPECT_NE(full.find("\r\nae 1 "), std::string::npos);
    size_t lines = 0, estimates = 0;
    for (size_t p = 0; (p = full.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    // ++p moves past the match so that the same match is not found again.
    for (size_t p = 0; (p = full.find(" estimate\r\n", p)) != std::string::npos; ++p) ++estimates;
    // There are 1089 pair lines plus the kept "Aa" line, whose first key is not one of the 33. Of
    // the pair lines, only ao and hh are measured, so the remaining 1087, including ae, are
    // estimates.
    EXPECT_EQ(lines, 33u * 33u + 1);
    EXPECT_EQ(estimates, 33u * 33u - 2);

    // Filling the filled file again changes nothing: estimates are no samples.
    const std::string again = dir / "again.log";
    // The estimates are read back as unmeasured, so the second fit is the same as the first and so
    // is its output.
    ASSERT_EQ(Keymodel({"fill", outPath.c_str(), "-o", again.c_str()}).code, 0);
    EXPECT_EQ(ReadFile(again), full);
}

TEST(KeymodelCli, TheKeyTimeFileIsTheOneEvolayIniNamesElseSaveLog) {
    const TScratchDir dir;
    // Changes the working folder to the scratch folder, so that the default names save.log and
    // Evolay.ini are looked up there.
    const TWorkingDir here(dir.Path());
    dir.Write("save.log", SAVE_LOG);
    TRun r = Keymodel({"show"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("key-time file: save.log\n"), std::string::npos);
    // Two pairs: ao and hh. The line "ae 0 0" has no samples, and Aa is not a pair of the 33 keys.
    EXPECT_NE(r.out.find("measured: 2 of 1089"), std::string::npos) << r.out;
    // Once the ini names mine.log, a missing mine.log is an error; there is no fall back to
    // save.log.
    dir.Write("Evolay.ini", "[Evolay]\r\nTapclock=mine.log\r\n");
    r = Keymodel({"show"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(": cannot open mine.log"), std::string::npos) << r.err;
}

TEST(KeymodelCli, WrongCommandLinesAndFilesAreRefusedWithAReason) {
    const TScratchDir dir;
    const std::string good = dir.Write("save.log", SAVE_LOG);
    // UTF-8 text is no key-time file.
    const std::string text = dir.Write("text.txt", "かな漢字\nもう一行\n");
    const std::string missing = dir / "missing.log";
    const struct {
        std::vector<const char*> args;
        const char* err;
    } cases[] = {
        {{}, "keymodel: which command?"},
        {{"next-thing"}, "keymodel: unknown command next-thing"},
        {{"show", missing.c_str()}, ": cannot open "},
        {{"show", text.c_str()}, "holds no key-time line"},
        {{"show", good.c_str(), good.c_str()}, "at most one key-time file"},
        {{"fill", good.c_str()}, "fill needs -o OUTFILE"},
        {{"fill", good.c_str(), "-o"}, "-o needs the file to write"},
        {{"fill", good.c_str(), "-o", good.c_str()}, "names the key-time file itself"},
        {{"fill", good.c_str(), "-o", "/nonexistent-dir/x.log"}, "keymodel: "},
    };
    for (const auto& c : cases) {
        const TRun r = Keymodel(c.args);
        EXPECT_EQ(r.code, 1) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // None of the refused commands touched the input file.
    EXPECT_EQ(ReadFile(good), SAVE_LOG);
}

// `next` plans in the workspace of the working folder: a missing key-time
// file is an empty table, the same seed gives the same plan, and a folder
// that is no workspace or a wrong count is refused with a reason.
TEST(KeymodelCli, NextPrintsTheDrillsOfTheWorkspaceInTheWorkingFolder) {
    const TScratchDir dir;
    const TWorkingDir here(dir.Path());
    // Without Evolay.ini the working folder is no workspace, and the refusal names the ini.
    TRun r = Keymodel({"next", "4"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Evolay.ini"), std::string::npos) << r.err;

    dir.Write("Evolay.ini", "[Evolay]\r\nTapclock=save.log\r\nsample00=one.txt 100 1\r\n");
    dir.Write("one.txt", "\xB1\xB2\t1000\r\n\xB3\xB4\t500\r\n");
    r = Keymodel({"next", "4", "--seed", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("no key-time file save.log yet"), std::string::npos) << r.err;
    // The 33 key characters. Each planned drill is printed as two of them and a line end, three
    // bytes per line.
    const std::string keys = "',.pyfgcrl/aoeuidhtns-;qjkxbmwvz\\";
    size_t lines = 0;
    for (size_t p = 0; p < r.out.size(); p += 3, ++lines) {
        ASSERT_LE(p + 3, r.out.size()) << r.out;
        EXPECT_NE(keys.find(r.out[p]), std::string::npos) << r.out;
        EXPECT_NE(keys.find(r.out[p + 1]), std::string::npos) << r.out;
        EXPECT_EQ(r.out[p + 2], '\n') << r.out;
    }
    EXPECT_EQ(lines, 4u);
    // The option may come before the count; the same seed gives the same plan.
    EXPECT_EQ(Keymodel({"next", "--seed", "3", "4"}).out, r.out);

    // A missing count, a count that is not a number and a --seed without a value each get the
    // usage line of next.
    for (const std::vector<const char*>& args :
         std::vector<std::vector<const char*>>{{"next"}, {"next", "x"}, {"next", "4", "--seed"}}) {
        const TRun bad = Keymodel(args);
        EXPECT_EQ(bad.code, 1);
        EXPECT_NE(bad.err.find("Usage: keymodel next N"), std::string::npos) << bad.err;
    }
}

}  // namespace
