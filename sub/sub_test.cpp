/*
 * Unit tests for the sectioned-text helpers and CanvasPrintf, run under GoogleTest. Each test
 * feeds literal lines, several holding Shift-JIS lead bytes, to one helper and checks the
 * resulting lines, indices or key/value pair. CanvasPrintf is checked through a canvas subclass
 * that records every TextOut call together with the background mode in force at that moment. The
 * tests share no state; Lines turns a strs into a std::vector<std::string> so that whole lists
 * compare and print in failure messages.
 */
#include "sub/sub.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "formlib/software_canvas.h"

namespace {

std::vector<std::string> Lines(const strs& s) {
    return std::vector<std::string>(s.begin(), s.end());
}

TEST(SubTest, TrimWhite) {
    EXPECT_EQ(TrimWhite(" \t text \r\n"), "text");
    EXPECT_EQ(TrimWhite("   "), "");
    EXPECT_EQ(TrimWhite(""), "");
    EXPECT_EQ(TrimWhite("\x81\x40x\x81\x40"), "\x81\x40x\x81\x40");  // a full-width blank is kept
}

TEST(SubTest, StripCommentsCutsTrimsAndDropsEmptyLinesButKeepsObjects) {
    // Odd and even runs of lead bytes differ: in "a\x83\x83\x83# x" the pair 83 83 is one
    // character and the third 83 takes the "#", so nothing is cut; in "\x83\x83# x" the pair ends
    // before the "#", which cuts the line to "\x83\x83".
    strs lines{"  score = 1234   # remark", "# only a remark", "", "<MAIN>", "name = \"a#b\"",
               "\x83\x5c#x",
               // A "#" right after a lead byte is that character's second byte.
               "\x83#x", "a\x83\x83\x83# x", "\x83\x83# x", " \t\r\n"};
    // The object stored at index 0 must still be there afterwards, although three of the lines
    // were dropped.
    TObject marker;
    lines.adapter()->PutObject(0, &marker);
    StripComments(lines);
    EXPECT_EQ(Lines(lines),
              (std::vector<std::string>{"score = 1234", "<MAIN>", "name = \"a", "\x83\x5c",
                                        "\x83#x", "a\x83\x83\x83# x", "\x83\x83"}));
    EXPECT_EQ(lines.adapter()->GetObject(0), &marker);
}

TEST(SubTest, GetSectionMatchesTagsInAnyCaseAsWholeLines) {
    for (const char* tags : {"MAIN", "main", "Main"}) {
        SCOPED_TRACE(tags);
        strs in{"x", str("<") + tags + ">", "a = 1", "b = 2", str("</") + tags + ">", "y"};
        strs out;
        int start = 0, end = -1;
        GetSection(out, in, "main", &start, &end);
        EXPECT_EQ(Lines(out), (std::vector<std::string>{"a = 1", "b = 2"}));
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 4);
    }
    // A tag line must match whole, so a leading blank hides the section: out is still emptied, but
    // start and end keep their values. Once StripComments trims the line, the same section is
    // found.
    strs indented{" <MAIN>", "a", "</MAIN>"};
    strs out{"stale"};
    int start = 0, end = 77;
    GetSection(out, indented, "MAIN", &start, &end);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 77);
    StripComments(indented);
    GetSection(out, indented, "MAIN");
    EXPECT_EQ(Lines(out), std::vector<std::string>{"a"});
}

TEST(SubTest, GetSectionUpperCasesOnlyAsciiLettersOfATag) {
    // A trail byte that looks like a letter is part of its character and is
    // compared unchanged; a lone lead byte at the end is a plain byte.
    struct Case {
        const char* line;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"<\x83"
         "a>",
         "\x83"
         "a",
         true},
        {"<\x83"
         "a>",
         "\x83"
         "A",
         false},
        {"<\x83"
         "A>",
         "\x83"
         "a",
         false},
        {"<g\x83"
         "a1>",
         "G\x83"
         "a1",
         true},
        {"<ab\x83>", "AB\x83", true},
        {"<ab\x83>", "ab\x84", false},
        {"<ab>", "abc", false},
        {"<a-z_@[`{>", "A-Z_@[`{", true},
        {"<\x82\xa0x>", "\x82\xa0X", true},
        {"<\x82\xa0x>", "\x82\xc0X", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The closing tag is built by putting "</" in front of the opening line without its "<",
        // so both tags carry the same bytes.
        const strs in{c.line, "body", str("</") + (c.line + 1)};
        strs out;
        int start = 0, end = -1;
        GetSection(out, in, c.name, &start, &end);
        EXPECT_EQ(!out.empty(), c.found);
        EXPECT_EQ(end, c.found ? 2 : -1);
    }
}

TEST(SubTest, GetSectionWalksConsecutiveSectionsFromTheLastEnd) {
    strs in{"<G>", "first", "</G>", "<G>", "second", "</G>", "<G>", "open"};
    strs out;
    int start = 0, end = 0;
    GetSection(out, in, "g", &start, &end);
    EXPECT_EQ(Lines(out), std::vector<std::string>{"first"});
    // Resuming at the previous closing line is safe, because that line is not an opening tag.
    start = end;
    GetSection(out, in, "g", &start, &end);
    EXPECT_EQ(Lines(out), std::vector<std::string>{"second"});
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    start = end;
    GetSection(out, in, "g", &start, &end);  // opened, never closed
    EXPECT_EQ(Lines(out), std::vector<std::string>{"open"});
    EXPECT_EQ(start, 6);
    // The third section never closes, so end keeps the 5 left by the second call while start moves
    // to 6.
    EXPECT_EQ(end, 5);
}

TEST(SubTest, GetSectionWithABadStartOrIntoItsOwnInputIsSafe) {
    strs in{"<A>", "x", "</A>"};
    strs out{"stale"};
    // -1 lies before the list, and 4 and INT_MAX lie past its size of 3. None of them may index
    // the list, and both indices must stay as they were.
    for (int bad : {-1, 4, INT_MAX}) {
        int start = bad, end = -5;
        GetSection(out, in, "A", &start, &end);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(start, bad);
        EXPECT_EQ(end, -5);
    }
    int start = 3;  // the end of the list is a valid start that finds nothing
    GetSection(out, in, "A", &start);
    EXPECT_TRUE(out.empty());
    // out and in are the same list: the section body {"x"} replaces the input.
    GetSection(in, in, "A");
    EXPECT_EQ(Lines(in), std::vector<std::string>{"x"});
}

TEST(SubTest, SplitKeyValue) {
    struct Case {
        const char* line;
        bool ok;
        const char* key;
        const char* value;
    };
    // A lone quote is not a pair and stays in the value. In "a==b" the value is the empty piece
    // between the two "=", and "b" is dropped. In "\x83\x83\x83= v" the third lead byte takes the
    // "=", so no separator is left.
    const Case cases[] = {
        {"score = 1234", true, "SCORE", "1234"},
        {"mComment = \"a b\"", true, "MCOMMENT", "a b"},
        {"k = \"\"", true, "K", ""},
        {"k = \"", true, "K", "\""},
        {"k = \"x", true, "K", "\"x"},
        {"no equals sign", false, "", ""},
        {"", false, "", ""},
        {"a = b = c", true, "A", "b"},
        {"k =", true, "K", ""},
        {"= v", true, "", "v"},
        {"\x83\x61key = \x82\xa0", true, "\x83\x61KEY", "\x82\xa0"},
        // "=" after a lead byte is that character's second byte, no separator.
        {"k\x83= v", false, "", ""},
        {"a = \x83=b = c", true, "A", "\x83=b"},
        {"k = v\x83", true, "K", "v\x83"},
        {"a==b", true, "A", ""},
        // Runs of lead bytes: a pair is one character, an odd run takes the "=".
        {"\x83\x83= v", true, "\x83\x83", "v"},
        {"\x83\x83\x83= v", false, "", ""},
        {"a = \x83\x83\x83=b = c", true, "A", "\x83\x83\x83=b"},
        // The closing quote must start the value's last character.
        {"k = \"\x83\"", true, "K", "\"\x83\""},
        {"k = \"x\x83", true, "K", "\"x\x83"},
        {"k = \" a \"", true, "K", " a "},
        {" \t k\r = v \n", true, "K", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both outputs start as "old" so that a false result proves they are emptied.
        str key = "old", value = "old";
        EXPECT_EQ(SplitKeyValue(key, value, c.line), c.ok);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
    }
}

// Records what reaches the canvas.
class TRecordingCanvas : public TSoftwareCanvas {
public:
    using TSoftwareCanvas::TSoftwareCanvas;
    // The call is recorded, mode included, before the real drawing, so the bitmap still changes.
    void TextOut(int x, int y, const AnsiString& text) override {
        calls.push_back({x, y, text.Std(), GetBkMode()});
        TSoftwareCanvas::TextOut(x, y, text);
    }
    struct Call {
        int x, y;
        std::string text;
        int mode;
    };
    std::vector<Call> calls;
};

TEST(SubTest, CanvasPrintfDrawsTransparentAndReturnsTheNextLine) {
    TBitmap bmp;
    bmp.SetSize(100, 50);
    TRecordingCanvas canvas(bmp);
    canvas.Font->Height = -12;
    // With a blue brush, an opaque draw would leave blue under the text; the white pixel at (5, 6)
    // shows that none was painted.
    canvas.Brush->Color = clBlue;
    int y = CanvasPrintf(&canvas, 3, 4, "Year%04d State%02d\n", 7, 2);
    // One line's height is measured from "x". The trailing "\n" adds no second line and is not
    // drawn.
    EXPECT_EQ(y, 4 + canvas.TextHeight("x"));
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].text, "Year0007 State02");
    EXPECT_EQ(canvas.calls[0].mode, TRANSPARENT);
    EXPECT_EQ(canvas.calls[0].x, 3);
    // After the call, the mode is OPAQUE again, although the text itself was drawn TRANSPARENT.
    EXPECT_EQ(canvas.GetBkMode(), OPAQUE);
    EXPECT_EQ(bmp.PixelAt(5, 6), clWhite);  // no opaque background was painted
}

}  // namespace
