/*
 * Checks the settings rewrite at two levels: MozcConfigWithTable on hand-built wire bytes,
 * malformed ones included, and InstallMozcTable on a scratch home folder. The install tests cover
 * creating the file, numbering backups and leaving an unparsable file alone.
 */
#include "kanaexport/mozc_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The three fields the install appends, for a table of up to 127 bytes.
str Appended(const std::string& table) {
    // These are the bytes PutVarint emits: tag 320 (field 40, varint) is 0xC0 0x02, tag 346 (field
    // 43, bytes) is 0xDA 0x02, and tag 448 (field 56, varint) is 0xC0 0x03. The single length byte
    // holds only lengths up to 127.
    std::string s("\xC0\x02\x00", 3);
    s += "\xDA\x02";
    s += static_cast<char>(table.size());
    s += table;
    s.append("\xC0\x03\x00", 3);
    return s;
}

TEST(MozcConfigWithTable, KeepsOtherFieldsAndReplacesOurs) {
    // field 1 varint 300, field 2 a nested message, field 3 fixed64, field 4
    // fixed32, and old copies of 40 (= 1), 43 ("old") and 56 (= 1) between them.
    const str other1("\x08\xAC\x02", 3);
    const str other2("\x12\x03\x08\x01\x10", 5);
    const str other3("\x19\x01\x02\x03\x04\x05\x06\x07\x08", 9);
    const str other4("\x25\x01\x02\x03\x04", 5);
    const str old40("\xC0\x02\x01", 3), old43("\xDA\x02\x03old", 6), old56("\xC0\x03\x01", 3);
    const str message = other1 + old40 + other2 + old43 + other3 + old56 + other4;
    const auto result = MozcConfigWithTable(message, "a\tb\n");
    ASSERT_TRUE(result.has_value());
    // The other four fields keep their order, and the three owned fields move to the end.
    EXPECT_EQ(*result, other1 + other2 + other3 + other4 + Appended("a\tb\n"));

    // A fresh file and a second install both end with exactly one copy.
    EXPECT_EQ(MozcConfigWithTable("", "x"), Appended("x"));
    // Installing over an earlier install replaces its table instead of adding a second copy.
    EXPECT_EQ(MozcConfigWithTable(*MozcConfigWithTable("", "x"), "yz"), Appended("yz"));
}

TEST(MozcConfigWithTable, LongTableGetsAMultiByteLength) {
    const str table(300, 'k');
    const auto result = MozcConfigWithTable("", table);
    ASSERT_TRUE(result.has_value());
    // The 3 bytes of field 40 come first, then the tag and the 300-byte length (0xAC 0x02) at
    // offsets 3 to 6, the table from offset 7, and 3 bytes of field 56 at the end.
    EXPECT_EQ(result->substr(3, 4), str("\xDA\x02\xAC\x02", 4));
    EXPECT_EQ(result->substr(7, 300), table);
    EXPECT_EQ(result->size(), 3u + 4u + 300u + 3u);
}

TEST(MozcConfigWithTable, RefusesMalformedMessages) {
    const str cases[] = {
        str("\x08", 1),                                               // varint value missing
        str("\x08\xFF", 2),                                           // varint cut off
        str("\x12\x05\x01\x02", 4),                                   // length beyond the end
        str("\x19\x01\x02\x03", 4),                                   // fixed64 cut off
        str("\x1D\x01", 2),                                           // fixed32 cut off
        str("\x0B\x0C", 2),                                           // group (wire type 3)
        str("\x0E\x00", 2),                                           // wire type 6
        str("\x00\x01", 2),                                           // field number 0
        str("\x08\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 12),  // varint of 11 bytes
        str("plain text, not a message"),
    };
    // Every case must be refused as a whole rather than partly copied.
    for (const str& c : cases) EXPECT_FALSE(MozcConfigWithTable(c, "t").has_value()) << c;
}

class InstallMozcTableTest : public ::testing::Test {
protected:
    static str Read(const std::string& path) { return testsupport::ReadFile(path); }
    static void Write(const fs::path& p, const str& bytes) {
        fs::create_directories(p.parent_path());
        testsupport::WriteFile(p.string(), bytes);
    }
    fs::path Config() const { return fs::path(home.Path()) / ".config" / "mozc" / "config1.db"; }
    testsupport::TScratchDir home{"kanaexport"};
};

TEST_F(InstallMozcTableTest, CreatesTheFileWhenMissing) {
    const MozcInstall done = InstallMozcTable(home.Path(), "t1");
    EXPECT_EQ(done.configPath, Config().string());
    EXPECT_EQ(done.backupPath, "");
    EXPECT_EQ(Read(Config().string()), Appended("t1"));
}

TEST_F(InstallMozcTableTest, BacksUpTheOldFileWithoutOverwritingOlderBackups) {
    const str original("\x08\x01", 2);
    Write(Config(), original);
    // The first install backs up the original as config1.db.bak; the second uses config1.db.bak1
    // and holds the first install's result.
    const MozcInstall first = InstallMozcTable(home.Path(), "t1");
    EXPECT_EQ(first.backupPath, (Config().parent_path() / "config1.db.bak").string());
    EXPECT_EQ(Read(first.backupPath), original);
    // The original field stays ahead of the appended three.
    EXPECT_EQ(Read(Config().string()), original + Appended("t1"));

    const MozcInstall second = InstallMozcTable(home.Path(), "t2");
    EXPECT_EQ(second.backupPath, (Config().parent_path() / "config1.db.bak1").string());
    EXPECT_EQ(Read(first.backupPath), original);
    EXPECT_EQ(Read(second.backupPath), original + Appended("t1"));
    EXPECT_EQ(Read(Config().string()), original + Appended("t2"));
}

TEST_F(InstallMozcTableTest, LeavesAnUnreadableFileAlone) {
    const str garbage = "not a settings message";
    Write(Config(), garbage);
    // Parsing fails before any write, so neither the settings file nor a backup is touched.
    EXPECT_THROW(InstallMozcTable(home.Path(), "t1"), std::runtime_error);
    EXPECT_EQ(Read(Config().string()), garbage);
    EXPECT_FALSE(fs::exists(Config().parent_path() / "config1.db.bak"));
}

}  // namespace
