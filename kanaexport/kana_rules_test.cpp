/*
 * Checks the tables exported for the test layout. Each line of the Mozc table is tab-separated,
 * with bare LF line ends. The anthy style file starts with its header, escapes the comma and
 * backslash keys with a backslash, and lists each kana once under its kana table.
 */
#include <gtest/gtest.h>

#include "kanaexport/tables.h"
#include "kanatype/kana_test_layout.h"

namespace {

TEST(Tables, MozcTableLines) {
    const str table = MozcTable(ExportTestLayout());
    EXPECT_NE(table.find("\no\tい\n"), str::npos);
    EXPECT_NE(table.find("\na\t\tか\n"), str::npos);
    EXPECT_NE(table.find("\nかn\tが\n"), str::npos);
    EXPECT_NE(table.find("\nta\tぃ\n"), str::npos);
    EXPECT_EQ(table.back(), '\n');
    EXPECT_EQ(table.find('\r'), str::npos);
}

TEST(Tables, AnthyStyleEscapesReservedKeys) {
    const str style = AnthyStyle(ExportTestLayout(), "test");
    EXPECT_EQ(style.rfind("FormatVersion = 0.0.0\nTitle         = test\n", 0), 0u);
    const size_t table = style.find("\n[KanaTable/FundamentalTable]\n");
    ASSERT_NE(table, str::npos);
    for (const char* line :
         {"\na=,か\n", "\ntp=ぬ\n", "\neg=ね\n", "\nn=゛\n", "\n\\,=な\n", "\n\\\\=・\n"})
        EXPECT_NE(style.find(line, table), str::npos) << line;
    // Every kana once, the shift parts and the blank never.
    size_t entries = 0;
    // p starts at the newline that ends the heading line. Each newline after it ends one more line
    // of the table, so entries counts the table's lines.
    for (size_t p = style.find('\n', table + 1); (p = style.find('\n', p + 1)) != str::npos;)
        ++entries;
    EXPECT_EQ(entries, 63u);
    EXPECT_EQ(style.find("★"), str::npos);
    EXPECT_EQ(style.find("\ne\\\\="), str::npos);  // the blank on the | key (e \)
}

}  // namespace
