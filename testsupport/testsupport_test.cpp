/*
 * Exercises the test-support helpers against the real filesystem, process table and standard
 * streams: scratch folders and working-directory guards, byte-exact file I/O, FILE* capture and
 * input, memo capture through mprintf, child programs with their exit codes, signals and
 * terminals, and scratch Evolay workspaces. Most tests check both what an object does while it
 * lives and what is left once its scope closes, so the inner braces are part of what is tested.
 * The current directory and mprintf's memo are shared by the whole process, and the tests that
 * change them undo the change before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "corelib/channels.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"
#include "testsupport/workspace.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

TEST(ScratchDir, IsAFreshFolderRemovedWithItsContents) {
    std::string path;
    {
        // Two folders made with the same prefix at the same moment must still get distinct paths.
        TScratchDir a("tstest"), b("tstest");
        path = a.Path();
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::is_empty(path));
        // operator/ only joins the strings with a slash; it does not create anything.
        EXPECT_EQ(a / "x/y.txt", path + "/x/y.txt");
        fs::create_directories(a / "sub/deeper");
        // Write needs the folder to exist already, which is why the line above creates it. It
        // returns the full path of the file.
        EXPECT_EQ(a.Write("sub/deeper/f.txt", "x"), path + "/sub/deeper/f.txt");
        EXPECT_EQ(ReadFile(a / "sub/deeper/f.txt"), "x");
    }
    // Leaving the scope removes the folder together with its nested subfolders and file.
    EXPECT_FALSE(fs::exists(path));
}

TEST(WorkingDir, EntersAndRestores) {
    const fs::path before = fs::current_path();
    TScratchDir dir;
    {
        TWorkingDir in(dir.Path());
        EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
    }
    EXPECT_EQ(fs::current_path(), before);
    // A missing target makes the guard's constructor throw filesystem_error.
    EXPECT_THROW(TWorkingDir(dir / "missing"), fs::filesystem_error);
}

TEST(Files, BytesGoThroughUnchangedAndErrorsAreClear) {
    TScratchDir dir;
    // The explicit length of 10 is needed because of the embedded NUL. The string also holds CR
    // LF, a lone CR and a high byte, none of which may be translated.
    const std::string bytes("a\r\nb\0c\x81\x5F\n\r", 10);
    WriteFile(dir / "f", bytes);
    EXPECT_EQ(ReadFile(dir / "f"), bytes);
    WriteFile(dir / "f", "s");  // replaces, never appends
    EXPECT_EQ(ReadFile(dir / "f"), "s");
    WriteFile(dir / "empty", "");
    EXPECT_TRUE(fs::exists(dir / "empty"));
    // A missing file reads as an empty string rather than throwing.
    EXPECT_EQ(ReadFile(dir / "missing"), "");
    try {
        WriteFile(dir / "no/such/f", "x");
        ADD_FAILURE() << "writing into a missing folder did not throw";
    } catch (const std::runtime_error& e) {
        // The error message must name the path that failed.
        EXPECT_NE(std::string(e.what()).find(dir / "no/such/f"), std::string::npos) << e.what();
    }
    // SourceDir is printed on failure, so a wrongly resolved source root shows in the output.
    EXPECT_TRUE(fs::exists(SourcePath("testsupport/files.h"))) << SourceDir();
}

TEST(StreamCapture, TextSoFarAndWritingGoesOn) {
    TStreamCapture cap;
    EXPECT_EQ(cap.Text(), "");
    // Text returns everything written so far without closing the stream, so writing can go on
    // afterwards.
    std::fputs("one\r\n", cap.File());
    EXPECT_EQ(cap.Text(), "one\r\n");
    std::fprintf(cap.File(), "%d", 2);
    EXPECT_EQ(cap.Text(), "one\r\n2");
}

TEST(StreamInput, YieldsTheBytesThenEnd) {
    const std::string bytes("a\0\r\n\x81", 5);
    TStreamInput in(bytes);
    char buf[16];
    // fread asks for 16 bytes but gets only the 5 there are, and the end-of-file flag is then set.
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, in.File()), bytes.size());
    EXPECT_EQ(std::string(buf, bytes.size()), bytes);
    EXPECT_TRUE(std::feof(in.File()));
    TStreamInput empty("");
    EXPECT_EQ(std::fgetc(empty.File()), EOF);
}

TEST(MemoCapture, TakesWholeLinesAndRebindsTheEarlierMemo) {
    TMemoryMemo outer;
    mprintf.SetMemo(&outer);
    {
        TMemoCapture cap;
        // Only complete lines reach Text, so the "b" without a newline is held back until the next
        // call ends it.
        mprintf("a %d\nb", 1);
        EXPECT_EQ(cap.Text(), "a 1\n");
        mprintf("\n");
        // RawText shows the stored form, in which each line ends in CR LF.
        EXPECT_EQ(cap.RawText(), "a 1\r\nb\r\n");
        cap.Clear();
        mprintf("c\n");
        EXPECT_EQ(cap.Text(), "c\n");
    }
    // Ending the capture puts the earlier memo back, and that memo received none of the captured
    // text.
    EXPECT_EQ(mprintf.Memo(), &outer);
    EXPECT_EQ(outer.GetText().Std(), "");
    mprintf.SetMemo(nullptr);
}

TEST(Process, ExitCodeOutputErrorDirAndEnvironment) {
    TScratchDir dir;
    // The child's standard input yields nothing, so `read x` fails and "stdin" is never printed;
    // the exit status 3 comes back as the code.
    const TProcessResult r = RunProgram(
        {"/bin/sh", "-c", "echo \"$WB_T1\"; pwd; echo bad >&2; read x && echo stdin; exit 3"},
        {dir.Path(), {"WB_T1=set here"}});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "set here\n" + dir.Path() + "\n");
    EXPECT_EQ(r.err, "bad\n");

    EXPECT_THROW(RunProgram({dir / "no-such-program"}), std::runtime_error);
    // An environment entry with an empty name is rejected before anything runs.
    EXPECT_THROW(RunProgram({"/bin/true"}, {"", {"=x"}}), std::invalid_argument);
}

TEST(Process, StandardOutputOnATerminalIsKeptByteForByte) {
    TProcessOptions options;
    options.terminalStdout = true;
    options.terminalColumns = 123;
    // Only standard output is a terminal, so stderr still tests as a pipe. stty reports 24 rows
    // and the requested 123 columns, and the lone CR comes back unchanged.
    const TProcessResult r =
        RunProgram({"/bin/sh", "-c",
                    "test -t 1 && echo tty; test -t 2 || echo notty >&2; stty size <&1; "
                    "printf 'a\\rb\\n'"},
                   options);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "tty\n24 123\na\rb\n");
    EXPECT_EQ(r.err, "notty\n");
    // Without the option, standard output is a pipe.
    EXPECT_EQ(RunProgram({"/bin/sh", "-c", "test -t 1 || echo pipe"}).out, "pipe\n");
}

TEST(Process, SignalsAreReportedAndNoProgramOutlivesItsObject) {
    pid_t pid;
    {
        TProcess p({"/bin/sh", "-c", "echo started; exec sleep 30"});
        pid = p.Pid();
        // Polls for up to 200 × 10 ms, that is 2 s, until the shell's first line arrives.
        for (int i = 0; i < 200 && p.Out().empty(); ++i) usleep(10 * 1000);
        EXPECT_EQ(p.Out(), "started\n");
        // A bounded wait leaves a running program running.
        EXPECT_EQ(p.WaitFor(30), std::nullopt);
        ASSERT_TRUE(p.Signal(SIGTERM));
        // A program ended by a signal reports -1 minus the signal number, so SIGTERM (15) gives
        // -16.
        EXPECT_EQ(p.WaitFor(10000), -1 - SIGTERM);
        EXPECT_EQ(p.Wait(), -1 - SIGTERM);
        // Once the program has been waited for, signalling it fails.
        EXPECT_FALSE(p.Signal(SIGTERM));
    }
    {
        TProcess p({"/bin/sleep", "30"});
        pid = p.Pid();
    }
    // The object was destroyed while sleep was still running, so ESRCH shows that the destructor
    // ended and reaped the program.
    errno = 0;
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(Workspace, CopiesOverridesEntersAndCleansUp) {
    TScratchDir source;
    WriteFile(source / "Evolay.ini", "[Evolay]\r\nStopYear=200\r\nTapclock=save.log\r\n");
    WriteFile(source / "save.log", "ao 1 100\r\n");
    WriteFile(source / "freq.txt", "x 1\n");
    fs::create_directory(source / "folder");
    const fs::path before = fs::current_path();
    std::string path;
    {
        // StopYear is replaced where it stands, and sample00, which has no line of its own, is
        // appended with CR LF.
        TScratchWorkspace ws(source.Path(), {"StopYear=0", "sample00=freq.txt 1 1"});
        path = ws.Path();
        EXPECT_EQ(fs::current_path(), fs::path(path));
        EXPECT_EQ(ReadFile("Evolay.ini"),
                  "[Evolay]\r\nStopYear=0\r\nTapclock=save.log\r\nsample00=freq.txt 1 1\r\n");
        EXPECT_EQ(ReadFile("save.log"), "ao 1 100\r\n");
        EXPECT_EQ(ReadFile(ws / "freq.txt"), "x 1\n");
        // Subfolders of the source are not copied, only regular files.
        EXPECT_FALSE(fs::exists("folder"));
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fs::exists(path));

    // With a file list, only save.log is copied; there are no overrides, so the absent Evolay.ini
    // is never read. This workspace stays entered until the test ends.
    TScratchWorkspace some(source.Path(), {}, {"save.log"});
    EXPECT_TRUE(fs::exists("save.log"));
    EXPECT_FALSE(fs::exists("Evolay.ini"));
}

}  // namespace
