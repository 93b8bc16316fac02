#include "strokecost/strokecost.h"

#include <cstring>
#include <memory>

#include "corelib/input_file.h"
#include "corelib/terminal.h"
#include "keymodel/key_time_file.h"
#include "keytime/step_rule.h"

namespace {

// "00" to "99": two digits per division keeps number output off the profile
// when millions of short lines are priced.
constexpr char DIGITS2[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v as unsigned decimal and LF at o; returns the end. Writes up to 11
// bytes past o whatever the length (the buffer keeps that much room).
char* PutNumber(char* o, uint32_t v) {
    char tmp[24];
    char* const end = tmp + 10;
    char* q = end;
    while (v >= 100) {
        const uint32_t r = v % 100;
        v /= 100;
        q -= 2;
        std::memcpy(q, DIGITS2 + 2 * r, 2);
    }
    if (v >= 10) {
        q -= 2;
        std::memcpy(q, DIGITS2 + 2 * v, 2);
    } else {
        *--q = static_cast<char>('0' + v);
    }
    // A fixed-size copy (q ends at most 10 bytes into tmp, which has room
    // for the read); only the digits count.
    std::memcpy(o, q, 10);
    o += end - q;
    *o++ = '\n';
    return o;
}

}  // namespace

bool CStrokecost::PriceStream(std::FILE* in, std::FILE* out) const {
    // Each chunk is priced in a loop without calls but one, rarely taken:
    // writing out the output buffer when the next number might not fit.
    // Buffers of 64 KiB keep the reads and writes few and the memory small.
    constexpr size_t CHUNK = 1 << 16;
    constexpr size_t OUT = 1 << 16;
    auto buf = std::make_unique<char[]>(CHUNK);
    auto outBuf = std::make_unique<char[]>(OUT);
    // A number writes at most 11 bytes at o; the buffer is written out
    // before it could overflow.
    char* const outLimit = outBuf.get() + OUT - 11;
    const TEntries entries = Entries();
    TStepPricer<TEntries> pricer(entries);
    pricer.Reset();
    bool inLine = false;
    bool writeOk = true;
    for (;;) {
        const size_t n = std::fread(buf.get(), 1, CHUNK, in);
        if (n == 0) break;
        const char* p = buf.get();
        const char* const end = p + n;
        char* o = outBuf.get();
        for (; p != end; ++p) {
            const auto ch = static_cast<unsigned char>(*p);
            // Keys are printable: one compare settles most bytes.
            if (ch <= '\r' && (ch == '\n' || ch == '\r')) {
                if (inLine) {
                    if (o > outLimit) {
                        const size_t used = static_cast<size_t>(o - outBuf.get());
                        if (std::fwrite(outBuf.get(), 1, used, out) != used) writeOk = false;
                        o = outBuf.get();
                    }
                    o = PutNumber(o, pricer.Total());
                    pricer.Reset();
                    inLine = false;
                }
            } else {
                pricer.Step(ch);
                inLine = true;
            }
        }
        const size_t used = static_cast<size_t>(o - outBuf.get());
        if (used != 0 && std::fwrite(outBuf.get(), 1, used, out) != used) writeOk = false;
    }
    if (inLine) {
        char* o = PutNumber(outBuf.get(), pricer.Total());
        const size_t used = static_cast<size_t>(o - outBuf.get());
        if (std::fwrite(outBuf.get(), 1, used, out) != used) writeOk = false;
    }
    const bool readOk = !std::ferror(in);
    return readOk && writeOk && std::fflush(out) == 0;
}

namespace {

const char* const USAGE =
    "strokecost TimeFile [KeyString]\n"
    "    (例) strokecost save.log \"hello, world\"\n"
    "  運指 (KeyString) から、指定された測定結果 (TimeFile) を使い、\n"
    "  時間[mesc] を求めます。\n"
    "  KeyStringを省略した場合、stdinからキー列を入力します。\n";

}  // namespace

const char* const STROKECOST_HELP =
    "Usage: strokecost TimeFile [KeyString...]\n"
    "       strokecost TimeFile < key-strings.txt\n"
    "\n"
    "Prices key strings in milliseconds with the key-pair times of TimeFile (a\n"
    "key-time file such as save.log: lines \"<key><key> <count> <total ms>\").\n"
    "With KeyString (several arguments are joined with one space) it prints one\n"
    "price; without it it prices every non-empty line of standard input. Writes\n"
    "one number per string to standard output and no file.\n"
    "Exit code 0; 1 without TimeFile or when reading or writing fails.\n";

int RunStrokecost(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                  std::FILE* err) {
    if (argc < 2) {
        std::fputs(TerminalText(USAGE).c_str(), out);
        return 1;
    }
    // Without the key times there is nothing to price with: the file is named
    // and nothing is printed.
    strs lines;
    if (!ReadKeyTimeInput(argv[1], lines, TEstimates::Keep, err)) return 1;
    auto cost = std::make_unique<CStrokecost>();
    return RunStrokecostWith(lines, *cost, argc, argv, in, out, err);
}

int RunStrokecostWith(const strs& timeLines, CStrokecost& table, int argc, const char* const* argv,
                      std::FILE* in, std::FILE* out, std::FILE* err) {
    table.Load(timeLines);
    if (argc > 2) {
        str keys = argv[2];
        for (int i = 3; i < argc; ++i) {
            keys += ' ';
            keys += argv[i];
        }
        std::fprintf(out, "%u\n", table.Cost(keys));
        return 0;
    }
    if (!table.PriceStream(in, out)) {
        std::fputs("strokecost: error reading standard input or writing standard output\n", err);
        return 1;
    }
    return 0;
}
