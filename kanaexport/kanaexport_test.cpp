/*
 * Tests RunKanaexport end to end. Each case writes layout files into a scratch folder, then runs
 * the program through Run with captured streams and no PNG writer. Standard output, error text and
 * written files are compared with what MozcTable, AnthyStyle and MozcConfigWithTable produce
 * directly. Layouts are written with Gene::Write through Body, so they are bare layout sections,
 * and Write ends every line with CRLF.
 */
#include "kanaexport/kanaexport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "kanaexport/mozc_config.h"
#include "kanaexport/tables.h"
#include "kanatype/kana_test_layout.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

class KanaexportTest : public ::testing::Test {
protected:
    // Every file a test uses lives in the scratch folder.
    str Path(const char* name) const { return scratch / name; }
    static void Write(const str& path, const strs& lines) {
        str bytes;
        for (const str& l : lines) bytes += l + "\r\n";
        testsupport::WriteFile(path, bytes);
    }
    // A layout section body of the layout, as Gene::Write writes it.
    static strs Body(const Gene& g) {
        strs lines;
        g.Write(lines);
        return lines;
    }

    // Runs the program; out and err receive what it wrote.
    int Run(std::vector<std::string> args) {
        // argv[0] is added as the program name, and the null end mirrors the argv that main
        // receives.
        args.insert(args.begin(), "kanaexport");
        std::vector<char*> argv;
        // The pointers point into args' strings, which outlive the RunKanaexport call.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        testsupport::TStreamCapture o, e;
        const int code =
            RunKanaexport(static_cast<int>(args.size()), argv.data(), o.File(), e.File(), nullptr);
        // out and err are kept in the fixture so assertions can read them after Run returns.
        out = o.Text();
        err = e.Text();
        return code;
    }

    testsupport::TScratchDir scratch{"kanaexport"};
    str out, err;
};

// The run file holds a different layout in GENE00000000; output equal to MozcTable(layout) shows
// that BEST was chosen.
TEST_F(KanaexportTest, ExportsTheBestSectionOfARunOrABareSection) {
    const Gene layout = ExportTestLayout();
    Gene other = HomeLayout();
    // A run file: MAIN, BEST, then a population member that differs.
    strs run{"<MAIN>", "mSeed = 1", "</MAIN>", "<BEST>"};
    for (const str& l : Body(layout)) run.push_back(l);
    run.push_back("</BEST>");
    run.push_back("<GENE00000000>");
    for (const str& l : Body(other)) run.push_back(l);
    run.push_back("</GENE00000000>");
    Write(Path("run.vy1"), run);
    Write(Path("bare.txt"), Body(layout));

    const str expected = MozcTable(layout);
    ASSERT_EQ(Run({Path("run.vy1")}), 0) << err;
    EXPECT_EQ(out, expected);
    ASSERT_EQ(Run({"--format", "mozc", Path("bare.txt")}), 0) << err;
    EXPECT_EQ(out, expected);
    // With -o the output goes to the file, and standard output stays empty.
    ASSERT_EQ(Run({"--format=anthy", "-o", Path("out.sty"), Path("bare.txt")}), 0) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(ReadFile(Path("out.sty")), AnthyStyle(layout, "kanaexport bare.txt"));
}

// kanaexport --compare A B names A the layout of the option's file, as Evolay --rank --compare A B
// names A the first file: A above B in the picture.
TEST_F(KanaexportTest, CompareNamesTheFirstLayoutAAsEvolayDoes) {
    Write(Path("first.txt"), Body(HomeLayout()));
    Write(Path("second.txt"), Body(ExportTestLayout()));
    ASSERT_EQ(Run({"--format", "svg", "--compare", Path("first.txt"), Path("second.txt")}), 0)
        << err;
    // Both labels must appear, with the --compare file as A, above the LAYOUT argument as B.
    const size_t a = out.find("A: first.txt");
    const size_t b = out.find("B: second.txt");
    ASSERT_NE(a, str::npos) << out;
    ASSERT_NE(b, str::npos) << out;
    EXPECT_LT(a, b);
}

TEST_F(KanaexportTest, ALayoutStoredAsDeadIsExportedWhenConsistent) {
    strs body = Body(ExportTestLayout());
    // Replaces the first line Gene::Write wrote with "alive = 0"; the export must still succeed
    // with the same table.
    body[0] = "alive = 0";
    Write(Path("dead.txt"), body);
    ASSERT_EQ(Run({Path("dead.txt")}), 0) << err;
    EXPECT_EQ(out, MozcTable(ExportTestLayout()));
}

TEST_F(KanaexportTest, RefusesBadLayoutsNamingTheFileAndWritingNothing) {
    Gene wrongFix = ExportTestLayout();
    // Moving the blank off its key should be reported with " Fix".
    SwapKeys(wrongFix, dvorak.Pos('|'), dvorak.Pos('a'));  // the blank leaves its key
    strs twoUnknown = Body(ExportTestLayout());
    // Replaces the two bytes after "KEY = " (offsets 6 and 7) with "##".
    twoUnknown[4] =
        std::string("KEY = ##") + twoUnknown[4].substr(8);  // two bytes that are no part code
    strs doubled = Body(ExportTestLayout());
    // Byte 6 is dropped and byte 7 is written twice, so one part appears twice and another is
    // gone.
    doubled[4] = std::string("KEY = ") + doubled[4][7] + doubled[4].substr(7);  // one part twice
    Write(Path("fix.txt"), Body(wrongFix));
    Write(Path("unknown.txt"), twoUnknown);
    Write(Path("doubled.txt"), doubled);
    // A BEST section with no KEY lines in it.
    Write(Path("empty.txt"), strs{"<BEST>", "</BEST>", "nothing = here"});

    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"fix.txt", " Fix"},
        {"unknown.txt", "more than one byte that is no part code"},
        {"doubled.txt", " Multi"},
        {"empty.txt", "no KEY lines"},
        {"missing.txt", "cannot be read"},
    };
    // missing.txt is never written. Each case must exit with 1, name the path followed by ": ",
    // and leave no out.txt behind.
    for (const Case& c : cases) {
        EXPECT_EQ(Run({"-o", Path("out.txt"), Path(c.file)}), 1) << c.file;
        EXPECT_NE(err.find(Path(c.file) + ": "), str::npos) << err;
        EXPECT_NE(err.find(c.says), str::npos) << err;
        EXPECT_FALSE(fs::exists(Path("out.txt"))) << c.file;
    }
}

// Every case must exit with 1, write to err and leave standard output empty.
TEST_F(KanaexportTest, CommandLineErrors) {
    Write(Path("bare.txt"), Body(ExportTestLayout()));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--format", "pdf", Path("bare.txt")},
        {"--format", "png", Path("bare.txt")},                       // PNG needs -o
        {"--format", "png", "-o", Path("x.png"), Path("bare.txt")},  // no PNG in this build
        {"--install-mozc", "--format", "svg", Path("bare.txt")},
        {"--install-mozc", "-o", Path("x"), Path("bare.txt")},
        {"--bogus", Path("bare.txt")},
        {Path("bare.txt"), Path("bare.txt")},
        {"-o"},
        {"--format", "svg"},
        {"--compare", Path("bare.txt"), Path("bare.txt")},  // pictures only
        {"--format", "anthy", "--heat", Path("bare.txt"), Path("bare.txt")},
        {"--format", "svg", "--compare", Path("bare.txt"), "--heat", Path("bare.txt"),
         Path("bare.txt")},
        {"--format", "svg", "--compare", Path("missing.vy1"), Path("bare.txt")},
        {"--format", "svg", "--heat", Path("missing.txt"), Path("bare.txt")},
        {"--format", "svg", Path("bare.txt"), "--heat"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 1) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(out, "");
    }
    // The refused PNG case must not create its file.
    EXPECT_FALSE(fs::exists(Path("x.png")));
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("usage: kanaexport"), str::npos);
}

TEST_F(KanaexportTest, InstallMozcWritesIntoHome) {
    Write(Path("bare.txt"), Body(ExportTestLayout()));
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", scratch.Path().c_str(), 1);
    const int code = Run({"--install-mozc", Path("bare.txt")});
    ::setenv("HOME", saved.c_str(), 1);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("restart the Mozc server"), str::npos);
    // On a fresh home, the file equals the table installed into an empty message.
    EXPECT_EQ(ReadFile(scratch / ".config/mozc/config1.db"),
              *MozcConfigWithTable("", MozcTable(ExportTestLayout())));
}

}  // namespace
