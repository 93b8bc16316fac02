/*
 * Checks placeholder filling on a table of patterns. Also checks that Plain renders nested texts
 * first and leaves a verbatim argument as it is.
 */
#include "corelib/ui_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FillArguments, FillsEachPlaceholderOnceAndLeavesTheRest) {
    struct Case {
        const char* pattern;
        std::vector<str> args;
        const char* filled;
    };
    for (const Case& c : {
             Case{"\"%1\" %2", {"a.vy1", "is empty"}, "\"a.vy1\" is empty"},
             Case{"%2 before %1", {"one", "two"}, "two before one"},
             // An argument's own placeholder is not filled again.
             Case{"%1 and %2", {"100%2", "x"}, "100%2 and x"},
             Case{"%3 has no argument", {"a"}, "%3 has no argument"},
             Case{"50% of %1, %0 and %", {"it"}, "50% of it, %0 and %"},
             Case{"%1%1", {"ab"}, "abab"},
         }) {
        EXPECT_EQ(FillArguments(c.pattern, c.args), c.filled) << c.pattern;
    }
}

TEST(UiText, PlainFillsNestedTextsAndKeepsVerbatimOnes) {
    const TUiText age("Ctx", "%1 minutes", {TUiText::Verbatim("5")});
    const TUiText question("Ctx", "saved %1 ago in %2?", {age, TUiText::Verbatim("tmp/%1.log")});
    // "tmp/%1.log" keeps its %1 because arguments are rendered before the outer pattern is scanned
    // once.
    EXPECT_EQ(question.Plain(), "saved 5 minutes ago in tmp/%1.log?");
    EXPECT_FALSE(question.IsVerbatim());
    EXPECT_STREQ(question.Context(), "Ctx");
    ASSERT_EQ(question.Args().size(), 2u);
    EXPECT_TRUE(question.Args()[1].IsVerbatim());
    EXPECT_TRUE(TUiText().empty());
    EXPECT_FALSE(TUiText::Verbatim("x").empty());
}

}  // namespace
