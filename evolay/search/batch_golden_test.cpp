// Whole runs of the search against layout files written before the
// evaluation was made faster (testdata/golden/README.md says how they were
// made): the same seed and workspace must give the same file byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "evolay/search/run_controller.h"
#include "evolay/search/search_test_support.h"
#include "keytime/stroke_time.h"

namespace {

struct TGoldenRun {
    const char* name;
    bool demo;  // the copy of the demo workspace in golden/demo/, else the small test fixture
    uint32_t seed;
    uint32_t generations;
    const char* golden;
};

// Steps the driver as the batch mode does: from Init(seed) until the start of
// the first improve phase whose generation reaches `generations`; returns
// the saved run.
std::string RunAndSave(const TGoldenRun& run) {
    TMemoCapture memo;
    const std::string source =
        run.demo ? SearchTestDataDir() + "/golden/demo" : SearchTestDataDir();
    TScratchWorkspace ws(source, {});
    // A fresh process builds the stroke table from its own key-time file.
    strokeTable = CStrokeTable();
    auto m = std::make_unique<CMain>();
    m->SetSnapshotFolder((ws / "snap").c_str());
    m->mTimeText = [] { return str("00:00:00"); };
    m->Init(run.seed);
    CRunController(*m).RunUntilGeneration(run.generations);
    m->Save((ws / "out.vy1").c_str());
    return testsupport::ReadFile(ws / "out.vy1");
}

TEST(BatchGolden, RunsWriteTheSameLayoutFilesAsBefore) {
    const TGoldenRun runs[] = {
        {"fixture", false, 7, 3, "fixture_seed7_gen3.vy1"},
        {"demo", true, 1, 1, "demo_seed1_gen1.vy1"},
    };
    for (const TGoldenRun& run : runs) {
        SCOPED_TRACE(run.name);
        const std::string expected =
            testsupport::ReadFile(SearchTestDataDir() + "/golden/" + run.golden);
        ASSERT_FALSE(expected.empty()) << run.golden;
        EXPECT_EQ(FirstDifference(RunAndSave(run), expected), "");
    }
}

// The improve step writes its status text without printf; it must read as
// the printf form does, for one- to three-digit layout indices.
TEST(BatchGolden, ImproveStatusTextAsFormatted) {
    TMemoCapture memo;
    TScratchWorkspace ws;
    auto m = std::make_unique<CMain>();
    m->SetSnapshotFolder((ws / "snap").c_str());
    m->Init(3);
    while (m->mState != ST_IMPROVE) m->Step();
    for (uint32_t c : {0u, 7u, 42u, 255u}) {
        m->SetCursor(c);
        m->Step();
        EXPECT_EQ(m->mStatus, strfmt("%d を改良", static_cast<int>(c)));
    }
}

}  // namespace
