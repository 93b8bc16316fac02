/*
 * Checks LayoutText on the home layout and on a cleared record: six rows of keys, each key
 * character followed by its part text, then three summary lines. It also checks that
 * PrintLayoutText indents every line by two blanks and adds a label after only the last three
 * lines.
 */
#include "layout/layout_text.h"

#include <gtest/gtest.h>

#include "corelib/terminal.h"
#include "layout/gene.h"
#include "layout/test_layout.h"
#include "testsupport/streams.h"

namespace {

TEST(LayoutText, SixKeyRowsThenSummaryAndFingerShares) {
    Gene g = HomeLayout();
    g.score = 5000;
    g.penalty = 1000;
    g.birth = 7;
    for (int f = 0; f < 8; ++f) g.finger[f] = 10;
    strs lines = LayoutText(g);
    // Six key rows, then three summary lines: score and birth, the finger shares, and the hand
    // shares with the penalty.
    ASSERT_EQ(lines.size(), 9u);
    // Every key row: five columns per key (key, blank, two-column kana, blank),
    // each physical row indented by one column more than the one above.
    for (int r = 0; r < 6; ++r) {
        const str& line = lines[r];
        // Drawing rows come two to a physical row, so rows 0..5 start at columns 0, 0, 1, 1, 2, 2.
        const int indent = r / 2;
        for (int col = 0; col < 11; ++col) {
            const int k = r * 11 + col;
            const size_t at = indent + 5 * col;
            ASSERT_GT(line.size(), at + 3) << "row " << r;
            EXPECT_EQ(line[at], dvorak.all[k]) << "row " << r << " col " << col;
            EXPECT_EQ(line.substr(at + 2, 2), PartText(g.pos2part[k]))
                << "row " << r << " col " << col;
        }
    }
    EXPECT_EQ(lines[0].substr(0, 4),
              str("\" ") + PartText(PartOfCode(0xA7)));  // ぁ on the double quote
    EXPECT_NE(lines[6].find("5000    7 : "), std::string::npos) << lines[6];
    // Eight fingers of 10 strokes each hold 12.5% apiece, shown as 12.
    EXPECT_EQ(lines[7].rfind("指 左 4:12 3:12 2:12 1:12 / 1:12 2:12 3:12 4:12 右", 0), 0u)
        << lines[7];
    EXPECT_NE(lines[8].find("罰25.00%"), std::string::npos) << lines[8];
}

// With no strokes and no score, every share reads 0 and the penalty 0.00%.
TEST(LayoutText, DeadRecordWithNoLoadsPrintsZeroShares) {
    Gene g;
    g.Clear();
    strs lines = LayoutText(g);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NE(lines[7].find("4: 0 3: 0"), std::string::npos) << lines[7];
    EXPECT_NE(lines[8].find("罰0.00%"), std::string::npos) << lines[8];
}

// The terminal's text names what each summary line holds, beside the line.
TEST(LayoutText, PrintedSummaryLinesCarryTheirLabels) {
    Gene g = HomeLayout();
    g.score = 43973500;
    g.birth = 15;
    testsupport::TStreamCapture out;
    PrintLayoutText(out.File(), g);
    strs shown;
    std::string text = out.Text();
    for (size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
        shown.push_back(text.substr(0, at));
    const strs plain = LayoutText(g);
    ASSERT_EQ(shown.size(), plain.size());
    // Only the last three lines carry labels. The lines before them must match LayoutText's lines
    // exactly, indented by two blanks, in their TerminalText form.
    const size_t summary = shown.size() - 3;
    for (size_t i = 0; i < summary; ++i) EXPECT_EQ(shown[i], TerminalText("  " + plain[i]));
    const char* const labels[] = {"<- score, generation of birth : fixed-key flags",
                                  "<- share of strokes per finger", "<- both hands' fingers"};
    for (size_t i = 0; i < 3; ++i) {
        const str& line = shown[summary + i];
        // A labelled line still starts with the drawn text, and the label comes after padding.
        EXPECT_EQ(line.rfind(TerminalText("  " + plain[summary + i]), 0), 0u) << line;
        EXPECT_NE(line.find(labels[i]), str::npos) << line;
    }
    EXPECT_NE(shown[summary].find("43973500   15 : "), str::npos) << shown[summary];
}

}  // namespace
