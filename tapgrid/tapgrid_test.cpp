#include "tapgrid/tapgrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string HEADER = "k1\x81\x5Fk2\t";  // full-width reverse solidus

TEST(Tapgrid, BuildsTheMatrixOfAverages) {
    struct Case {
        const char* name;
        strs lines;
        std::string text;
    };
    const Case cases[] = {
        {"rows are first keys, columns second keys",
         {"ab 2 300", "ba 1 90"},
         HEADER + "a\tb\t\r\na\t  0\t150\t\r\nb\t 90\t  0\t\r\n"},
        {"runs of spaces separate like one",
         {"ab  2   300  "},
         HEADER + "a\tb\t\r\na\t  0\t150\t\r\nb\t  0\t  0\t\r\n"},
        {"the first line for a pair wins", {"aa 1 7", "aa 1 900"}, HEADER + "a\t\r\na\t  7\t\r\n"},
        {"a count-0 line adds no key",
         {"aa 1 5", "ab 0 0", "cc 0 7"},
         HEADER + "a\t\r\na\t  5\t\r\n"},
        {"prefix notation", {"aa 0x2 0454"}, HEADER + "a\t\r\na\t150\t\r\n"},
        {"not three fields", {"aa 1 5 6", "aa 1", "bb\t1\t5"}, HEADER + "\r\n"},
        {"numbers that do not fit are skipped",
         {"aa -1 5", "bb 1 4294967296", "cc 2 4294967295"},
         HEADER + "c\t\r\nc\t2147483648\t\r\n"},
        {"keys ordered as signed bytes",
         {"\xE0\xE0 1 4", "aa 1 2"},
         HEADER + "\xE0\ta\t\r\n\xE0\t  4\t  0\t\r\na\t  0\t  2\t\r\n"},
        {"empty log", {}, HEADER + "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TapgridText(c.lines), c.text) << c.name;
    }
}

class TapgridProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tapgrid_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Run(const str& in, const str& out, int expectedCode) {
        char* buf = nullptr;
        size_t len = 0;
        std::FILE* err = open_memstream(&buf, &len);
        EXPECT_EQ(RunTapgrid(in, out, err), expectedCode);
        std::fclose(err);
        std::string text(buf, len);
        std::free(buf);
        return text;
    }
    fs::path mDir;
};

TEST_F(TapgridProgram, WritesTheTableFile) {
    std::ofstream(mDir / "save.log", std::ios::binary) << "ab 2 300\r\nba 1 90\r\n";
    EXPECT_EQ(Run((mDir / "save.log").string(), (mDir / "zOut.txt").string(), 0), "");
    std::ifstream in(mDir / "zOut.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), HEADER + "a\tb\t\r\na\t  0\t150\t\r\nb\t 90\t  0\t\r\n");
}

TEST_F(TapgridProgram, AMissingLogIsReportedWithItsName) {
    const str log = (mDir / "save.log").string();
    const std::string err = Run(log, (mDir / "zOut.txt").string(), 1);
    EXPECT_NE(err.find(log), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(mDir / "zOut.txt"));
}

TEST_F(TapgridProgram, AnOutputThatCannotBeCreatedIsReported) {
    std::ofstream(mDir / "save.log") << "ab 2 300\n";
    const str out = (mDir / "none" / "zOut.txt").string();
    const std::string err = Run((mDir / "save.log").string(), out, 1);
    EXPECT_NE(err.find(out), std::string::npos) << err;
}

}  // namespace
