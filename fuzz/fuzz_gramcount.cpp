// gramcount on any bytes: n-grams are runs of half-width kana of length n,
// their 1-gram counts add up to the kana bytes, feeding in two pieces counts
// the same as feeding at once, and (in the thorough pass) the file reader
// counts the same.
#include <map>

#include "fuzz/fuzz_support.h"
#include "gramcount/gramcount.h"

namespace {

bool IsKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

std::map<str, std::uint32_t> AsMap(const FreqList& list) {
    std::map<str, std::uint32_t> m;
    for (const FreqEntry& e : list) m[e.gram] = e.count;
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const size_t cut = data[0] % size;
    const char* text = reinterpret_cast<const char*>(data) + 1;
    const size_t len = size - 1;

    CGramCounter whole, pieces;
    whole.Add(text, len);
    pieces.Add(text, std::min(cut, len));
    pieces.Add(text + std::min(cut, len), len - std::min(cut, len));

    std::uint64_t kana = 0;
    for (size_t i = 0; i < len; ++i) kana += IsKana(static_cast<unsigned char>(text[i]));
    for (int n = 1; n <= CGramCounter::GRAM_MAX; ++n) {
        const FreqList list = whole.List(n);
        FUZZ_CHECK(AsMap(list) == AsMap(pieces.List(n)));
        std::uint64_t sum = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            FUZZ_CHECK(list[i].gram.size() == size_t(n));
            for (char c : list[i].gram) FUZZ_CHECK(IsKana(static_cast<unsigned char>(c)));
            if (i > 0) FUZZ_CHECK(list[i - 1].count >= list[i].count);
            sum += list[i].count;
        }
        if (n == 1) FUZZ_CHECK(sum == kana);
    }

    // The file reader (a megabyte buffer per file: the thorough pass only):
    // line breaks are not kana, so they only end runs.
    if (!fuzz::Thorough()) return 0;
    CGramCounter fromFile;
    FUZZ_CHECK(CountGramFile(fuzz::WriteTemp("text.txt", std::string_view(text, len)), fromFile));
    FUZZ_CHECK(AsMap(fromFile.List(1)) == AsMap(whole.List(1)));
    return 0;
}
