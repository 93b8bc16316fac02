// The snapshot folder: names with the seed, which snapshots the driver keeps,
// a process that dies while removing old ones, and the folder's lock within
// one process (the lock between processes is tested with the program, in
// evolay/app/batch_test.cpp).
#include "evolay/search/snapshot_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "evolay/search/driver.h"
#include "evolay/search/search_test_support.h"
#include "layout/run_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

TEST(SnapshotNames, CarryTheSeedAndReadBackOlderNames) {
    EXPECT_EQ(SnapshotFileName(1, 3, 2), "save000001_0003_02.log");
    EXPECT_EQ(SnapshotFileName(4294967295u, 0x1F2A3, 3), "save4294967295_1F2A3_03.log");
    struct Case {
        const char* name;
        bool ok, hasSeed;
        uint32_t seed, year, state;
    };
    for (const Case& c :
         {Case{"save000001_0003_02.log", true, true, 1, 3, 2},
          {"save4294967295_1F2A3_03.log", true, true, 4294967295u, 0x1F2A3, 3},
          {"save0003_02.log", true, false, 0, 3, 2},              // before the seed
          {"save4294967296_0003_02.log", false, false, 0, 0, 0},  // seed beyond 32 bits
          {"save000001_003_02.log", false, false, 0, 0, 0},       // three-digit year
          {"save000001_0003_2.log", false, false, 0, 0, 0},
          {"save000001_00a3_02.log", false, false, 0, 0, 0},  // lower-case hex
          {"save1x_0003_02.log", false, false, 0, 0, 0},
          {"save000001_0003_02.vy1", false, false, 0, 0, 0},
          {"zEnd000001.vy1", false, false, 0, 0, 0},
          {"save.log", false, false, 0, 0, 0},
          {"Evolay.log", false, false, 0, 0, 0}}) {
        TSnapshotName n;
        ASSERT_EQ(ParseSnapshotName(c.name, n), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(n.hasSeed, c.hasSeed) << c.name;
        EXPECT_EQ(n.seed, c.seed) << c.name;
        EXPECT_EQ(n.year, c.year) << c.name;
        EXPECT_EQ(n.state, c.state) << c.name;
    }
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SnapshotRetentionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = NewDriver();
        m->Init(5);
        ASSERT_TRUE(StepUntil(
            *m, [&] { return m->mState == ST_IMPROVE; }, 300));
        iniData.SnapshotYears = 2;
    }
    // Writes the snapshots of generations 0..last (states 2 and 3) of the
    // current run, as the driver would.
    void WriteGenerations(uint32_t last) {
        for (uint32_t y = 0; y <= last; ++y)
            for (uint32_t state : {ST_IMPROVE, ST_DUPCHECK}) {
                m->mYear = y;
                m->mState = state;
                m->SaveSnapshot();
            }
    }
    TScratchWorkspace ws;
    TMemoCapture memo;
    std::unique_ptr<CMain> m;
};

TEST_F(SnapshotRetentionTest, KeepsTheNewestGenerationsOfTheRunAndEveryOtherFile) {
    fs::create_directories("snap");
    // Files the retention must never touch: a save, an end file, a snapshot
    // without the seed, another run's snapshot.
    for (const char* other : {"snap/run.vy1", "snap/zEnd000005.vy1", "snap/save0000_02.log",
                              "snap/save000009_0000_02.log"})
        WriteFile(other, "kept");
    WriteGenerations(4);
    EXPECT_EQ(Names("snap"),
              (std::vector<std::string>{".evolay.lock", "run.vy1", "save000005_0003_02.log",
                                        "save000005_0003_03.log", "save000005_0004_02.log",
                                        "save000005_0004_03.log", "save000009_0000_02.log",
                                        "save0000_02.log", "zEnd000005.vy1"}));
    // 0 keeps every generation.
    iniData.SnapshotYears = 0;
    WriteGenerations(5);
    const std::vector<std::string> all = Names("snap");
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& n) { return n.rfind("save000005_", 0) == 0; }),
              12);
}

TEST_F(SnapshotRetentionTest, AnEndedRunsSnapshotsGoWithTheNextRunsFirstSnapshot) {
    WriteGenerations(3);
    const uint32_t ended = m->mSeed;
    m->mState = ST_END;
    m->Step();  // writes the end file and starts a run with a drawn seed
    ASSERT_TRUE(fs::exists(CMain::EndFileName(ended).c_str()));
    ASSERT_NE(m->mSeed, ended);
    // Until the new run has a snapshot, the ended one's stay.
    EXPECT_EQ(Names("snap").size(), 1u + 4u);
    ASSERT_TRUE(StepUntil(
        *m, [&] { return m->mState == ST_IMPROVE; }, 300));
    EXPECT_EQ(Names("snap"), (std::vector<std::string>{
                                 ".evolay.lock", std::string(SnapshotFileName(m->mSeed, 0, 2))}));
}

TEST_F(SnapshotRetentionTest, AProcessKilledWhileRemovingLeavesTheNewestSnapshotReadable) {
    WriteGenerations(3);
    // The process ends abruptly right after the first removal of the next
    // snapshot's clean-up.
    EXPECT_EXIT(
        {
            m->mAfterSnapshotRemoval = [](const str&) { _exit(7); };
            m->mYear = 4;
            m->mState = ST_IMPROVE;
            m->SaveSnapshot();
        },
        ::testing::ExitedWithCode(7), "");
    const std::vector<TSnapshotEntry> left = ListSnapshots(m->SnapshotFolder());
    ASSERT_FALSE(left.empty());
    // Generations 2 and 3 were kept; one snapshot of 2 is gone, the newest is whole.
    EXPECT_EQ(left.size(), 4u - 1u + 1u);
    const auto newest =
        std::max_element(left.begin(), left.end(),
                         [](const auto& a, const auto& b) { return a.name.year < b.name.year; });
    EXPECT_EQ(newest->name.year, 4u);
    EXPECT_TRUE(ReadRunFile(newest->path).IsRun()) << ReadRunFile(newest->path).problem;
}

TEST(SnapshotLock, ObjectsOfOneProcessShareTheLockAndItEndsWithTheLast) {
    testsupport::TScratchDir dir;
    const str folder = (dir / "a/tmp").c_str();
    TUiText problem;
    auto first = TSnapshotLock::Acquire(folder, problem);
    ASSERT_TRUE(first) << problem.Plain();
    EXPECT_EQ(first->Folder(), AbsoluteFolder(folder));
    EXPECT_TRUE(fs::exists(dir / "a/tmp/" + SNAPSHOT_LOCK_NAME));
    auto second = TSnapshotLock::Acquire((dir / "a/./tmp/").c_str(), problem);
    EXPECT_EQ(first, second);
    // Another holder (a file description of its own, as another process has)
    // is refused while the lock is held, and gets it once the last object ends.
    const std::string lockFile = dir / "a/tmp/" + SNAPSHOT_LOCK_NAME;
    auto tryOther = [&] {
        const int fd = open(lockFile.c_str(), O_RDWR);
        const bool got = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) close(fd);
        return got;
    };
    EXPECT_FALSE(tryOther());
    first.reset();
    EXPECT_FALSE(tryOther());
    second.reset();
    EXPECT_TRUE(tryOther());
    // A folder that cannot be made is named.
    WriteFile((dir / "file").c_str(), "x");
    EXPECT_FALSE(TSnapshotLock::Acquire((dir / "file").c_str(), problem));
    EXPECT_NE(problem.Plain().find("cannot use the snapshot folder " + dir / "file"),
              std::string::npos)
        << problem.Plain();
}

}  // namespace
