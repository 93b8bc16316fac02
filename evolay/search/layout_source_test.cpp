#include "evolay/search/layout_source.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutSectionLines, BestSectionWhenNonEmptyElseWholeFile) {
    const strs run{"<MAIN>",  "mSeed = 1", "</MAIN>",        "<BEST>",  "alive = 1",
                   "KEY = x", "</BEST>",   "<GENE00000000>", "KEY = y", "</GENE00000000>"};
    EXPECT_EQ(LayoutSectionLines(run), (strs{"alive = 1", "KEY = x"}));

    const strs bare{"alive = 1", "KEY = z"};
    EXPECT_EQ(LayoutSectionLines(bare), bare);

    // An empty BEST section does not hide the rest of the file.
    const strs emptyBest{"<BEST>", "</BEST>", "KEY = w"};
    EXPECT_EQ(LayoutSectionLines(emptyBest), emptyBest);

    // Tags are matched upper-cased, as every section of the layout file.
    EXPECT_EQ(LayoutSectionLines(strs{"<best>", "KEY = v", "</best>"}), (strs{"KEY = v"}));
}

}  // namespace
