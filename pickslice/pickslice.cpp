/*
 * Reads every input line, takes a byte size and an optional seed from argv, and writes shuffled
 * lines until that many bytes are counted. RunPickslice checks the arguments, reseeds rng when a
 * seed is given, and reads all input before anything is written. It then warns on empty or
 * too-small input and hands the list to PickSlice. PickSlice shuffles the list at the start of
 * each pass and walks it to the end, so a line repeats only after every line has been used. A
 * write failure is detected only after the whole slice, by flushing and checking the stream.
 */
#include "pickslice/pickslice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "corelib/strutil.h"
#include "corelib/terminal.h"

std::uint64_t ParseSliceSize(const char* text) { return std::strtoull(text, nullptr, 0); }

std::uint64_t PickSlice(strs& list, std::uint64_t size, CRandomGenerator& rng, std::FILE* out) {
    if (list.empty()) return 0;
    // 64 bits: a 32-bit total would wrap before reaching a size near 4 GiB
    // and never stop.
    std::uint64_t total = 0;
    std::uint64_t written = 0;
    std::size_t pos = 0;
    while (total < size) {
        // A pass starts whenever pos wraps to 0, so the first pass and every later one get their
        // own order; each i swaps with a position drawn among the first i+1.
        if (pos == 0) {
            for (std::size_t i = 1; i < list.size(); ++i) {
                std::size_t r = Uniform(rng, static_cast<std::uint32_t>(i + 1));
                std::swap(list[i], list[r]);
            }
        }
        const str& line = list[pos];
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        // The line break counts two bytes although only "\n" is written; e.g. lines "ab","cd" with
        // size 9: 4, 8, then a third line gives 12 and the loop stops.
        total += line.size() + 2;
        ++written;
        // Wrapping to 0 makes the next iteration reshuffle before any line repeats.
        if (++pos == list.size()) pos = 0;
    }
    return written;
}

void ReadAllLines(std::FILE* in, strs& list) {
    str line;
    while (ReadLine(in, &line)) list.push_back(line);
}

const char* const PICKSLICE_HELP =
    "Usage: pickslice size [seed] < infile > outfile\n"
    "\n"
    "Reads the lines of standard input and writes randomly chosen ones to\n"
    "standard output until about size bytes are written (each line counted with\n"
    "two bytes for its line break; 0x for hexadecimal). Lines come in random\n"
    "order without repeating; only when every line was used does it start over,\n"
    "and it warns when the input is smaller than size. Every run draws a\n"
    "different selection; with seed (0..4294967295) the same input gives the\n"
    "same selection again. Writes no file.\n"
    "Exit code 0; 1 without size, for a bad seed, or when the output fails.\n";

namespace {

// A whole decimal number 0..4294967295, nothing else.
bool ParseSeed(const char* text, std::uint32_t& seed) {
    // Rejects "" here, since strtoull would read it as 0; the digit scan also rejects signs and
    // spaces that strtoull would accept.
    if (!*text) return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text, nullptr, 10);
    // ERANGE catches digit strings too long for 64 bits; the range check catches values above 32
    // bits.
    if (errno == ERANGE || v > 0xFFFFFFFFull) return false;
    seed = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

int RunPickslice(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err,
                 CRandomGenerator& rng) {
    if (argc < 2) {
        TerminalPrint(err, "pickslice (size)\n  size = バイト数\n");
        return 1;
    }
    // The size is not checked: text that is no number gives 0, which writes nothing and prints no
    // message.
    std::uint64_t size = ParseSliceSize(argv[1]);
    if (argc >= 3) {
        std::uint32_t seed = 0;
        if (!ParseSeed(argv[2], seed)) {
            std::fprintf(err,
                         "pickslice: the seed must be a whole number from 0 to 4294967295, "
                         "not \"%s\"\n",
                         argv[2]);
            return 1;
        }
        // The seed replaces the caller's clock seed, so the same seed and input give the same
        // output.
        rng.Seed(seed);
    }
    strs list;
    ReadAllLines(in, list);
    if (list.empty() && size > 0) std::fprintf(err, "pickslice: no input lines, nothing written\n");
    std::uint64_t available = 0;
    // Counted as PickSlice counts, so the warning appears exactly when lines would have to repeat.
    for (const str& line : list) available += line.size() + 2;
    if (!list.empty() && available < size)
        std::fprintf(err,
                     "pickslice: warning: the input holds %llu bytes, less than the %llu asked "
                     "for; its lines will be repeated\n",
                     static_cast<unsigned long long>(available),
                     static_cast<unsigned long long>(size));
    PickSlice(list, size, rng, out);
    // fwrite results are not checked per line; a failed write shows up here through the flush or
    // the stream's error flag.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "pickslice: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
