#include "kanatype/layout_picture.h"

#include <gtest/gtest.h>

#include "kanatype/kana_test_layout.h"

namespace {

// The cell of key c: its rect element (the drawing writes the rect, the key
// character, then the number when lit).
str CellOf(const str& svg, char c) {
    const str label = str("text-anchor=\"end\">") + c + "</text>";
    const size_t at = svg.find(label);
    EXPECT_NE(at, str::npos) << c;
    const size_t rect = svg.rfind("<rect ", at);
    return svg.substr(rect, svg.find("/>", rect) - rect);
}

TEST(KeyboardSvg, LightsTheKeysInTheirOrder) {
    const Gene layout = ExportTestLayout();
    const str plain = KeyboardSvg(layout, "");
    const str lit = KeyboardSvg(layout, "tp");  // ぬ: the left shift prefix, then p
    EXPECT_NE(CellOf(lit, 't').find("fill=\"#ffb300\""), str::npos);
    EXPECT_NE(CellOf(lit, 'p').find("fill=\"#ffe082\""), str::npos);
    EXPECT_EQ(CellOf(lit, 'a'), CellOf(plain, 'a'));
    EXPECT_EQ(CellOf(plain, 't').find("#ffb300"), str::npos);
    EXPECT_NE(lit.find(">1</text>"), str::npos);
    EXPECT_NE(lit.find(">2</text>"), str::npos);
    EXPECT_EQ(plain.find(">1</text>"), str::npos);
    // The keyboard is the top of the whole picture, unlit there.
    const size_t firstKey = plain.find("<rect x=\"20\"");
    ASSERT_NE(firstKey, str::npos);
    const str keys = plain.substr(firstKey, plain.rfind("</svg>") - firstKey);
    EXPECT_NE(LayoutSvg(layout).find(keys), str::npos);
}

}  // namespace
