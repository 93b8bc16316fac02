// The layout section body (Gene::Parse) from any lines. A section that
// fails leaves a dead layout; one that parses is written (Gene::Write) and
// parsed again to the very same record, and an alive one is consistent and
// can be priced.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "layout/gene.h"
#include "sub/sub.h"

namespace {

bool SameRecord(const Gene& a, const Gene& b) {
    return a.alive == b.alive && std::memcmp(a.pos2part, b.pos2part, sizeof a.pos2part) == 0 &&
           std::memcmp(a.part2pos, b.part2pos, sizeof a.part2pos) == 0 && a.score == b.score &&
           a.penalty == b.penalty && a.birth == b.birth &&
           std::memcmp(a.finger, b.finger, sizeof a.finger) == 0 &&
           std::memcmp(a.settled, b.settled, sizeof a.settled) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    strs lines = fuzz::LoadLines(text);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) StripComments(lines);  // as the layout file loader hands them over
        Gene g;
        std::memset(&g, 0xA5, sizeof g);
        const bool ok = g.Parse(lines);
        if (!ok) {
            FUZZ_CHECK(g.alive == 0);
            continue;
        }
        if (g.alive) {
            FUZZ_CHECK(Validate(g).empty());
            (void)g.KeyString(str(text.substr(0, 64)));
        }
        strs written;
        g.Write(written);
        Gene h;
        std::memset(&h, 0x5A, sizeof h);
        FUZZ_CHECK(h.Parse(written));
        FUZZ_CHECK(SameRecord(g, h));
    }
    return 0;
}
