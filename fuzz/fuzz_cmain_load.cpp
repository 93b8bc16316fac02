// A whole run from any layout file, as CMain::Load reads its lines
// (ReadLayoutFile), in memory. Reading never fails, keeps every rank index in
// the population and reads the header the run-file reader reads. With the
// costly checks (fuzz::Thorough) the run, written, read again and written
// again, gives the same file: writing and reading a whole run of 257 layouts
// costs tens of milliseconds, far too much for every input.
#include <utility>

#include "evolay/search/driver.h"
#include "evolay/search/layout_file.h"
#include "fuzz/fuzz_support.h"
#include "layout/run_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMemo();
    static CMain* run = new CMain();
    strs lines = fuzz::LoadLines(std::string_view(reinterpret_cast<const char*>(data), size));
    // A missing key keeps the driver's year and state; the run-file reader
    // reads it as 0.
    run->mYear = 0;
    run->mState = 0;
    ReadLayoutFile(*run, lines);
    for (const RankEntry& e : run->mRank) FUZZ_CHECK(e.index < GENE_MAX);

    // The lines are not needed after this: handed over, not copied.
    const TRunFile file = ReadRunLines(std::move(lines));
    FUZZ_CHECK(file.seed == run->mSeed && file.comment == run->mComment);
    FUZZ_CHECK(file.year == run->mYear && file.state == run->mState);

    if (!fuzz::Thorough()) return 0;
    strs first;
    WriteLayoutFile(*run, first);
    ReadLayoutFile(*run, first);
    strs second;
    WriteLayoutFile(*run, second);
    FUZZ_CHECK(first == second);
    return 0;
}
