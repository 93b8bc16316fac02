/*
 * Tests strs against real files in a scratch folder and against bytes in memory. It covers load's
 * line splitting, including breaks that straddle read chunks, along with its failure and progress
 * reporting, save's CR LF output and failure behaviour, and the adapter's objects table and range
 * checks. File tests go through the StrsFileTest fixture, whose scratch folder lasts as long as
 * each test.
 */
#include "corelib/strs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class StrsFileTest : public testing::Test {
protected:
    // Writes bytes to name inside the scratch folder and returns that path, so one call builds an
    // input file.
    str Write(const std::string& name, const std::string& bytes) {
        testsupport::WriteFile(mDir / name, bytes);
        return mDir / name;
    }
    std::string Read(const str& path) { return testsupport::ReadFile(path); }
    // Loads bytes through a file named in.txt and returns the lines as plain strings; the result
    // is checked with EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    std::vector<std::string> Load(const std::string& bytes) {
        strs list;
        EXPECT_EQ(list.load(Write("in.txt", bytes)), 0);
        return std::vector<std::string>(list.begin(), list.end());
    }

    testsupport::TScratchDir mDir;
};

using Lines = std::vector<std::string>;

TEST_F(StrsFileTest, LoadSplitsAtEveryKindOfLineBreak) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // Each case pairs file bytes with the expected lines: "ab\ncd\n\n" shows that only the final
    // break is dropped, so one empty line survives, and "a\n\rb" shows that LF followed by CR is
    // two breaks, not one.
    const Case cases[] = {
        {"ab\ncd\n", {"ab", "cd"}},
        {"ab\ncd\n\n", {"ab", "cd", ""}},
        {"ab\ncd", {"ab", "cd"}},
        {"a\rb\r\nc\n", {"a", "b", "c"}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"ab\0cd"s, {"ab", "cd"}},    // NUL ends a line
        {"ab\n\0cd"s, {"ab", "cd"}},  // a NUL right after a break is skipped
        {"ab\r\n\0cd"s, {"ab", "cd"}},
        {"a\0\0b"s, {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.bytes), c.lines) << testing::PrintToString(c.bytes);
        // The same bytes in memory split the same way.
        const strs split = SplitLines(c.bytes);
        EXPECT_EQ(Lines(split.begin(), split.end()), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(StrsFileTest, LoadJoinsLinesAcrossReadChunks) {
    const std::string x4095(4095, 'x');
    const std::string x4096(4096, 'x');
    const std::string long10000(10000, 'L');
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // The cases put 4095 or 4096 bytes ahead of the bytes under test so that those fall at the
    // edge of a 4096-byte read, the size LoadReportsProgress shows: in "x4095\r\n" the CR is the
    // last byte of one read and the LF the first of the next, and they must still give one break.
    const Case cases[] = {
        {"CR LF split between chunks", x4095 + "\r\nnext", {x4095, "next"}},
        {"CR ends the first chunk", x4095 + "\ry", {x4095, "y"}},
        {"LF then NUL split", x4095 + "\n" + std::string(1, '\0') + "y", {x4095, "y"}},
        {"empty line after the boundary", x4095 + "\n\ny", {x4095, "", "y"}},
        {"a full chunk without break", x4096, {x4096}},
        {"a break right at the chunk start", x4096 + "\nz", {x4096, "z"}},
        {"10000-byte line", long10000 + "\nz\n", {long10000, "z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Load(c.bytes), c.lines) << c.what;
}

TEST_F(StrsFileTest, LoadOfMissingFileKeepsContents) {
    strs list{"keep"};
    EXPECT_EQ(list.load(mDir / "missing.txt"), -1);
    // The scratch folder itself is not a readable file either, the case for which the header names
    // EISDIR.
    EXPECT_EQ(list.load(mDir.Path()), -1);  // a folder is not a readable file
    EXPECT_EQ(list, (strs{"keep"}));
    // An empty file is a successful load of zero lines, so it does replace the kept contents.
    EXPECT_EQ(list.load(Write("empty.txt", "")), 0);
    EXPECT_TRUE(list.empty());
}

TEST_F(StrsFileTest, LoadReportsProgress) {
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    // The callback is a plain function pointer, so the lambda cannot capture calls; a static
    // pointer reaches the vector instead.
    static std::vector<std::pair<std::int64_t, std::int64_t>>* sink;
    sink = &calls;
    strs list;
    str path = Write("big.txt", std::string(5000, 'a'));
    ASSERT_EQ(list.load(
                  path,
                  [](std::int64_t done, std::int64_t size, std::uintptr_t user) {
                      EXPECT_EQ(user, 7u);
                      sink->emplace_back(done, size);
                  },
                  7),
              0);
    using P = std::pair<std::int64_t, std::int64_t>;
    // 5000 bytes give the first (0, size) call and one call after each read: 4096 after the first
    // read, then 5000 after the remaining 904 bytes.
    EXPECT_EQ(calls, (std::vector<P>{{0, 5000}, {4096, 5000}, {5000, 5000}}));
}

TEST_F(StrsFileTest, SaveWritesCrLfAfterEveryLine) {
    const char withNul[] = {'c', 'd', '\0', 'e'};
    strs list{"ab", str(withNul, 4), ""};
    str path = mDir / "out.txt";
    EXPECT_EQ(list.save(path), 0);
    EXPECT_EQ(Read(path), "ab\r\ncd\r\n\r\n");  // a line is written up to its NUL
    strs back;
    ASSERT_EQ(back.load(path), 0);
    // Reloading gives "cd" rather than "cd\0e", since the bytes after the NUL never reached the
    // file.
    EXPECT_EQ(back, (strs{"ab", "cd", ""}));
}

TEST_F(StrsFileTest, SaveToUncreatablePathRaisesNamingIt) {
    str path = mDir / "no_such_folder/out.txt";
    try {
        strs{"a"}.save(path);
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        // The message must carry both the path and the system's reason text, here the one for a
        // missing folder.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
}

// A write that fails half-way (the file size limit, which also holds for
// root) must leave the old file and no temporary file behind.
TEST_F(StrsFileTest, FailedSaveLeavesExistingFileIntact) {
    str path = Write("keep.txt", "old contents\r\n");
    strs big{std::string(100000, 'n')};
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    // Past the lowered 1000-byte limit a write raises SIGXFSZ, which would end the test process;
    // ignoring it makes the write fail with an error instead, and the limit and handler are
    // restored before the checks.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(big.save(path), EFCreateError);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Read(path), "old contents\r\n");
    // One entry left means only keep.txt remains and no temporary file outlived the failed save.
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir.Path()), fs::directory_iterator()), 1);
}

TEST(StrsTest, ObjectsAreKeptByIndex) {
    TObject a, b, c;
    strs list{"zero", "one"};
    TStrings& t = *list.adapter();
    // Setting index 5 on a two-line list grows the table to six entries with nulls at 0 to 4;
    // lines and objects are sized independently.
    t.PutObject(5, &a);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.GetObject(i), nullptr) << i;
    EXPECT_EQ(t.GetObject(5), &a);
    EXPECT_EQ(t.GetObject(9), nullptr);
    EXPECT_EQ(list.objects().size(), 6u);

    t.PutObject(0, &b);
    t.Delete(0);  // the objects table does not shift with the lines
    EXPECT_EQ(list, (strs{"one"}));
    EXPECT_EQ(t.GetObject(0), &b);

    // AddObject appends the line at index 1 and stores c in the already existing table entry 1,
    // replacing its null.
    EXPECT_EQ(t.AddObject("two", &c), 1);
    EXPECT_EQ(list, (strs{"one", "two"}));
    EXPECT_EQ(t.GetObject(1), &c);

    t.Insert(2, "end");  // index == count appends
    t.Insert(0, "first");
    EXPECT_EQ(list, (strs{"first", "one", "two", "end"}));
    EXPECT_EQ(t.GetCount(), 4);
    EXPECT_EQ(t.Get(1), "one");
    // IndexOf comes from TStrings and finds "two" for "TWO", so its search ignores case.
    EXPECT_EQ(t.IndexOf("TWO"), 2);

    EXPECT_THROW(t.Get(4), std::out_of_range);
    EXPECT_THROW(t.Get(-1), std::out_of_range);
    EXPECT_THROW(t.Delete(4), std::out_of_range);
    EXPECT_THROW(t.Insert(5, "x"), std::out_of_range);
    EXPECT_EQ(list.size(), 4u);

    t.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.objects().empty());
}

TEST(StrsTest, AssignmentCopiesLinesOnly) {
    TObject a;
    strs source{"x", "y"};
    source.adapter()->PutObject(0, &a);
    strs target{"old"};
    TObject b;
    target.adapter()->PutObject(1, &b);
    // Assignment replaces the lines but keeps the target's own objects table, so b stays at index
    // 1 and index 0 stays null.
    target = source;
    EXPECT_EQ(target, (strs{"x", "y"}));
    EXPECT_EQ(target.adapter()->GetObject(0), nullptr);
    EXPECT_EQ(target.adapter()->GetObject(1), &b);
    EXPECT_NE(target.adapter(), source.adapter());
    strs copy(source);
    EXPECT_EQ(copy.adapter()->GetCount(), 2);  // its adapter reaches the copy
    copy.push_back("z");
    EXPECT_EQ(source.size(), 2u);
    strs sized(3, str("s"));  // the vector's constructors give a bound adapter too
    EXPECT_EQ(sized.adapter()->GetCount(), 3);
    strs moved(std::move(sized));
    EXPECT_EQ(moved.adapter()->Get(2), "s");
}

TEST(StrsTest, AdapterGetStopsAtNul) {
    const char raw[] = {'a', '\0', 'b'};
    strs list{str(raw, 3)};
    EXPECT_EQ(list.adapter()->Get(0).Length(), 1);
    // GetText also stops each line at its NUL and ends it with CR LF.
    EXPECT_EQ(list.adapter()->GetText(), "a\r\n");
}

}  // namespace
