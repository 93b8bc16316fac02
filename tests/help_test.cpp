// --help and -h on every program, console and window: the usage on standard
// output, exit code 0, no file written and no window opened. The programs run
// in an empty folder without a display (QT_QPA_PLATFORM=xcb, DISPLAY empty),
// where a window program that created its window would fail.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct Program {
    std::string path;  // the binary
    std::string name;  // as the usage line names it
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<Program> Programs() {
    std::vector<Program> programs = {
        {STROKECOST_BINARY, "strokecost"}, {TAPGRID_BINARY, "tapgrid"},
        {TAPJOIN_BINARY, "tapjoin"},       {FOLDFIX_BINARY, "foldfix"},
        {FOLDFIX2_BINARY, "foldfix2"},     {GRAMSUB_BINARY, "gramsub"},
        {NARROWCONV_BINARY, "narrowconv"}, {PICKSLICE_BINARY, "pickslice"},
        {GRAMCOUNT_BINARY, "gramcount"},   {KANAEXPORT_BINARY, "kanaexport"},
        {EVOLAY_BINARY, "Evolay"},         {KEYMODEL_BINARY, "keymodel"},
    };
#ifdef TAPCLOCK_BINARY
    programs.push_back({TAPCLOCK_BINARY, "Tapclock"});
#endif
#ifdef TAPVIEW_BINARY
    programs.push_back({TAPVIEW_BINARY, "tapview"});
#endif
#ifdef KANADOJO_BINARY
    programs.push_back({KANADOJO_BINARY, "Kanadojo"});
#endif
    return programs;
}

TEST(Help, EveryProgramAnswersWithItsUsageAndTouchesNothing) {
    testsupport::TScratchDir base("help");
    const fs::path dir = base / "work";
    for (const Program& p : Programs()) {
        for (const char* option : {"--help", "-h"}) {
            fs::remove_all(dir);
            fs::create_directory(dir);
            const testsupport::TProcessResult r = testsupport::RunProgram(
                {p.path, option},
                {dir.string(), {"LANG=C", "QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="}});
            const std::string what = p.name + " " + option;
            EXPECT_EQ(r.code, 0) << what << ": " << r.err;
            EXPECT_EQ(r.err, "") << what;
            const std::string usage = Lower(r.out.substr(0, r.out.find('\n')));
            EXPECT_EQ(usage.rfind("usage: " + Lower(p.name), 0), 0u) << what << ": " << r.out;
            EXPECT_TRUE(fs::is_empty(dir)) << what << " wrote a file";
        }
    }
}

}  // namespace
