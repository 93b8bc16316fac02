/*
 * Counts n-grams of half-width kana bytes and records what else the input held. CGramCounter::Add
 * walks the bytes once, keeping a sliding window of the last six kana and the length of the
 * current run, and bumps one hash map per n. List turns one map into a sorted frequency list.
 * CountGramFile streams a file through Add in chunks after checking the encoding of the first
 * chunk. RunGramcount ties together the reading, the encoding refusal, the six output files and
 * the input warnings.
 */
#include "gramcount/gramcount.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "corelib/input_file.h"
#include "corelib/terminal.h"

namespace {

// Half-width kana are the single bytes 0xA1..0xDF; 0xA0 and 0xE0 fall outside, so they end a run.
bool IsHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Reverses the packing in Add: byte i of the gram is bits 8i..8i+7 of key, so the key B1 | B2<<8
// unpacks to the two bytes B1 B2.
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
            // Bytes up to and including the blank, such as tabs, CR and LF, are not non-blank. The
            // ranges 0x81..0x9F and 0xE0..0xFF count as double-byte lead bytes.
            if (c > ' ') {
                ++mStats.nonBlank;
                if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) ++mStats.fullWidth;
            }
            continue;
        }
        ++mStats.nonBlank;
        // 0xA1..0xA5 are punctuation marks, so they count as non-blank but not as letters.
        if (c >= 0xA6) ++mStats.kanaLetter;
        // Keep the newest GRAM_MAX bytes, oldest lowest: shift out the oldest
        // when full. The n-gram ending here is then the top n of them.
        if (mRun < GRAM_MAX) ++mRun;
        // The new byte goes into byte 5 of the window: after ｱ then ｲ the window is B1<<32 |
        // B2<<40. Bytes left over from an earlier run stay lower down, but they are never read,
        // because only the top mRun bytes are taken.
        mWindow = (mWindow >> 8) | (static_cast<std::uint64_t>(c) << (8 * (GRAM_MAX - 1)));
        for (int n = 1; n <= mRun; ++n) {
            // Shifting by 8*(6-n) keeps the newest n bytes with the oldest lowest, so for n = 2
            // above the key is B1 | B2<<8. Every length up to the run so far is counted, so a run
            // of 7 bytes adds two 6-grams.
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
        // Caps each count at INT32_MAX before narrowing it to 32 bits.
        std::uint64_t capped = count > 0x7FFFFFFF ? 0x7FFFFFFF : count;
        list.push_back({Unpack(key, n), static_cast<std::uint32_t>(capped)});
    }
    SortFreq(list);
    return list;
}

bool CountGramFile(const str& path, CGramCounter& counter, TTextEncoding* encoding) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return false;
    // One chunk of ENCODING_SAMPLE_BYTES is both the encoding sample and the unit of reading. A
    // kana run split between chunks still counts whole, because Add keeps its window across calls.
    std::vector<char> buffer(ENCODING_SAMPLE_BYTES);
    std::size_t got;
    bool first = true;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        if (first && encoding) {
            *encoding = GuessTextEncoding(std::string_view(buffer.data(), got));
            // A foreign encoding returns true before any byte reaches the counter, so its counts
            // and stats stay empty; the caller tells this case apart by the encoding.
            if (*encoding != TTextEncoding::ShiftJis) return true;
        }
        first = false;
        counter.Add(buffer.data(), got);
    }
    // An empty file never enters the loop; it is reported as Shift-JIS so that it is not refused.
    if (first && encoding) *encoding = TTextEncoding::ShiftJis;
    // Ends the last run so that a later file fed to the same counter starts a fresh run.
    counter.Break();
    return true;
}

void WriteGramFiles(const CGramCounter& counter, const str& dir) {
    for (int n = 1; n <= CGramCounter::GRAM_MAX; ++n) {
        FreqList list = counter.List(n);
        // All six files are written even when a list is empty, which gives an empty file.
        WriteFreqFile(dir + strfmt("freq%02d.txt", n), list);
    }
}

str GramInputWarnings(const TGramInputStats& s, const str& path) {
    // A full-width character is two non-blank bytes.
    const std::uint64_t characters = s.nonBlank - s.fullWidth;
    // Warns when full-width lead bytes reach 1% of the characters. For example, 6 lead bytes among
    // 14 non-blank bytes give 8 characters, and 600 >= 8 warns.
    if (s.fullWidth > 0 && s.fullWidth * 100 >= characters) {
        return strfmt(
            "gramcount: warning: %s still holds full-width text (%llu of %llu characters); "
            "only half-width kana are counted, and the second bytes of full-width characters "
            "look like kana. Convert it first: narrowconv %s <half-width file>\n",
            path.c_str(), static_cast<unsigned long long>(s.fullWidth),
            static_cast<unsigned long long>(characters), ShellQuoted(path).c_str());
    }
    if (s.kanaLetter == 0)
        return "gramcount: warning: " + path + " holds no half-width kana; the counts are empty\n";
    // This is reached only with kanaLetter > 0, so nonBlank is nonzero for the division. For
    // example, 2 letters among 12 non-blank bytes give 4 < 12, reported as 16%.
    if (s.kanaLetter * 2 < s.nonBlank) {
        return strfmt(
            "gramcount: warning: only %llu%% of %s are half-width kana letters; most of what it "
            "holds is not kana (latin letters, digits or punctuation)\n",
            static_cast<unsigned long long>(s.kanaLetter * 100 / s.nonBlank), path.c_str());
    }
    return str();
}

const char* const GRAMCOUNT_HELP =
    "Usage: gramcount infile.txt\n"
    "\n"
    "Counts every run of 1 to 6 half-width kana in infile.txt (a half-width kana\n"
    "text as narrowconv writes it; n-grams end at blanks and line ends) and\n"
    "writes freq01.txt .. freq06.txt into the current folder, replacing them:\n"
    "lines \"<n-gram><TAB><count>\", most frequent first, for foldfix.\n"
    "Text in UTF-8 or EUC-JP is refused with the command that converts it; a\n"
    "warning says when the text still holds full-width characters or is mostly\n"
    "not kana.\n"
    "Exit code 0; 1 without infile.txt, when it cannot be read or is in another\n"
    "encoding, or when a file cannot be written.\n";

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
    TTextEncoding encoding = TTextEncoding::ShiftJis;
    // A false return means fopen failed, and errno still holds its reason for the message.
    if (!CountGramFile(argv[1], counter, &encoding)) {
        ReportCannotOpen(err, argv[1], errno);
        return 1;
    }
    // Read as Shift-JIS, such text would be counted as plausible kana noise.
    if (encoding != TTextEncoding::ShiftJis) {
        const str text =
            "gramcount: " + ForeignEncodingText(argv[1], encoding) + "  nothing was written\n";
        std::fputs(text.c_str(), err);
        return 1;
    }
    // Writes into the current directory through the default empty dir.
    WriteGramFiles(counter);
    // For a good input the warning is empty, and nothing is printed.
    std::fputs(GramInputWarnings(counter.Stats(), argv[1]).c_str(), err);
    return 0;
}
