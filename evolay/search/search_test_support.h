// Helpers shared by the driver and layout-file tests: the memo channel bound
// to a memory memo (testsupport's capture), and a driver set up in a scratch
// workspace.
#pragma once

#include <memory>
#include <string>

#include "corelib/channels.h"
#include "evolay/search/driver.h"
#include "evolay/search/run_controller.h"
#include "evolay/search/search_fixture.h"
#include "formlib/memo.h"
#include "testsupport/memo_capture.h"

using testsupport::TMemoCapture;

// "" when the two texts are equal, else the number and the two versions of
// the first line (CR LF separated) in which they differ.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t line = 1, start = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') ++line, start = i + 1;
    auto lineAt = [&](const std::string& s) {
        return s.substr(start, s.find('\n', start) - start);
    };
    return "line " + std::to_string(line) + ":\n  " + lineAt(a).substr(0, 200) + "\n  " +
           lineAt(b).substr(0, 200);
}

// A driver whose progress lines carry the time text "T", snapshots going to
// the folder "snap" of the current working directory.
inline std::unique_ptr<CMain> NewDriver() {
    auto m = std::make_unique<CMain>();
    m->mTimeText = [] { return str("T"); };
    m->SetSnapshotFolder("snap");
    return m;
}

// Steps until done() holds; false when that took more than limit steps.
template <class Pred>
bool StepUntil(CMain& m, Pred done, long limit = 5000000) {
    if (done() || limit <= 0) return done();
    long steps = 0;
    CRunController(m).RunUntil([&](const CMain&) { return done() || ++steps >= limit; });
    return done();
}
