// Types with the exported kana style file in a small model of fcitx5-anthy's
// kana typing: the style file's rules (keys, result, pending kana) plus the
// voicing rules the input method builds from them, matched key by key.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kanaexport/tables.h"
#include "kanatype/kana_rules.h"
#include "kanatype/kana_test_layout.h"

namespace {

struct StyleRule {
    str seq;
    str result;
    str pending;
};

// Splits "key=value" at the first unescaped '=' and the value at unescaped
// commas, dropping the escaping backslashes.
std::vector<str> SplitStyleLine(const str& line) {
    std::vector<str> parts(1);
    bool inValue = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            parts.back() += line[++i];
        } else if (!inValue && c == '=') {
            inValue = true;
            parts.emplace_back();
        } else if (inValue && c == ',') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The kana typing of fcitx5-anthy as a model. From the style file it takes the
// rules of [KanaTable/FundamentalTable]; then, for every key whose result is
// ゛ or ゜, one voicing rule per kana it voices (that kana followed by the key).
// Typing keeps the keys (or the pending kana of the last rule) that are still
// the start of some longer rule pending; otherwise an exact rule gives its
// result and leaves its pending kana; otherwise the pending text stands as it
// is and the key starts afresh. fcitx5-anthy with its built-in kana table does
// the same for the cases below: a pending か then ゛ gives が, い then ゛ い゛,
// う then ゛ う゛, か then ゜ か゜.
class AnthyKanaModel {
public:
    explicit AnthyKanaModel(const str& style) {
        size_t p = style.find("[KanaTable/FundamentalTable]\n");
        EXPECT_NE(p, str::npos);
        p = style.find('\n', p) + 1;
        while (p < style.size()) {
            const size_t end = style.find('\n', p);
            const std::string line = style.substr(p, end - p);
            p = end + 1;
            if (line.empty() || line[0] == '#' || line[0] == '[') continue;
            std::vector<str> v = SplitStyleLine(line);
            v.resize(3);
            rules_.push_back({v[0], v[1], v[2]});
        }
        // The input method's own voicing list: base kana and voiced forms.
        const str voiceBase = "かきくけこさしすせそたちつてとはひふへほ";
        const str voiced = "がぎぐげござじずぜぞだぢづでどばびぶべぼ";
        const str semiBase = "はひふへほ";
        const str semi = "ぱぴぷぺぽ";
        std::vector<StyleRule> marks;
        for (const StyleRule& r : rules_) {
            const bool isVoiced = r.result == "゛", isSemi = r.result == "゜";
            const str& base = isVoiced ? voiceBase : semiBase;
            const str& form = isVoiced ? voiced : semi;
            if (!isVoiced && !isSemi) continue;
            for (size_t i = 0; i < base.size(); i += 3)
                marks.push_back({str(base.substr(i, 3)) + r.seq, form.substr(i, 3), str()});
        }
        rules_.insert(rules_.end(), marks.begin(), marks.end());
    }

    // The preedit text after typing the keys.
    str Type(const str& keys) {
        text_.clear();
        pending_.clear();
        for (char k : keys) Append(str(1, k));
        return text_ + pending_;
    }

private:
    void Append(const str& key) {
        const str matching = pending_ + key;
        const StyleRule* exact = nullptr;
        bool longer = false;
        for (const StyleRule& r : rules_) {
            if (r.seq.compare(0, matching.size(), matching) != 0) continue;
            if (r.seq.size() == matching.size())
                exact = &r;
            else
                longer = true;
        }
        if (longer) {
            pending_ = matching;
        } else if (exact != nullptr) {
            text_ += exact->result;
            pending_ = exact->pending;
        } else if (!pending_.empty()) {
            text_ += pending_;
            pending_.clear();
            Append(key);
        } else {
            text_ += key;
        }
    }

    std::vector<StyleRule> rules_;
    str text_, pending_;
};

// か on a, は on h, い on o, ぬ on tp, ね on eg, う on tq, な on the comma key;
// ゛ on n, ゜ on z, ぃ on ta (see ExportTestLayout).
TEST(AnthyStyle, TypedInTheInputMethodsModel) {
    AnthyKanaModel im(AnthyStyle(ExportTestLayout(), "test"));
    struct Case {
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        // Voiced and semi-voiced forms; a mark after a kana that takes none,
        // and う, for which the input method has no ゔ rule.
        {"an", "が"},
        {"hn", "ば"},
        {"hz", "ぱ"},
        {"az", "か゜"},
        {"on", "い゛"},
        {"tqn", "う゛"},
        {"n", "゛"},
        {"nn", "゛゛"},
        // A pending kana ended by another kana or by a shift prefix.
        {"ao", "かい"},
        {"ata", "かぃ"},
        // Prefix-shifted keys of both hands, the fixed ぃ, the escaped comma key.
        {"tp", "ぬ"},
        {"eg", "ね"},
        {"ta", "ぃ"},
        {"antpeg", "がぬね"},
        {",an,", "ながな"},
    };
    for (const Case& c : cases) EXPECT_EQ(im.Type(c.keys), str(c.text)) << c.keys;
}

// Every kana of the layout typed alone and followed by each mark.
TEST(AnthyStyle, EveryKanaAndMarkOfTheLayout) {
    const Gene layout = ExportTestLayout();
    AnthyKanaModel im(AnthyStyle(layout, "test"));
    size_t voiced = 0, semi = 0;
    for (const KeyKana& t : TypedKana(layout)) {
        EXPECT_EQ(im.Type(t.keys), t.kana) << t.keys;
        const str forms[2] = {MarkedForm(t.kana, false), MarkedForm(t.kana, true)};
        const char* markKeys[2] = {"n", "z"};
        const char* marks[2] = {"゛", "゜"};
        for (int m = 0; m < 2; ++m) {
            const bool formed = !forms[m].empty() && t.kana != "う";
            voiced += formed && m == 0;
            semi += formed && m == 1;
            EXPECT_EQ(im.Type(t.keys + markKeys[m]), formed ? forms[m] : t.kana + marks[m])
                << t.keys << " " << marks[m];
        }
    }
    EXPECT_EQ(voiced, 20u);
    EXPECT_EQ(semi, 5u);
}

}  // namespace
