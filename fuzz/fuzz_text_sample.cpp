// The evaluation texts (CTextSample::AddLines; Add from a file in the
// thorough pass) from any sample file, line limit and weight: the list holds
// at most the limit's entries more, stays sorted (count descending, then
// text bytes), and a consistent layout prices it.
#include <cstring>

#include "engine/text_sample.h"
#include "fuzz/fuzz_support.h"
#include "layout/gene.h"
#include "layout/test_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMemo();
    fuzz::Input input(data, size);
    const std::uint32_t maxLines = input.U32() % 5000;
    const std::uint32_t weightBits = input.U32();
    float weight;
    std::memcpy(&weight, &weightBits, sizeof weight);
    const std::string_view text = input.Rest();
    const strs lines = fuzz::LoadLines(text);

    // One list for the whole run, emptied by Clear: it holds tables of tens
    // of kilobytes.
    static CTextSample& samples = *new CTextSample();
    samples.Clear();
    samples.AddLines(lines, maxLines, weight);
    const size_t once = samples.size();
    FUZZ_CHECK(once <= maxLines);
    samples.AddLines(lines, maxLines, 1.0f);
    FUZZ_CHECK(samples.size() == 2 * once || maxLines == 0);
    for (size_t i = 1; i < samples.size(); ++i) {
        const auto& a = samples[i - 1];
        const auto& b = samples[i];
        FUZZ_CHECK(a.second > b.second || (a.second == b.second && a.first <= b.first));
    }
    for (const auto& e : samples) FUZZ_CHECK(!e.first.empty());
    samples.Report();
    if (fuzz::Thorough()) {
        // Read from a file, the same list.
        const str path = fuzz::WriteTemp("sample.txt", text);
        CTextSample fromFile;
        fromFile.Clear();
        // A text in another encoding is refused whole; any other is read as from memory.
        str refused;
        const int status = fromFile.Add(path, maxLines, weight, &refused);
        if (refused.empty()) {
            FUZZ_CHECK(status == 0);
            FUZZ_CHECK(fromFile.Add(path, maxLines, 1.0f) == 0);
            FUZZ_CHECK(fromFile.Entries() == samples.Entries());
        } else {
            FUZZ_CHECK(status != 0 && fromFile.empty());
        }
    }

    Gene g = HomeLayout();
    FUZZ_CHECK(Validate(g).empty());
    (void)g.Score(NO_CUTOFF, samples);
    if (!samples.empty()) (void)g.KeyString(samples[0].first);
    return 0;
}
