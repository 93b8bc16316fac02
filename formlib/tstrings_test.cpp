/*
 * Tests TStrings' derived operations on a vector-backed list: that they move lines and objects
 * together, that IndexOf folds only ASCII case, how SetText splits text, that GetText ends every
 * line with CR LF, and that SaveToFile and LoadFromFile round-trip, report errors and leave
 * nothing behind.
 */
#include "formlib/tstrings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "formlib/fcreate_error.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// A list that keeps objects beside the lines, moving with them.
class TVectorStrings : public TStrings {
public:
    // at() throws std::out_of_range for an index outside the list.
    AnsiString Get(int i) const override { return mLines.at(static_cast<size_t>(i)).first; }
    int GetCount() const override { return static_cast<int>(mLines.size()); }
    TObject* GetObject(int i) const override { return mLines.at(static_cast<size_t>(i)).second; }
    void PutObject(int i, TObject* o) override { mLines.at(static_cast<size_t>(i)).second = o; }
    void Clear() override { mLines.clear(); }
    void Delete(int i) override { mLines.erase(mLines.begin() + i); }
    // A new line gets a null object, so AddObject and InsertObject must set the object afterwards.
    void Insert(int i, const AnsiString& s) override {
        mLines.insert(mLines.begin() + i, {s, nullptr});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& l : mLines) out.push_back(l.first.Std());
        return out;
    }

private:
    std::vector<std::pair<AnsiString, TObject*>> mLines;
};

// Gives each file test its own scratch folder and paths inside it.
class TStringsFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return mDir / name; }
    testsupport::TScratchDir mDir;
};

TEST(TStringsTest, InheritedOperationsGoThroughTheStorageOperations) {
    TVectorStrings list;
    TObject a, b;
    EXPECT_EQ(list.Add("one"), 0);
    EXPECT_EQ(list.AddObject("two", &a), 1);
    EXPECT_EQ(list.Objects(1), &a);
    // Inserting at 0 shifts "two" and its object to index 2.
    list.InsertObject(0, "zero", &b);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(list.Objects(0), &b);

    list.Put(2, "TWO");  // keeps the object of the line
    EXPECT_EQ(list.Strings(2), "TWO");
    EXPECT_EQ(list.Objects(2), &a);

    // Before the swap the lines are zero, one, TWO with objects b, null, a.
    list.Exchange(0, 2);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"TWO", "one", "zero"}));
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.Objects(2), &b);

    // Deleting TWO leaves one, zero; inserting at 2 puts TWO last with its object.
    list.Move(0, 2);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"one", "zero", "TWO"}));
    EXPECT_EQ(list.Objects(2), &a);
    EXPECT_EQ(list.IndexOfObject(&b), 1);
    // "one" was added with Add, so its object is null and it is found first.
    EXPECT_EQ(list.IndexOfObject(nullptr), 0);

    list.AddStrings(list);  // adding a list to itself doubles it
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Objects(5), &a);
}

TEST(TStringsTest, IndexOfIgnoresAsciiCaseButNotDoubleByteCharacters) {
    TVectorStrings list;
    list.Add("Alpha");
    list.Add("\x83\x61");  // second byte 'a'
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("\x83\x61"), 1);
    // A second byte that differs only in ASCII case must not match within a double-byte character.
    EXPECT_EQ(list.IndexOf("\x83\x41"), -1);  // second byte 'A': another character
    // A prefix is no match, since the lengths differ.
    EXPECT_EQ(list.IndexOf("Alph"), -1);
}

TEST(TStringsTest, SetTextSplitsAtEveryLineBreakAndStopsAtNul) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // "\n" gives one empty line; the explicit length 7 keeps the NUL, after which SetText drops
    // "c" and "d".
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TVectorStrings list;
        // The line added first shows that SetText clears the list before adding.
        list.Add("old");
        list.SetText(AnsiString(c.text));
        EXPECT_EQ(list.Lines(), c.lines);
    }
}

TEST(TStringsTest, GetTextEndsEveryLineWithCrLf) {
    TVectorStrings list;
    // An empty list gives empty text, not a lone CR LF.
    EXPECT_EQ(list.GetText(), "");
    list.Add("a");
    list.Add("");
    list.Add("\x82\xa0");
    // An empty line contributes only its CR LF; the raw bytes pass through unchanged.
    EXPECT_EQ(list.GetText(), "a\r\n\r\n\x82\xa0\r\n");
    TMemoryStream stream;
    // SaveToStream writes the same bytes as GetText.
    list.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), "a\r\n\r\n\x82\xa0\r\n");
}

TEST_F(TStringsFileTest, SaveToFileWritesCrLfAndReplacesTheFile) {
    TVectorStrings list;
    list.Add("first");
    list.Add("second");
    const std::string path = Path("out.txt");
    // The old content is longer than the new, so leftover bytes would show if the file were
    // overwritten in place.
    testsupport::WriteFile(path, "a much longer old content that must disappear entirely\n");
    list.SaveToFile(path);
    EXPECT_EQ(testsupport::ReadFile(path), "first\r\nsecond\r\n");

    TVectorStrings back;
    // Loading splits the CR LF text back into the same two lines.
    back.LoadFromFile(path);
    EXPECT_EQ(back.Lines(), list.Lines());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir.Path()), {}), 1)
        << "no temporary file is left";
}

TEST_F(TStringsFileTest, SaveToFileInMissingFolderRaisesTheCreateErrorNamingFileAndReason) {
    TVectorStrings list;
    list.Add("x");
    // The folder does not exist, so the temporary file cannot be created and the reason is ENOENT.
    const std::string path = Path("missing/out.txt");
    try {
        list.SaveToFile(path);
        FAIL() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.FileName(), path);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        // The reason text is strerror's wording for ENOENT.
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
}

TEST_F(TStringsFileTest, LoadFromMissingFileRaisesAndKeepsTheList) {
    TVectorStrings list;
    list.Add("keep");
    // The open fails before SetText's Clear, so "keep" remains.
    EXPECT_THROW(list.LoadFromFile(Path("absent.txt")), EFOpenError);
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"keep"});
}

}  // namespace
