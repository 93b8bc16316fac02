// tapjoin: two key-time files merged into a third. The table read from a
// file, written in the output form and read again, is the same table; merging
// a table with itself or with an empty one gives it back; the program's
// output file is the merge of what it read.
#include "fuzz/fuzz_support.h"
#include "tapjoin/tapjoin.h"

namespace {

bool Same(const TJoinTable& a, const TJoinTable& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.count != j->second.count ||
            i->second.total != j->second.total)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view text1 = input.Until('\x1f');
    const std::string_view text2 = input.Rest();
    const TJoinTable t1 = ReadJoinTable(fuzz::LoadLines(text1));
    const TJoinTable t2 = ReadJoinTable(fuzz::LoadLines(text2));

    for (const auto& [pair, data] : t1) FUZZ_CHECK(pair.size() == 2);
    const TJoinTable back = ReadJoinTable(fuzz::LoadLines(JoinText(t1)));
    FUZZ_CHECK(Same(back, t1));
    FUZZ_CHECK(Same(MergeJoinTables(t1, t1), t1));
    FUZZ_CHECK(Same(MergeJoinTables(t1, TJoinTable()), t1));
    FUZZ_CHECK(Same(MergeJoinTables(TJoinTable(), t1), t1));
    const TJoinTable merged = MergeJoinTables(t1, t2);
    FUZZ_CHECK(merged.size() >= t1.size() && merged.size() >= t2.size());

    const str f1 = fuzz::WriteTemp("one.log", text1);
    const str f2 = fuzz::WriteTemp("two.log", text2);
    const str out = fuzz::TempDir() + "/joined.log";
    const char* argv[] = {"tapjoin", f1.c_str(), f2.c_str(), out.c_str(), nullptr};
    FUZZ_CHECK(RunTapjoin(4, argv, stderr) == 0);
    FUZZ_CHECK(testsupport::ReadFile(out) == JoinText(merged));
    return 0;
}
