/*
 * Picks a file's BEST section lines, otherwise keeps the whole file.
 */
#include "evolay/search/layout_source.h"

#include "sub/sub.h"

strs LayoutSectionLines(const strs& fileLines) {
    strs best;
    GetSection(best, fileLines, "BEST");
    return best.empty() ? fileLines : best;
}
