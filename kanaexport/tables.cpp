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

// fcitx5-anthy's kana typing builds its voicing rules (kana + a key whose
// result is a mark) for か..こ, さ..そ, た..と and は..ほ only, and such a rule
// fires only while the kana is still pending. Those kana are therefore
// written as "keys=,kana" (no result, the kana pending); う has no rule there,
// so it is a plain result like every other kana.
bool AnthyVoices(const str& kana) {
    return kana != "\xE3\x81\x86" && !MarkedForm(kana, false).empty();  // う
}

}  // namespace

str AnthyStyle(const Gene& gene, const str& title) {
    str out = "FormatVersion = 0.0.0\nTitle         = " + title +
              "\nVersion       = 0.0.1\n\n[KanaTable/FundamentalTable]\n";
    for (const KeyKana& t : TypedKana(gene))
        out += EscapeStyleKey(t.keys) + (AnthyVoices(t.kana) ? "=," : "=") + t.kana + "\n";
    return out;
}
