#include "layout/read_layout.h"

#include <utility>

#include "sub/sub.h"

namespace {

// Lines that say the layout is dead or alive: with the Keys policy the layout
// is taken as alive whatever the file says and its consistency judged here, so
// that Gene::Parse does not report it on the debugger channel.
bool IsAliveLine(const str& line) {
    str key, value;
    return SplitKeyValue(key, value, line) && key == "ALIVE";
}

void ReadKeys(TLayoutRead& r) {
    if (r.file.kind == TRunFileKind::CannotRead || r.file.kind == TRunFileKind::Folder) {
        r.why = TLayoutProblem::File;
        r.problem = "cannot be read";
        return;
    }
    strs body;
    bool hasKey = false;
    for (const str& line : r.file.layout) {
        if (IsAliveLine(line)) continue;
        str key, value;
        if (SplitKeyValue(key, value, line) && key == "KEY") hasKey = true;
        body.push_back(line);
    }
    if (!hasKey) {
        r.why = TLayoutProblem::NoKeys;
        r.problem = "holds no layout (no KEY lines)";
        return;
    }
    if (!r.gene.Parse(body)) {
        r.why = TLayoutProblem::BadKeyLine;
        r.problem = "a KEY line holds more than one byte that is no part code";
        return;
    }
    r.gene.alive = 1;
    const str text = Validate(r.gene);
    if (!text.empty()) {
        r.why = TLayoutProblem::Inconsistent;
        r.problem = "not a consistent layout:" + text +
                    " (Multi: parts on several keys, No: parts on no key, Fix: fixed parts on a "
                    "wrong key)";
    }
}

}  // namespace

TLayoutRead ReadLayout(const str& path, TLayoutPolicy policy) {
    TLayoutRead r;
    r.file = ReadRunFile(path);
    r.gene.Clear();
    if (policy == TLayoutPolicy::Keys) {
        ReadKeys(r);
        return r;
    }
    if (!r.file.HasLayout()) {
        r.why = TLayoutProblem::File;
        r.problem = r.file.problem;
        return r;
    }
    const bool good = r.gene.Parse(r.file.layout);
    if (policy == TLayoutPolicy::Shown) {
        r.gene.alive = 1;
    } else if (!good || !r.gene.alive) {
        r.why = TLayoutProblem::NotAlive;
        r.problem = "holds no alive, consistent layout";
    }
    return r;
}
