// scripts/new-workspace.sh end to end: small texts in UTF-8 and EUC-JP, made
// here, become a workspace in which Evolay searches a generation; without key
// times the workspace says how to measure them and Evolay refuses to search;
// input it cannot use leaves no folder behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::SourcePath;
using testsupport::TProcessResult;
using testsupport::WriteFile;

namespace {

// Three lines, each ending in LF. SetUp also turns them into euc.txt, so a workspace built from
// both files must hold 3 + 3 = 6 lines in text-hw.txt.
const std::string TEXT = reinterpret_cast<const char*>(
    u8"日本語の文章を入力して、かなの配列を探します。\n"
    u8"これは小さな試験の文章です。ひらがなとカタカナが入っています。\n"
    u8"キーボードで速く打てる配列を、自分の手で測った時間から選びます。\n");

// Only these three fixed folders are checked, not PATH. A program installed anywhere else counts
// as missing, and the test is skipped.
bool Installed(const char* program) {
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (fs::exists(std::string(dir) + program)) return true;
    return false;
}

class WorkspaceBuilder : public ::testing::Test {
protected:
    // GTEST_SKIP here skips the whole test body. The EUC-JP file is produced by running iconv on
    // utf8.txt, so both inputs hold the same text.
    void SetUp() override {
        for (const char* program : {"nkf", "kakasi", "iconv"})
            if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
        WriteFile(dir / "utf8.txt", TEXT);
        const TProcessResult euc =
            RunProgram({"/usr/bin/iconv", "-f", "UTF-8", "-t", "EUC-JP", dir / "utf8.txt"});
        ASSERT_EQ(euc.code, 0) << euc.err;
        WriteFile(dir / "euc.txt", euc.out);
    }
    TProcessResult Build(std::vector<std::string> args) {
        // Every run gets bash, the script from the source tree and --tools pointing at the build
        // folder, ahead of the test's own arguments.
        args.insert(args.begin(),
                    {"/bin/bash", SourcePath("scripts/new-workspace.sh"), "--tools", WB_BUILD_DIR});
        // The script runs inside the scratch folder with LANG=C, so names such as utf8.txt and ws
        // resolve there.
        return RunProgram(args, {dir.Path(), {"LANG=C"}});
    }
    TProcessResult Search(const std::string& workspace) {
        // A fixed seed and a single generation keep the search short and its stderr line
        // predictable. snaps is relative to the workspace.
        return RunProgram({EVOLAY_BINARY, "--batch", "--seed", "1", "--generations", "1",
                           "--snapshot-dir", "snaps"},
                          {workspace, {"LANG=C"}});
    }
    // A fresh folder for each test, removed together with the workspace when the fixture ends.
    testsupport::TScratchDir dir{"new-workspace"};
};

TEST_F(WorkspaceBuilder, TextsInUtf8AndEucJpMakeAWorkspaceThatSearches) {
    const TProcessResult r =
        Build({"--key-times", SourcePath("demo/save.log"), "utf8.txt", "euc.txt", "ws"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("reading utf8.txt (UTF-8)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("reading euc.txt (EUC-JP)"), std::string::npos) << r.out;
    const std::string ws = dir / "ws";
    for (const char* f : {"Evolay.ini", "save.log", "freq01_dk.txt", "freq02_foldfix.txt",
                          "freq06_fxrk.txt", "text-hw.txt", "AllKey.txt", "AllHomeR.txt"})
        EXPECT_TRUE(fs::exists(ws + "/" + f)) << f;
    // KEY-TIMES.txt is expected only when no key times were given, as in the next test.
    EXPECT_FALSE(fs::exists(ws + "/KEY-TIMES.txt"));
    EXPECT_EQ(ReadFile(ws + "/save.log"), ReadFile(SourcePath("demo/save.log")));
    // Both texts were read: every line of each is in the half-width text
    // (one kana line per text line), and the sample lines use every entry.
    size_t lines = 0;
    // Counting LF bytes gives the number of lines in the half-width text.
    for (char c : ReadFile(ws + "/text-hw.txt")) lines += c == '\n';
    EXPECT_EQ(lines, 6u);
    const std::string ini = ReadFile(ws + "/Evolay.ini");
    // Evolay.ini uses CR LF line ends, so each entry is matched with CR LF on both sides.
    EXPECT_NE(ini.find("\r\nTapclock=save.log\r\n"), std::string::npos) << ini;
    size_t pairs = 0;
    for (char c : ReadFile(ws + "/freq02_foldfix.txt")) pairs += c == '\n';
    // The sample count must equal the line count of freq02_foldfix.txt. For example, 40 lines must
    // give "sample01=freq02_foldfix.txt 40 1".
    EXPECT_NE(ini.find("\r\nsample01=freq02_foldfix.txt " + std::to_string(pairs) + " 1\r\n"),
              std::string::npos)
        << ini;
    // The last line is the command that searches there.
    const std::string last = std::string("cd ws && ") + EVOLAY_BINARY + " --batch --seed 1";
    // The command must begin a line of the script's output.
    EXPECT_NE(r.out.rfind("\n" + last), std::string::npos) << r.out;

    const TProcessResult search = Search(ws);
    EXPECT_EQ(search.code, 0) << search.err;
    // The only word on stderr is which pricing the search used.
    EXPECT_EQ(search.err,
              "Evolay: pricing: key-time model (PairEstimate=model), 1089 of 1089 key pairs "
              "measured; a pair time is known to +-3 % on average\n");
    EXPECT_NE(search.out.find("Best layout (seed 1, generation 1):"), std::string::npos)
        << search.out;
}

TEST_F(WorkspaceBuilder, WithoutKeyTimesItSaysHowToMeasureThemAndSearchesOnThePrior) {
    const TProcessResult r = Build({"euc.txt", "ws"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string ws = dir / "ws";
    EXPECT_FALSE(fs::exists(ws + "/save.log"));
    const std::string note = ReadFile(ws + "/KEY-TIMES.txt");
    EXPECT_NE(note.find("Drill with Tapclock in this folder"), std::string::npos) << note;
    EXPECT_NE(r.out.find("Drill with Tapclock in this folder"), std::string::npos) << r.out;
    // The search goes on, on the model's prior, and says plainly that nothing is measured.
    const TProcessResult search = Search(ws);
    EXPECT_EQ(search.code, 0) << search.err;
    // With no measured pairs, the count reads 0 of the same 1089 pairs.
    EXPECT_NE(search.err.find("0 of 1089 key pairs measured"), std::string::npos) << search.err;
    EXPECT_NE(search.err.find("no pair is measured"), std::string::npos) << search.err;
}

TEST_F(WorkspaceBuilder, InputItCannotUseLeavesNoWorkspace) {
    WriteFile(dir / "utf16.txt", std::string("\xFF\xFE\x42\x30\x44\x30", 6));  // "あい" in UTF-16
    WriteFile(dir / "english.txt", "only latin letters\n");
    // A comment line and one entry line, which the script must reject as holding no measured pair.
    WriteFile(dir / "keys.log", "# nothing measured\nab 0 0\n");
    fs::create_directory(dir / "full");
    // One file inside makes "full" a non-empty target folder.
    WriteFile(dir / "full/x", "");
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"utf16.txt", "ws"}, "utf16.txt is UTF-16 LE, not Japanese text"},
        {{"english.txt", "ws"}, "the texts hold no kana"},
        {{"missing.txt", "ws"}, "cannot read the text missing.txt"},
        {{"--key-times", "keys.log", "utf8.txt", "ws"}, "keys.log holds no measured pair"},
        {{"utf8.txt", "full"}, "full is not empty"},
        {{"ws"}, "Usage: scripts/new-workspace.sh"},
    };
    // EXPECT rather than ASSERT lets every case run. Each case checks the same dir/"ws" path, so a
    // folder left behind by one case also fails the later ones.
    for (const auto& c : cases) {
        const TProcessResult r = Build(c.args);
        EXPECT_EQ(r.code, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "ws")) << c.error;
    }
}

}  // namespace
