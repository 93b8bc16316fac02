/*
 * Tests the matrix builder on in-memory lines and the whole program on files in a scratch folder.
 * A case table feeds TapgridText and compares its exact text, header and CR LF ends included. The
 * TapgridProgram fixture runs RunTapgrid with its error stream captured, checks the exit code and
 * returns the captured text.
 */
#include "tapgrid/tapgrid.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"
#include "testsupport/streams.h"

namespace {

namespace fs = std::filesystem;

const std::string HEADER = "k1\x81\x5Fk2\t";  // full-width reverse solidus

TEST(Tapgrid, BuildsTheMatrixOfAverages) {
    struct Case {
        const char* name;
        strs lines;
        std::string text;
    };
    // Worked values: 300 ms over 2 samples shows 150. "0x2 0454" reads as 2 and octal 300, also
    // 150. 4294967295 over 2 samples prints as 2147483648 once the float mean is rounded.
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
        // 0x81 is a lead byte: the space after it is its second byte, not a
        // separator, so the line has two fields.
        {"a space after a lead byte separates nothing", {"\x81 5 100"}, HEADER + "\r\n"},
        {"a space after a whole character separates",
         {"\x81@ 1 5"},
         HEADER + "\x81\t@\t\r\n\x81\t  0\t  5\t\r\n@\t  0\t  0\t\r\n"},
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
    // Sends the program's messages to a capture, checks the exit code and returns the captured
    // text, so each test can search it.
    std::string Run(const str& in, const str& out, int expectedCode) {
        testsupport::TStreamCapture err;
        EXPECT_EQ(RunTapgrid(in, out, err.File()), expectedCode);
        return err.Text();
    }
    testsupport::TScratchDir mDir;
};

TEST_F(TapgridProgram, WritesTheTableFile) {
    testsupport::WriteFile(mDir / "save.log", "ab 2 300\r\nba 1 90\r\n");
    EXPECT_EQ(Run(mDir / "save.log", mDir / "zOut.txt", 0), "");
    EXPECT_EQ(testsupport::ReadFile(mDir / "zOut.txt"),
              HEADER + "a\tb\t\r\na\t  0\t150\t\r\nb\t 90\t  0\t\r\n");
}

TEST_F(TapgridProgram, AMissingLogIsReportedWithItsName) {
    const str log = mDir / "save.log";
    // The fresh scratch folder holds no log, so the read fails before any output is made. The
    // message must name the path and the system's reason.
    const std::string err = Run(log, mDir / "zOut.txt", 1);
    EXPECT_NE(err.find(log), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(mDir / "zOut.txt"));
}

TEST_F(TapgridProgram, AnOutputThatCannotBeCreatedIsReported) {
    testsupport::WriteFile(mDir / "save.log", "ab 2 300\n");
    // The subfolder none is never created, so writing zOut.txt inside it fails.
    const str out = mDir / "none/zOut.txt";
    const std::string err = Run(mDir / "save.log", out, 1);
    EXPECT_NE(err.find(out), std::string::npos) << err;
}

}  // namespace
