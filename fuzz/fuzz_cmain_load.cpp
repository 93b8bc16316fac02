// A whole run from any layout file (CMain::Load). Loading never fails; the
// run it gives, saved, loaded again and saved again, gives the same file.
#include <memory>

#include "evolay/search/driver.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMemo();
    static CMain* run = new CMain();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    run->Load(fuzz::WriteTemp("run.vy1", text));
    for (const RankEntry& e : run->mRank) FUZZ_CHECK(e.index < GENE_MAX);

    const str first = fuzz::TempDir() + "/first.vy1";
    const str second = fuzz::TempDir() + "/second.vy1";
    run->Save(first);
    run->Load(first);
    run->Save(second);
    FUZZ_CHECK(testsupport::ReadFile(first) == testsupport::ReadFile(second));
    return 0;
}
