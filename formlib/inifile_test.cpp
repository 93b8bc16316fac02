/*
 * Checks how TMemIniFile reads INI text: string, integer, bool and float lookups with their
 * defaults, section and key listing, and loading from a file. The fixture parses the shared kIni
 * through SetText, so each TEST_F starts from a fresh parse. Most checks are tables of cases, each
 * traced by its names so that a failure points to one key. TListStrings collects the listing
 * calls' output into a plain vector.
 */
#include "formlib/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formlib/tstrings.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// A TStrings over a vector, so a listing can be compared whole with an expected vector; objects
// are never stored and GetObject always gives nullptr.
class TListStrings : public TStrings {
public:
    AnsiString Get(int i) const override { return mLines[static_cast<size_t>(i)]; }
    int GetCount() const override { return static_cast<int>(mLines.size()); }
    TObject* GetObject(int) const override { return nullptr; }
    void PutObject(int, TObject*) override {}
    void Clear() override { mLines.clear(); }
    void Delete(int i) override { mLines.erase(mLines.begin() + i); }
    void Insert(int i, const AnsiString& s) override { mLines.insert(mLines.begin() + i, s); }
    std::vector<AnsiString> mLines;
};

// The text mixes CRLF, LF-only and CR-only line ends and holds a comment, a key before any
// section, a key given twice and a section header repeated in another case, so each case below
// exercises one parsing rule. The sample00 value holds high bytes that must come back byte for
// byte.
const char kIni[] =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[Evolay]\r\n"
    "  Tapclock =  save.log  \r\n"
    "StopYear=120\r\n"
    "Bad=12x\r\n"
    "Hex=0x1F\r\n"
    "Dollar=$10\r\n"
    "Neg= -5\r\n"
    "Empty=\r\n"
    "Eq=a=b\r\n"
    "Quoted=\"q v\"\r\n"
    "   ; indented comment=1\r\n"
    "no equals sign here\r\n"
    "Flag=1\r\n"
    "Zero=0\r\n"
    "Word=true\r\n"
    "Float=1.5e1\r\n"
    "FloatBad=1,5\r\n"
    "sample00=\x83\x65\x83\x4c\x83\x58\x83\x67.txt 20000 1.5\r\n"
    "StopYear=7\r\n"
    "[ Other ]\n"
    "key=lf only\n"
    "[evolay]\r"
    "StopYear=99\r"
    "Late=cr only\r";

class TMemIniFileTest : public ::testing::Test {
protected:
    // Every test gets its own TMemIniFile, parsed again from kIni.
    TMemIniFileTest() { mIni.SetText(kIni); }
    TMemIniFile mIni;
};

TEST_F(TMemIniFileTest, StringsAreTrimmedAndNamesCaseInsensitive) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The expectations trace the rules: spaces around names and values are trimmed ("  Tapclock =
    // save.log  " gives "save.log"), only the first '=' splits (Eq gives "a=b"), quotes are kept,
    // and names match in any case. Lines before the first section, comment lines and lines without
    // '=' are no keys, so they read as the default.
    const Case cases[] = {
        {"Evolay", "Tapclock", "save.log"},
        {"EVOLAY", "tapclock", "save.log"},
        {"Evolay", "Empty", ""},
        {"Evolay", "Eq", "a=b"},
        {"Evolay", "Quoted", "\"q v\""},
        {"Evolay", "sample00", "\x83\x65\x83\x4c\x83\x58\x83\x67.txt 20000 1.5"},
        {"Other", "KEY", "lf only"},
        {"Evolay", "orphan", "dflt"},
        {"Evolay", "; indented comment", "dflt"},
        {"Evolay", "no equals sign here", "dflt"},
        {"Evolay", "Late", "dflt"},  // a repeated section is not read
        {"Missing", "Tapclock", "dflt"},
        {"Evolay", "Missing", "dflt"},
    };
    for (const Case& c : cases) {
        // Labels any failure with section/key.
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(mIni.ReadString(c.section, c.key, "dflt"), c.expected);
    }
}

TEST_F(TMemIniFileTest, NumbersFallBackToTheDefault) {
    struct Case {
        const char* key;
        int expected;
    };
    // "0x1F" reads as 31 and "$10" as 16, and " -5" with its leading space as -5. "12x", an empty
    // value and text such as "save.log" give the default 999. StopYear reads 120, not the later 7
    // or the 99 of the repeated section.
    const Case cases[] = {
        {"StopYear", 120},  // the first of two keys wins
        {"Bad", 999},      {"Hex", 31},      {"Dollar", 16},    {"Neg", -5},
        {"Empty", 999},    {"Missing", 999}, {"Tapclock", 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(mIni.ReadInteger("Evolay", c.key, 999), c.expected);
    }
    // A bool is read as a number: nonzero is true, 0 false. "true" is not a number, so the two
    // calls with opposite defaults each return their default.
    EXPECT_TRUE(mIni.ReadBool("Evolay", "Flag", false));
    EXPECT_FALSE(mIni.ReadBool("Evolay", "Zero", true));
    EXPECT_TRUE(mIni.ReadBool("Evolay", "Word", true));  // not a number: the default
    EXPECT_FALSE(mIni.ReadBool("Evolay", "Word", false));
    // "1.5e1" reads as 15; "1,5" with a comma and an empty value fall back to 2.5.
    EXPECT_DOUBLE_EQ(mIni.ReadFloat("Evolay", "Float", 0), 15.0);
    EXPECT_DOUBLE_EQ(mIni.ReadFloat("Evolay", "FloatBad", 2.5), 2.5);
    EXPECT_DOUBLE_EQ(mIni.ReadFloat("Evolay", "Empty", 2.5), 2.5);
}

TEST_F(TMemIniFileTest, SectionsAndKeysAreListedInFileOrder) {
    // Section and value lookups ignore case; a value that exists but is empty still counts, while
    // a key before any section belongs to none.
    EXPECT_TRUE(mIni.SectionExists("other"));
    EXPECT_FALSE(mIni.SectionExists("nope"));
    EXPECT_TRUE(mIni.ValueExists("Evolay", "EMPTY"));
    EXPECT_FALSE(mIni.ValueExists("Evolay", "orphan"));
    TListStrings list;
    mIni.ReadSections(list);
    // The listing keeps every header in file order, so "evolay" appears on its own although
    // lookups treat it as Evolay.
    EXPECT_EQ(list.mLines, (std::vector<AnsiString>{"Evolay", "Other", "evolay"}));
    // The same list is reused: each call replaces its contents rather than appending, and a
    // missing section leaves it empty.
    mIni.ReadSection("Other", list);
    EXPECT_EQ(list.mLines, (std::vector<AnsiString>{"key"}));
    mIni.ReadSectionValues("other", list);
    EXPECT_EQ(list.mLines, (std::vector<AnsiString>{"key=lf only"}));
    mIni.ReadSection("nope", list);
    EXPECT_TRUE(list.mLines.empty());
}

// Writes a file into a scratch directory, reads it with case-insensitive names, then deletes it
// and shows that a path with no file builds an empty ini, so every read gives its default.
TEST(TMemIniFileFileTest, ReadsAFileAndAMissingFileReadsEmpty) {
    testsupport::TScratchDir dir;
    const std::string path = dir / "test.ini";
    testsupport::WriteFile(path, "[S]\r\nN=3\r\n");
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("s", "n", 0), 3);
    std::filesystem::remove(path);

    TMemIniFile missing(path);
    EXPECT_FALSE(missing.SectionExists("S"));
    EXPECT_EQ(missing.ReadInteger("S", "N", 42), 42);
}

}  // namespace
