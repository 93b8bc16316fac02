/*
 * Lowers shorter n-gram counts by the counts of longer n-grams and prints the result.
 * SubtractGrams derives one window count from the first entries of both lists and uses it for
 * every pair. RunGramsub reads both files, calls SubtractGrams, and prints the sorted list with LF
 * line ends, or prints nothing when it returns false.
 */
#include "gramsub/gramsub.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "corelib/terminal.h"

bool SubtractGrams(FreqList& nlist, const FreqList& mlist) {
    if (nlist.empty() || mlist.empty()) return false;
    // Signed, so a shorter M list gives a negative count instead of wrapping around. For ｱｲ (2
    // bytes) under ｱｲｳ (3 bytes) the count is 3 - 2 + 1 = 2.
    long long windows = static_cast<long long>(mlist[0].gram.size()) -
                        static_cast<long long>(nlist[0].gram.size()) + 1;
    // When N is one byte longer than M, nlist is left unsorted and nothing is printed.
    if (windows == 0) return false;
    if (windows > 0) {
        for (const FreqEntry& m : mlist) {
            // Integer division: 7 over 2 windows takes 3.
            std::uint32_t share = m.count / static_cast<std::uint32_t>(windows);
            for (FreqEntry& n : nlist) {
                // This is a byte substring test, so an N-gram found twice in one M-gram is still
                // lowered only once.
                if (m.gram.find(n.gram) == str::npos) continue;
                // Entries that reach zero stay in the list and are printed.
                n.count = share >= n.count ? 0 : n.count - share;
            }
        }
    }
    SortFreq(nlist);
    return true;
}

const char* const GRAMSUB_HELP =
    "Usage: gramsub Ngram.txt Mgram.txt > result.txt\n"
    "\n"
    "Reads two frequency files (lines \"<n-gram> <count>\", as gramcount and\n"
    "foldfix write them): for every entry of Ngram.txt that occurs inside an entry\n"
    "of the longer Mgram.txt, lowers its count by the M-gram's count per window,\n"
    "so that the pairs no longer count what the 3-grams already hold. Prints the\n"
    "result, sorted by falling count, to standard output; writes no file.\n"
    "Example: gramsub freq02_foldfix.txt freq03_fx.txt > freq02_sub.txt\n"
    "Exit code 0; 1 with fewer than two files or when the output fails.\n";

int RunGramsub(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc < 3) {
        TerminalPrint(err,
                      "gramsub Ngram.txt Mgram.txt\n"
                      "  Ngram.txt から Mgram.txt の部分文字列である要素を探し、\n"
                      "  その出現回数をMgram.txtのぶんだけ引き算します。\n");
        return 1;
    }
    FreqList nlist, mlist;
    ReadFreqFile(argv[1], nlist, err);
    ReadFreqFile(argv[2], mlist, err);
    // Prints nothing and exits 0, as also happens when one of the files could not be read.
    if (!SubtractGrams(nlist, mlist)) return 0;
    for (const str& line : FreqLines(nlist)) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
    // Flushing first makes buffered write errors show up before the exit code is chosen.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "gramsub: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
