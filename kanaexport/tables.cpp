#include "kanaexport/tables.h"

#include <cstring>

#include "kanatype/kana_rules.h"

str MozcTable(const Gene& gene) {
    str out;
    for (const KanaRule& r : KanaRules(gene)) {
        out += r.input + "\t" + r.output;
        if (!r.pending.empty()) out += "\t" + r.pending;
        out += "\n";
    }
    return out;
}

namespace {

str EscapeStyleKey(const str& keys) {
    str out;
    for (char c : keys) {
        if (std::strchr("#\\=[], ", c) != nullptr) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

str AnthyStyle(const Gene& gene, const str& title) {
    str out = "FormatVersion = 0.0.0\nTitle         = " + title +
              "\nVersion       = 0.0.1\n\n[KanaTable/FundamentalTable]\n";
    for (const KeyKana& t : TypedKana(gene)) out += EscapeStyleKey(t.keys) + "=" + t.kana + "\n";
    return out;
}
