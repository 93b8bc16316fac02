// The drill's pair table: any key-time file loads (LoadLines; LoadPairTableFile in
// the thorough pass), saves and loads back to the same table; any key list
// makes a table of every ordered pair of its distinct keys (NewTableOf;
// NewTable), whose coverage, samples and least-measured pairs stay
// consistent.
#include <set>

#include "fuzz/fuzz_support.h"
#include "keymodel/pair_table_file.h"
#include "pairtable/pair_table.h"

namespace {

bool Same(const CPairTable::TTable& a, const CPairTable::TTable& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.count != j->second.count ||
            i->second.total != j->second.total)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMemo();
    fuzz::Input input(data, size);
    const std::uint32_t seed = input.U32();
    const std::string_view keyList = input.Until('\x1f');
    const std::string_view timeText = input.Rest();

    // In memory: a file's lines are what fuzz::LoadLines gives (the
    // strs_load target checks that). The thorough pass reads and writes the
    // files.
    CPairTable table;
    table.LoadLines(fuzz::LoadLines(timeText));
    std::string savedText;
    for (const str& line : table.TableLines()) savedText += line + "\r\n";
    CPairTable again;
    again.LoadLines(fuzz::LoadLines(savedText));
    FUZZ_CHECK(Same(again.Table(), table.Table()));

    CPairTable fresh;
    fresh.NewTableOf(fuzz::LoadLines(keyList), seed);
    if (fuzz::Thorough()) {
        CPairTable fromFile;
        FUZZ_CHECK(LoadPairTableFile(fromFile, fuzz::WriteTemp("save.log", timeText)) == 0);
        FUZZ_CHECK(Same(fromFile.Table(), table.Table()));
        FUZZ_CHECK(fromFile.UnreadLines() == table.UnreadLines());
        const str saved = fuzz::TempDir() + "/saved.log";
        SavePairTableFile(table, saved);
        FUZZ_CHECK(testsupport::ReadFile(saved) == savedText);
        CPairTable keys;
        FUZZ_CHECK(keys.NewTable(fuzz::WriteTemp("AllKey.txt", keyList), seed) == 0);
        FUZZ_CHECK(keys.KeyList() == fresh.KeyList() && Same(keys.Table(), fresh.Table()));
    }
    std::set<unsigned char> keys(fresh.KeyList().begin(), fresh.KeyList().end());
    FUZZ_CHECK(fresh.Table().size() == keys.size() * keys.size());
    const TCoverage empty = fresh.Coverage();
    FUZZ_CHECK(empty.entries == int(fresh.Table().size()) && empty.filled == 0);
    if (!keys.empty()) {
        const unsigned char a = *keys.begin(), b = *keys.rbegin();
        FUZZ_CHECK(fresh.AddSample(a, b, 2, 300) == 150.0);
        FUZZ_CHECK(fresh.PairRecord(a, b).count == 2);
        FUZZ_CHECK(fresh.Coverage().filled == 1);
    }
    const str least = fresh.LeastMeasuredPairs();
    FUZZ_CHECK(least.size() % 2 == 0);
    FUZZ_CHECK(least.size() / 2 == size_t(fresh.Coverage().atMin));
    return 0;
}
