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
        if (pos == 0) {
            for (std::size_t i = 1; i < list.size(); ++i) {
                std::size_t r = Uniform(rng, static_cast<std::uint32_t>(i + 1));
                std::swap(list[i], list[r]);
            }
        }
        const str& line = list[pos];
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        total += line.size() + 2;
        ++written;
        if (++pos == list.size()) pos = 0;
    }
    return written;
}

void ReadAllLines(std::FILE* in, strs& list) {
    str line;
    while (ReadLine(in, &line)) list.push_back(line);
}

int RunPickslice(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err,
                 CRandomGenerator& rng) {
    if (argc < 2) {
        TerminalPrint(err, "pickslice (size)\n  size = バイト数\n");
        return 1;
    }
    std::uint64_t size = ParseSliceSize(argv[1]);
    strs list;
    ReadAllLines(in, list);
    if (list.empty() && size > 0) std::fprintf(err, "pickslice: no input lines, nothing written\n");
    PickSlice(list, size, rng, out);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "pickslice: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
