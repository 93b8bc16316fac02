#include "strokecost/strokecost.h"

#include <memory>
#include <set>

#include "corelib/terminal.h"
#include "keytime/key_time_line.h"
#include "keytime/pair_key.h"
#include "keytime/step_rule.h"

CStrokecost::CStrokecost() {
    mTime.fill(0);
    mPresent.fill(0);
}

void CStrokecost::Load(const strs& lines) {
    mTime.fill(0);
    mPresent.fill(0);
    std::set<unsigned char> keys;
    for (const str& line : lines) {
        TPairLine64 f;
        if (!ScanPairLine64(line, f) || f.count == 0) continue;
        const uint32_t key = PairKey(f.first, f.second);
        mTime[key] = static_cast<uint32_t>(f.total / f.count);
        mPresent[key] = 1;
        keys.insert(f.first);
        keys.insert(f.second);
    }
    // Start times: a (0, k) entry is never a home-key pair, so storing one
    // start time cannot change the next one.
    const TStartTimeRule rule{LEFT_KEYS, false};
    for (unsigned char k : keys) {
        mTime[PairKey(0, k)] = StartTime(*this, k, rule);
        mPresent[PairKey(0, k)] = 1;
    }
}

uint32_t CStrokecost::Cost(std::string_view s) const { return PriceKeyString(*this, s); }

namespace {

// Collects the output in a buffer and writes it in large blocks.
class TOutBuffer {
public:
    explicit TOutBuffer(std::FILE* out) : mOut(out) {}
    ~TOutBuffer() { Flush(); }
    void PutNumber(uint32_t v) {
        if (mUsed + 16 > sizeof mBuf) Flush();
        char digits[10];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (n > 0) mBuf[mUsed++] = digits[--n];
        mBuf[mUsed++] = '\n';
    }
    bool Flush() {
        if (mUsed != 0 && std::fwrite(mBuf, 1, mUsed, mOut) != mUsed) mOk = false;
        mUsed = 0;
        return mOk;
    }

private:
    std::FILE* mOut;
    char mBuf[1 << 16];
    size_t mUsed = 0;
    bool mOk = true;
};

}  // namespace

bool CStrokecost::PriceStream(std::FILE* in, std::FILE* out) const {
    constexpr size_t CHUNK = 1 << 20;
    auto buf = std::make_unique<char[]>(CHUNK);
    auto outBuf = std::make_unique<TOutBuffer>(out);
    TStepPricer<CStrokecost> pricer(*this);
    pricer.Reset();
    bool inLine = false;
    for (;;) {
        const size_t n = std::fread(buf.get(), 1, CHUNK, in);
        if (n == 0) break;
        for (size_t i = 0; i < n; ++i) {
            const auto ch = static_cast<unsigned char>(buf[i]);
            if (ch == '\n' || ch == '\r') {
                if (inLine) {
                    outBuf->PutNumber(pricer.Total());
                    pricer.Reset();
                    inLine = false;
                }
            } else {
                pricer.Step(ch);
                inLine = true;
            }
        }
    }
    if (inLine) outBuf->PutNumber(pricer.Total());
    const bool readOk = !std::ferror(in);
    const bool writeOk = outBuf->Flush() && std::fflush(out) == 0;
    return readOk && writeOk;
}

namespace {

const char* const USAGE =
    "strokecost TimeFile [KeyString]\n"
    "    (例) strokecost save.log \"hello, world\"\n"
    "  運指 (KeyString) から、指定された測定結果 (TimeFile) を使い、\n"
    "  時間[mesc] を求めます。\n"
    "  KeyStringを省略した場合、stdinからキー列を入力します。\n";

}  // namespace

int RunStrokecost(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                  std::FILE* err) {
    if (argc < 2) {
        std::fputs(TerminalText(USAGE).c_str(), out);
        return 1;
    }
    strs lines;
    lines.load(argv[1]);
    auto cost = std::make_unique<CStrokecost>();
    cost->Load(lines);
    if (argc > 2) {
        str keys = argv[2];
        for (int i = 3; i < argc; ++i) {
            keys += ' ';
            keys += argv[i];
        }
        std::fprintf(out, "%u\n", cost->Cost(keys));
        return 0;
    }
    if (!cost->PriceStream(in, out)) {
        std::fputs("strokecost: error reading standard input or writing standard output\n", err);
        return 1;
    }
    return 0;
}
