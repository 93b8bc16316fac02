/*
 * Tests SaveBytesToFile against a scratch folder: the exact bytes are written and a replaced
 * file's mode kept, a symbolic link survives, a write that fails part-way leaves the old file and
 * no temporary file, and targets that cannot be created raise EFCreateError with the right error
 * number and message.
 */
#include "formlib/savefile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

class SaveFileTest : public ::testing::Test {
protected:
    // Counts the entries in the scratch folder; a count of one after a save shows that no
    // temporary file was left beside the target.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(mDir.Path()), {}));
    }
    testsupport::TScratchDir mDir;
};

TEST_F(SaveFileTest, WritesExactBytesAndKeepsTheModeOfAReplacedFile) {
    const std::string path = mDir / "data.bin";
    WriteFile(path, "old");
    // 0640 differs from the usual 0666 less umask, so the check below shows the mode was taken
    // from the old file.
    chmod(path.c_str(), 0640);
    // The explicit length keeps the embedded NUL, so bytes after it must be written too.
    const std::string bytes("a\0b\r\n\xff", 6);
    SaveBytesToFile(path, bytes);
    EXPECT_EQ(ReadFile(path), bytes);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SaveFileTest, WritingThroughASymbolicLinkKeepsTheLink) {
    const std::string target = mDir / "real.txt", link = mDir / "link.txt";
    WriteFile(target, "old");
    fs::create_symlink(target, link);
    // The link path is passed; the bytes must land in real.txt while link.txt stays a link.
    SaveBytesToFile(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFileIntactAndNoTemporaryFile) {
    const std::string path = mDir / "keep.txt";
    WriteFile(path, "precious");
    // A file size limit makes the write fail part-way, as a full disk would.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // With a 4096-byte limit, writing 100000 bytes fails with EFBIG; SIGXFSZ is ignored because
    // its default action would end the test process.
    small.rlim_cur = 4096;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        SaveBytesToFile(path, std::string(100000, 'x'));
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.ErrorNumber(), EFBIG);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    // The limit and handler are restored before the file checks, so reading and later tests run
    // unrestricted.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(path), "precious");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SaveFileTest, UncreatableTargetsRaiseTheCreateError) {
    struct Case {
        std::string path;
        int err;
    };
    // A missing folder makes mkstemp fail with ENOENT, a folder as target hits the EISDIR check,
    // and an empty name is refused before any file call.
    const Case cases[] = {
        {mDir / "no/such/folder/x.txt", ENOENT},
        {mDir.Path(), EISDIR},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SaveBytesToFile(c.path, "x");
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError& e) {
            // The exception names the path as given, not the resolved one.
            EXPECT_EQ(e.FileName(), c.path);
            EXPECT_EQ(e.ErrorNumber(), c.err);
            EXPECT_EQ(std::string(e.what()),
                      "Cannot create file \"" + c.path + "\": " + std::strerror(c.err));
        }
    }
    // No case may leave anything behind in the scratch folder.
    EXPECT_EQ(FileCount(), 0u);
}

}  // namespace
