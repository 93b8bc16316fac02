// The key-time file as the optimizer reads it (LoadPairTime) and the field
// readers every key-time reader is built on. A line that a reader accepts,
// written back in that reader's form, must read back to the same fields;
// after a load every key pair of the keyboard has a non-zero time.
#include <cinttypes>

#include "fuzz/fuzz_support.h"
#include "keytime/key_time_line.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"

namespace {

void CheckLine(std::string_view line) {
    TPairLine64 l64;
    if (ScanPairLine64(line, l64)) {
        const str back =
            strfmt("%c%c %" PRIu64 " %" PRIu64, l64.first, l64.second, l64.count, l64.total);
        TPairLine64 again;
        FUZZ_CHECK(ScanPairLine64(back, again));
        FUZZ_CHECK(again.first == l64.first && again.second == l64.second);
        FUZZ_CHECK(again.count == l64.count && again.total == l64.total);
    }
    TPairLine32 l32;
    if (ScanPairLine32(line, l32)) {
        const str back = strfmt("%c%c %d %d", l32.first, l32.second, l32.count, l32.total);
        TPairLine32 again;
        FUZZ_CHECK(ScanPairLine32(back, again));
        FUZZ_CHECK(again.first == l32.first && again.second == l32.second);
        FUZZ_CHECK(again.count == l32.count && again.total == l32.total);
    }
    TWordLine w;
    if (ScanWordLine(line, w)) {
        FUZZ_CHECK(!w.word.empty());
        FUZZ_CHECK(w.word.data() >= line.data() &&
                   w.word.data() + w.word.size() <= line.data() + line.size());
        const str back = str(w.word) + strfmt(" %u %u", w.count, w.total);
        TWordLine again;
        FUZZ_CHECK(ScanWordLine(back, again));
        FUZZ_CHECK(again.word == w.word && again.count == w.count && again.total == w.total);
    }
    uint32_t value = 7;
    if (ParseUnsignedBase0(line, value)) {
        uint32_t again = 0;
        FUZZ_CHECK(ParseUnsignedBase0(strfmt("%u", value), again) && again == value);
    }
}

// The keyboard's keys: how many there are, and which pair keys every load
// leaves in the table (a pair of two keys, or a start entry (0, key)).
struct TKeys {
    unsigned count = 0;
    bool kept[0x10000] = {};
    TKeys() {
        bool is[256] = {};
        for (char k : dvorak.all) {
            const auto c = static_cast<unsigned char>(k);
            if (!is[c]) ++count;
            is[c] = true;
        }
        for (uint32_t key = 0; key <= 0xFFFF; ++key) {
            const unsigned char a = PairFirst(key), b = PairSecond(key);
            kept[key] = is[b] && (a == 0 || is[a]);
        }
    }
    bool Kept(uint32_t key) const { return key <= 0xFFFF && kept[key]; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw bytes too: the readers take any view, NULs and breaks included.
    CheckLine(text);
    const strs lines = fuzz::LoadLines(text);
    for (const str& line : lines) CheckLine(line);

    // One table for the whole run, loaded into as if it were empty: a load
    // into a fresh table allocates thousands of nodes. The load reads only
    // the keys it leaves in every table, and reads a missing key and a time
    // of 0 alike (TimeOr0; the fill-in replaces a 0), so setting those keys
    // to 0 and dropping the others empties it; the thorough pass checks that
    // against a fresh table.
    static const TKeys keys;
    static TPairTime& table = *new TPairTime();
    const size_t taken = LoadPairTime(table, lines);
    if (fuzz::Thorough()) {
        TPairTime fresh;
        FUZZ_CHECK(LoadPairTime(fresh, lines) == taken);
        FUZZ_CHECK(fresh == table);
    }

    // Every ordered pair of the keyboard's keys has a time after the fill-in,
    // and every key its start time: one walk over the table counts them and
    // empties the table for the next input. Emptied now rather than before
    // the next input, the nodes this input added are freed in its own run,
    // which libFuzzer would otherwise take for a leak to look for.
    unsigned pairs = 0, starts = 0;
    for (auto it = table.begin(); it != table.end();) {
        if (!keys.Kept(it->first)) {
            it = table.erase(it);
            continue;
        }
        if (PairFirst(it->first) == 0) {
            ++starts;
        } else {
            ++pairs;
            FUZZ_CHECK(it->second != 0);
        }
        it->second = 0;
        ++it;
    }
    FUZZ_CHECK(starts == keys.count && pairs == keys.count * keys.count);
    return 0;
}
