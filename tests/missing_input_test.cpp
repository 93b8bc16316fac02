// A missing input is never a silent success: every console tool names each
// input file it cannot read on standard error, with the reason. A tool that
// cannot do its job without the input ends with code 1 and writes nothing;
// the others go on with the input as empty.
// The programs run as a user runs them, in a scratch folder holding nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

// Names and contents of the files in dir, sorted by name.
std::vector<std::pair<std::string, std::string>> Files(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.emplace_back(e.path().filename().string(), ReadFile(e.path().string()));
    std::sort(files.begin(), files.end());
    return files;
}

struct Case {
    std::string program;  // the binary's path
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
    std::vector<std::pair<std::string, std::string>> files;  // left in the folder
};

const std::string ENOENT_TEXT = ": No such file or directory\n";

std::vector<std::pair<std::string, std::string>> EmptyFiles(std::vector<std::string> names) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& n : names) files.emplace_back(n, "");
    std::sort(files.begin(), files.end());
    return files;
}

std::string NoFreq(const std::string& tool) {
    std::string err;
    for (int n = 1; n <= 6; ++n)
        err += tool + ": cannot open freq0" + std::to_string(n) + ".txt" + ENOENT_TEXT;
    return err;
}

const std::vector<std::string> FOLD_OUTPUTS = {
    "freq01_dk.txt", "freq02_foldfix.txt", "freq03_fx.txt", "freq03_fxrk.txt",
    "freq04_fx.txt", "freq04_fxrk.txt",    "freq05_fx.txt", "freq05_fxrk.txt",
    "freq06_fx.txt", "freq06_fxrk.txt"};

TEST(MissingInput, EveryToolNamesTheFileAndKeepsItsOutputAndExitCode) {
    const Case cases[] = {
        // Without its key times it has nothing to price with.
        {STROKECOST_BINARY,
         {"nofile.log", "abc"},
         1,
         "",
         "strokecost: cannot open nofile.log" + ENOENT_TEXT,
         {}},
        // Both inputs missing: each named, nothing written (one missing is joined as empty).
        {TAPJOIN_BINARY,
         {"a", "b", "c"},
         1,
         "",
         "tapjoin: cannot open a" + ENOENT_TEXT + "tapjoin: cannot open b" + ENOENT_TEXT +
             "tapjoin: neither input could be read; c was not written\n",
         {}},
        // The only tool that needs its input: it ends with code 1 and writes nothing.
        {TAPGRID_BINARY, {}, 1, "", "tapgrid: cannot open ../save.log" + ENOENT_TEXT, {}},
        // Nothing to show or fill without key times: code 1, nothing written.
        {KEYMODEL_BINARY,
         {"fill", "nofile.log", "-o", "out.log"},
         1,
         "",
         "keymodel: cannot open nofile.log" + ENOENT_TEXT,
         {}},
        {FOLDFIX_BINARY, {}, 0, "", NoFreq("foldfix"), EmptyFiles(FOLD_OUTPUTS)},
        {FOLDFIX2_BINARY, {}, 0, "", NoFreq("foldfix2"), EmptyFiles(FOLD_OUTPUTS)},
        {GRAMSUB_BINARY,
         {"n.txt", "m.txt"},
         0,
         "",
         "gramsub: cannot open n.txt" + ENOENT_TEXT + "gramsub: cannot open m.txt" + ENOENT_TEXT,
         {}},
        // Standard error is no terminal here: no progress display.
        {NARROWCONV_BINARY,
         {"in.txt", "out.txt"},
         1,
         "",
         "narrowconv: cannot open in.txt" + ENOENT_TEXT,
         {}},
        {GRAMCOUNT_BINARY, {"in.txt"}, 1, "", "gramcount: cannot open in.txt" + ENOENT_TEXT, {}},
    };
    testsupport::TScratchDir base("missing-input");
    // An empty working folder inside an empty folder (tapgrid reads ../save.log).
    const fs::path dir = base / "work";
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        std::vector<std::string> args = {c.program};
        for (const std::string& a : c.args) args.push_back(a);
        const testsupport::TProcessResult r =
            testsupport::RunProgram(args, {dir.string(), {"LANG=C"}});
        EXPECT_EQ(r.code, c.code) << c.program;
        EXPECT_EQ(r.out, c.out) << c.program;
        EXPECT_EQ(r.err, c.err) << c.program;
        EXPECT_EQ(Files(dir), c.files) << c.program;
    }
}

}  // namespace
