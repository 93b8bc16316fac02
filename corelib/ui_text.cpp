/*
 * Builds untranslated texts and renders the English form of a text. Plain renders each argument
 * first, then fills the results into the source in one left-to-right scan.
 */
#include "corelib/ui_text.h"

TUiText TUiText::Verbatim(str text) {
    TUiText t;
    t.mVerbatim = std::move(text);
    return t;
}

str TUiText::Plain() const {
    if (IsVerbatim()) return mVerbatim;
    std::vector<str> args;
    args.reserve(mArgs.size());
    for (const TUiText& a : mArgs) args.push_back(a.Plain());
    return FillArguments(mSource, args);
}

str FillArguments(const str& pattern, const std::vector<str>& args) {
    str out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // '1' maps to index 0, so "%3" reads args[2]. Past the argument count, the '%' is
            // copied as it is.
            const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
