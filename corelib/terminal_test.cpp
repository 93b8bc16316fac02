/*
 * Checks TerminalText with and without conversion, the exit codes and messages ConsoleMain
 * produces, and the folder helpers from corelib/program_dir.h. The folder tests set XDG_STATE_HOME
 * and HOME for the whole process and build their folders inside a scratch folder. Each expectation
 * there therefore depends on the setenv calls made before it in the same test.
 */
#include "corelib/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "corelib/assert.h"
#include "corelib/program_dir.h"
#include "formlib/fcreate_error.h"
#include "testsupport/scratch_dir.h"

namespace {

// Turns a u8 literal into plain bytes, so that UTF-8 expectations compare with str results byte
// for byte.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(TerminalTest, ConvertsOnlyForUtf8Terminals) {
    EXPECT_EQ(TerminalText("記録", false), "記録");  // CP932 bytes unchanged
    EXPECT_EQ(TerminalText("記録 ok\n", true), U8(u8"記録 ok\n"));
    EXPECT_EQ(TerminalText("ｶﾅ ＼", true), U8(u8"ｶﾅ ＼"));
    const char bad[] = {'a', '\x80', 'b', '\x82', '\0'};  // 0x80 is no CP932 byte; 0x82 cut off
    // Each bad byte becomes exactly one '?' and the ASCII around it is kept, so the five bytes
    // before the terminator give "a?b?".
    EXPECT_EQ(TerminalText(bad, true), "a?b?");
}

TEST(TerminalTest, ConsoleMainTurnsErrorsIntoExitCodeOne) {
    struct Case {
        const char* what;
        std::function<int()> body;
        std::string message;
    };
    const Case cases[] = {
        {"file error", []() -> int { throw EFCreateError("/x/save.log", EACCES); },
         "Cannot create file \"/x/save.log\": Permission denied"},
        {"failed check",
         []() -> int {
             ASSERT(1 == 2);
             return 0;
         },
         "!! ASSERT !!"},
        {"std exception", []() -> int { throw std::runtime_error("boom"); }, "boom"},
        {"other", []() -> int { throw 5; }, "unknown error"},
    };
    // Each throwing body must return exit code 1. Its standard error must start with the program
    // name and ": " (rfind at position 0 only tests the prefix) and must contain the case's text
    // somewhere after that.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConsoleMain(c.body), 1) << c.what;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(ProgramName() + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
    // Bodies that return normally pass their own code through unchanged, zero included.
    EXPECT_EQ(ConsoleMain([] { return 0; }), 0);
    EXPECT_EQ(ConsoleMain([] { return 3; }), 3);
}

TEST(ProgramDirTest, FallsBackToTheStateFolder) {
    namespace fs = std::filesystem;
    EXPECT_EQ(ProgramName(), "corelib_terminal_test");
    testsupport::TScratchDir scratch;
    const fs::path tmp = scratch.Path();
    fs::create_directories(tmp / "home");
    str tmpText = tmp.string();
    // A folder that exists and is writable is returned as it is, without a tool subfolder.
    EXPECT_EQ(WritableFolderFor(tmpText, "tool"), tmpText);  // writable: the folder itself

    // A writable "bin" folder is an installed program's: its files go to the
    // state folder, not beside it.
    fs::create_directories(tmp / "prefix" / "bin");
    setenv("XDG_STATE_HOME", (tmp / "state").c_str(), 1);
    // The bin folder exists and is writable, yet it resolves to XDG_STATE_HOME/tool. The folder
    // named binary does not exist and resolves there too. The existing sbin-like folder is kept as
    // it is.
    EXPECT_EQ(WritableFolderFor((tmp / "prefix" / "bin").string(), "tool"),
              (tmp / "state" / "tool").string());
    EXPECT_EQ(WritableFolderFor((tmp / "prefix" / "binary").string(), "tool"),
              (tmp / "state" / "tool").string());  // missing, so not writable
    fs::create_directories(tmp / "prefix" / "sbin-like");
    EXPECT_EQ(WritableFolderFor((tmp / "prefix" / "sbin-like").string(), "tool"),
              (tmp / "prefix" / "sbin-like").string());

    // A missing folder is not writable, whoever runs the test.
    setenv("XDG_STATE_HOME", (tmp / "state").c_str(), 1);
    EXPECT_EQ(WritableFolderFor("/nonexistent/bin", "tool"), (tmp / "state" / "tool").string());
    // Resolving to the state folder also creates it on disk.
    EXPECT_TRUE(fs::is_directory(tmp / "state" / "tool"));

    // A relative XDG_STATE_HOME counts as unset, so both this case and the unset one fall back to
    // HOME/.local/state/tool.
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    setenv("HOME", (tmp / "home").c_str(), 1);
    EXPECT_EQ(WritableFolderFor("/nonexistent/bin", "tool"),
              (tmp / "home" / ".local" / "state" / "tool").string());
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(WritableFolderFor("/nonexistent/bin", "tool"),
              (tmp / "home" / ".local" / "state" / "tool").string());
}

// An installed program names the installed documents; one in a build tree the sources' docs/.
TEST(ProgramDir, WorkbenchDocumentFollowsWhereTheProgramIs) {
    const struct {
        const char* folder;
        const char* want;
    } cases[] = {
        {"/usr/bin", "/usr/share/doc/kana-workbench/evolay-ini.md"},
        {"/home/ann/.local/bin", "/home/ann/.local/share/doc/kana-workbench/evolay-ini.md"},
        {"/work/build/default/evolay/window", "docs/evolay-ini.md in the workbench's sources"},
        {"/opt/binary", "docs/evolay-ini.md in the workbench's sources"},
    };
    // A folder ending in bin maps to the share/doc folder beside that bin. Any other folder,
    // whether a build folder or one whose name merely starts with bin, gets the text pointing at
    // docs/ in the sources.
    for (const auto& c : cases) EXPECT_EQ(WorkbenchDocumentFor(c.folder, "evolay-ini.md"), c.want);
}

TEST(ProgramDirTest, TheWorkingFolderNoteNamesTheFolderAndHowToChooseAnother) {
    testsupport::TScratchDir scratch;
    testsupport::TWorkingDir cwd(scratch.Path());
    // The note holds current_path() once and the given name twice, the second time inside the cd
    // command.
    EXPECT_EQ(WorkingFolderNote("Tapclock"),
              "working folder: " + std::filesystem::current_path().string() +
                  " (to work in another folder, start Tapclock there: cd FOLDER && Tapclock)");
}

}  // namespace
