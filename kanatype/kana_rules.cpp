#include "kanatype/kana_rules.h"

#include "corelib/terminal.h"
#include "corelib/text_encoding.h"

namespace {

constexpr unsigned PART_VOICED_MARK = 0xDE - 0xA1;  // ゛
constexpr unsigned PART_SEMI_MARK = 0xDF - 0xA1;    // ゜

// The code point of a UTF-8 text that holds exactly one character of three
// bytes (every kana), 0 for anything else.
char32_t SingleCodePoint(const str& s) {
    std::u32string c;
    return s.size() == 3 && DecodeUtf8(s, c) && c.size() == 1 ? c[0] : 0;
}

}  // namespace

std::vector<KeyKana> TypedKana(const Gene& gene) {
    std::vector<KeyKana> out;
    for (int k = 0; k < KEY_MAX; ++k) {
        const unsigned part = gene.pos2part[k];
        if (part >= PART_SHIFT_A) continue;  // ★, ☆ and the blank type nothing
        out.push_back({dvorak.Strokes(dvorak.all[k]), Cp932ToUtf8(PartText(part))});
    }
    return out;
}

str MarkedForm(const str& kana, bool semi) {
    // Hiragana block: each of か..ち is followed by its voiced form, つ て と
    // too; each of は..ほ by its voiced and then its semi-voiced form.
    const char32_t c = SingleCodePoint(kana);
    if (semi) {
        if (c >= U'は' && c <= U'ほ' && (c - U'は') % 3 == 0) return EncodeUtf8(c + 2);
        return str();
    }
    if (c >= U'か' && c <= U'ち' && (c - U'か') % 2 == 0) return EncodeUtf8(c + 1);
    if (c == U'つ' || c == U'て' || c == U'と') return EncodeUtf8(c + 1);
    if (c >= U'は' && c <= U'ほ' && (c - U'は') % 3 == 0) return EncodeUtf8(c + 1);
    if (c == U'う') return EncodeUtf8(U'ゔ');
    return str();
}

std::vector<KanaRule> KanaRules(const Gene& gene) {
    const std::vector<KeyKana> typed = TypedKana(gene);
    const str marks[2] = {dvorak.Strokes(dvorak.all[gene.part2pos[PART_VOICED_MARK]]),
                          dvorak.Strokes(dvorak.all[gene.part2pos[PART_SEMI_MARK]])};
    std::vector<KanaRule> rules;
    std::vector<str> pending;
    for (const KeyKana& t : typed) {
        if (!MarkedForm(t.kana, false).empty()) {
            rules.push_back({t.keys, str(), t.kana});
            pending.push_back(t.kana);
        } else {
            rules.push_back({t.keys, t.kana, str()});
        }
    }
    for (const str& kana : pending) {
        for (int semi = 0; semi < 2; ++semi) {
            const str form = MarkedForm(kana, semi != 0);
            if (!form.empty()) rules.push_back({kana + marks[semi], form, str()});
        }
    }
    return rules;
}
