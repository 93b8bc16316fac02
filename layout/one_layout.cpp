#include "layout/one_layout.h"

#include "layout/run_file.h"
#include "sub/sub.h"

namespace {

// Lines that say the layout is dead or alive: the layout is taken as alive
// whatever the file says and its consistency judged here, so that
// Gene::Parse neither reports it on the debugger channel nor scores it.
bool IsAliveLine(const str& line) {
    str key, value;
    return SplitKeyValue(key, value, line) && key == "ALIVE";
}

}  // namespace

bool ReadOneLayout(const str& path, Gene& gene, str& problem) {
    const TRunFile file = ReadRunFile(path);
    if (file.kind == TRunFileKind::CannotRead || file.kind == TRunFileKind::Folder) {
        problem = "cannot be read";
        return false;
    }
    strs body;
    bool hasKey = false;
    for (const str& line : file.layout) {
        if (IsAliveLine(line)) continue;
        str key, value;
        if (SplitKeyValue(key, value, line) && key == "KEY") hasKey = true;
        body.push_back(line);
    }
    if (!hasKey) {
        problem = "holds no layout (no KEY lines)";
        return false;
    }
    if (!gene.Parse(body)) {
        problem = "a KEY line holds more than one byte that is no part code";
        return false;
    }
    gene.alive = 1;
    const str text = Validate(gene);
    if (!text.empty()) {
        problem = "not a consistent layout:" + text +
                  " (Multi: parts on several keys, No: parts on no key, Fix: fixed parts on a "
                  "wrong key)";
        return false;
    }
    return true;
}
