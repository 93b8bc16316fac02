// No lost work: every writer of the programs replaces its file atomically.
// Each case makes a real write fail: the writer runs in a forked child whose
// file size limit (RLIMIT_FSIZE) is smaller than what it writes, with SIGXFSZ
// ignored, so write() fails with EFBIG part-way through, as on a full disk.
// Then the old file must be intact byte for byte, no temporary file may be
// left in the folder, and the error must be reported naming the file and the
// reason. Without the limit the same writer must replace the file, which
// shows that the case really writes where it is checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corelib/channels.h"
#include "corelib/strs.h"
#include "evolay/search/driver.h"
#include "evolay/search/snapshot_folder.h"
#include "formlib/fcreate_error.h"
#include "formlib/memo.h"
#include "freqfile/freqfile.h"
#include "keymodel/pair_table_file.h"
#include "narrowconv/narrowconv.h"
#include "pairtable/pair_table.h"
#include "tapgrid/tapgrid.h"
#include "tapjoin/tapjoin.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "old content, kept\r\n";

using testsupport::ReadFile;
using testsupport::TMemoCapture;
using testsupport::WriteFile;

// A writer: writes target (inputs may be placed in dir) and returns the error
// it reported (the EFCreateError's text, or what it printed), "" for none.
struct WriterCase {
    const char* name;
    const char* fileName;  // the file written, inside the case's folder
    std::function<std::string(const fs::path& dir, const fs::path& target)> write;
};

std::string Caught(const std::function<void()>& write) {
    try {
        write();
    } catch (const EFCreateError& e) {
        return e.what();
    }
    return "";
}

std::string Printed(const std::function<void(std::FILE* err)>& write) {
    testsupport::TStreamCapture err;
    write(err.File());
    return err.Text();
}

// Runs the writer in a child; limit 0 means no file size limit. Returns the
// reported error, or a text starting with "child:" when the child failed.
std::string RunInChild(const WriterCase& c, const fs::path& dir, rlim_t limit) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return "child: pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        std::string result;
        if (limit > 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &rl);
        }
        try {
            result = c.write(dir, dir / c.fileName);
        } catch (const std::exception& e) {
            result = std::string("child: unexpected exception: ") + e.what();
        }
        if (!result.empty() && write(pipefd[1], result.data(), result.size()) < 0) _exit(3);
        close(pipefd[1]);
        _exit(0);
    }
    close(pipefd[1]);
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) result.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child: ended abnormally " + std::to_string(status);
    return result;
}

// The files of dir, without the snapshot folder's lock file (which the
// snapshot's writer keeps there, and which is no temporary file).
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != SNAPSHOT_LOCK_NAME)
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A key-time file with a few hundred lines: more than the limit.
std::string KeyTimeText() {
    std::string text;
    for (char a : std::string("aoeuidhtns")) {
        for (char b : std::string("aoeuidhtns")) text += std::string{a, b} + " 3 600\r\n";
    }
    return text;
}

std::vector<WriterCase> Cases() {
    return {
        {"strs::save", "lines.txt",
         [](const fs::path&, const fs::path& target) {
             strs lines;
             for (int i = 0; i < 200; ++i) lines.push_back(strfmt("line %d of the list", i));
             return Caught([&] { lines.save(target.string()); });
         }},
        {"layout file (CMain::Save)", "run.vy1",
         [](const fs::path&, const fs::path& target) {
             auto main = std::make_unique<CMain>();
             return Caught([&] { main->Save(target.string()); });
         }},
        {"snapshot (CMain::SaveLog)", "save000000_0000_00.log",
         [](const fs::path& dir, const fs::path&) {
             auto main = std::make_unique<CMain>();
             main->mTimeText = [] { return str("12:00:00"); };
             main->SetSnapshotFolder(dir.string());
             TMemoCapture memo;
             main->SaveLog();  // reports on mprintf and goes on
             return memo.Text();
         }},
        {"key-time file save.log (SavePairTableFile)", "save.log",
         [](const fs::path& dir, const fs::path& target) {
             CPairTable table;
             LoadPairTableFile(table, (dir / "input.log").string());
             TMemoCapture memo;
             return Caught([&] { SavePairTableFile(table, target.string()); });
         }},
        {"frequency file (WriteFreqFile)", "freq01_dk.txt",
         [](const fs::path&, const fs::path& target) {
             FreqList list;
             for (int i = 0; i < 200; ++i) list.push_back({strfmt("g%03d", i), std::uint32_t(i)});
             return Caught([&] { WriteFreqFile(target.string(), list); });
         }},
        {"tapgrid output zOut.txt", "zOut.txt",
         [](const fs::path& dir, const fs::path& target) {
             return Printed([&](std::FILE* err) {
                 RunTapgrid((dir / "input.log").string(), target.string(), err);
             });
         }},
        {"tapjoin output", "joined.log",
         [](const fs::path& dir, const fs::path& target) {
             const std::string one = (dir / "one.log").string(), two = (dir / "two.log").string();
             const std::string out = target.string();
             const char* argv[] = {"tapjoin", one.c_str(), two.c_str(), out.c_str(), nullptr};
             return Printed([&](std::FILE* err) { RunTapjoin(4, argv, err); });
         }},
        {"narrowconv output", "narrow.txt",
         [](const fs::path& dir, const fs::path& target) {
             std::string in = (dir / "in.txt").string(), out = target.string();
             char* argv[] = {const_cast<char*>("narrowconv"), in.data(), out.data(), nullptr};
             std::string error;
             Printed([&](std::FILE* err) { error = Caught([&] { RunNarrowconv(3, argv, err); }); });
             return error;
         }},
    };
}

class NoLostWork : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        // Inputs of the writers, made here so that the file size limit of
        // the child does not cut them.
        WriteFile(mDir / "input.log", KeyTimeText());
        WriteFile(mDir / "one.log", KeyTimeText());
        WriteFile(mDir / "two.log", "ao 9 999\r\n");
        std::string text;
        for (int i = 0; i < 100; ++i) text += "\xb1\xb2\xb3 \xb4\xb5\r\n";
        WriteFile(mDir / "in.txt", text);
    }
    testsupport::TScratchDir mScratch{"nolost"};
    const fs::path mDir = mScratch.Path();
};

TEST_P(NoLostWork, FailedWriteKeepsOldFileAndSaysWhy) {
    const WriterCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const fs::path target = mDir / c.fileName;
    WriteFile(target, kOld);
    const auto before = Names(mDir);

    const std::string error = RunInChild(c, mDir, 64);
    EXPECT_EQ(error.rfind("child:", 0), std::string::npos) << error;
    EXPECT_NE(error.find(target.string()), std::string::npos)
        << "error does not name the file: " << error;
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos)
        << "error does not give the reason: " << error;
    EXPECT_EQ(ReadFile(target), kOld);
    EXPECT_EQ(Names(mDir), before) << "a temporary file was left";

    // Without the limit the same writer replaces the file, and leaves no
    // temporary file either.
    const std::string ok = RunInChild(c, mDir, 0);
    EXPECT_EQ(ok, "") << ok;
    const std::string written = ReadFile(target);
    EXPECT_NE(written, kOld);
    EXPECT_GT(written.size(), 64u);
    EXPECT_EQ(Names(mDir), before) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Writers, NoLostWork, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = Cases()[info.param].fileName;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
