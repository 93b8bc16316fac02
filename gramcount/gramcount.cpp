#include "gramcount/gramcount.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "corelib/input_file.h"
#include "corelib/terminal.h"

namespace {

bool IsHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

str Unpack(std::uint64_t key, int n) {
    str gram;
    for (int i = 0; i < n; ++i) gram.push_back(static_cast<char>(key >> (8 * i) & 0xFF));
    return gram;
}

}  // namespace

void CGramCounter::Add(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (!IsHalfKana(c)) {
            mRun = 0;
            continue;
        }
        // Keep the newest GRAM_MAX bytes, oldest lowest: shift out the oldest
        // when full. The n-gram ending here is then the top n of them.
        if (mRun < GRAM_MAX) ++mRun;
        mWindow = (mWindow >> 8) | (static_cast<std::uint64_t>(c) << (8 * (GRAM_MAX - 1)));
        for (int n = 1; n <= mRun; ++n) {
            ++mCount[n - 1][mWindow >> (8 * (GRAM_MAX - n))];
        }
    }
}

FreqList CGramCounter::List(int n) const {
    FreqList list;
    if (n < 1 || n > GRAM_MAX) return list;
    const auto& counts = mCount[n - 1];
    list.reserve(counts.size());
    for (const auto& [key, count] : counts) {
        std::uint64_t capped = count > 0x7FFFFFFF ? 0x7FFFFFFF : count;
        list.push_back({Unpack(key, n), static_cast<std::uint32_t>(capped)});
    }
    SortFreq(list);
    return list;
}

bool CountGramFile(const str& path, CGramCounter& counter) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return false;
    std::vector<char> buffer(1 << 20);
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        counter.Add(buffer.data(), got);
    }
    counter.Break();
    return true;
}

void WriteGramFiles(const CGramCounter& counter, const str& dir) {
    for (int n = 1; n <= CGramCounter::GRAM_MAX; ++n) {
        FreqList list = counter.List(n);
        WriteFreqFile(dir + strfmt("freq%02d.txt", n), list);
    }
}

int RunGramcount(int argc, char** argv, std::FILE* err) {
    if (argc < 2) {
        TerminalPrint(
            err,
            "gramcount infile.txt\n"
            "  infile.txt (半角カナのテキスト) の 1 から 6 文字の n-gram を数え、\n"
            "  freq01.txt から freq06.txt に出現回数の多い順に書き出します。\n"
            "  Counts the 1- to 6-grams of a half-width kana text (n-grams end at\n"
            "  blanks and line ends) into freq01.txt .. freq06.txt, most frequent first.\n");
        return 1;
    }
    CGramCounter counter;
    if (!CountGramFile(argv[1], counter)) {
        ReportCannotOpen(err, argv[1], errno);
        return 1;
    }
    WriteGramFiles(counter);
    return 0;
}
