/*
 * Splits a "name|patterns|name|patterns" filter string into (name, patterns) pairs for the file
 * dialogs.
 */
#include "corelib/prompts.h"

std::vector<std::pair<str, str>> FilterItems(const str& filter) {
    std::vector<std::pair<str, str>> items;
    size_t at = 0;
    while (at < filter.size()) {
        // A segment with no '|' after it is dropped, so "a|b|c" gives only (a, b). The last pair's
        // patterns run to the end of the string.
        size_t bar = filter.find('|', at);
        if (bar == str::npos) break;
        size_t end = filter.find('|', bar + 1);
        if (end == str::npos) end = filter.size();
        items.emplace_back(str(filter.substr(at, bar - at)),
                           str(filter.substr(bar + 1, end - bar - 1)));
        at = end + 1;
    }
    return items;
}
