#include "kanatype/kana_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kanatype/kana_test_layout.h"

namespace {

TEST(MarkedForm, VoicedAndSemiVoicedForms) {
    struct Case {
        const char* kana;
        const char* voiced;
        const char* semi;
    };
    const Case cases[] = {
        {"か", "が", ""},
        {"こ", "ご", ""},
        {"さ", "ざ", ""},
        {"そ", "ぞ", ""},
        {"た", "だ", ""},
        {"ち", "ぢ", ""},
        {"つ", "づ", ""},
        {"て", "で", ""},
        {"と", "ど", ""},
        {"は", "ば", "ぱ"},
        {"ひ", "び", "ぴ"},
        {"ふ", "ぶ", "ぷ"},
        {"へ", "べ", "ぺ"},
        {"ほ", "ぼ", "ぽ"},
        {"う", "ゔ", ""},
        // Neighbours of the voiceable ranges and kana without marked forms.
        {"っ", "", ""},
        {"な", "", ""},
        {"ま", "", ""},
        {"あ", "", ""},
        {"ぅ", "", ""},
        {"ん", "", ""},
        {"゛", "", ""},
        {"ー", "", ""},
        {"が", "", ""},
        {"ab", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkedForm(c.kana, false), c.voiced) << c.kana;
        EXPECT_EQ(MarkedForm(c.kana, true), c.semi) << c.kana;
    }
}

class KanaRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const KanaRule& r : KanaRules(ExportTestLayout())) {
            EXPECT_TRUE(byInput.emplace(r.input, r).second) << "duplicate input " << r.input;
        }
    }
    std::map<str, KanaRule> byInput;
};

TEST_F(KanaRulesTest, EveryCaseTypesWhatTheLayoutSays) {
    struct Case {
        const char* input;
        const char* output;
        const char* pending;
    };
    const Case cases[] = {
        {"o", "い", ""},    // unshifted kana
        {"tp", "ぬ", ""},   // left-hand shifted key P: prefix t, twin p
        {"eg", "ね", ""},   // right-hand shifted key G: prefix e, twin g
        {"ta", "ぃ", ""},   // the fixed ぃ on A
        {"a", "", "か"},    // kana with a voiced form wait for a mark
        {"かn", "が", ""},  // ゛ (on n) after it
        {"h", "", "は"},   {"はn", "ば", ""}, {"はz", "ぱ", ""},  // ゜ (on z)
        {"tq", "", "う"},                                         // shifted and pending
        {"うn", "ゔ", ""}, {"n", "゛", ""},  // a mark after any other kana stands as itself
        {"z", "゜", ""},   {",", "な", ""},   {"\\", "・", ""},
    };
    for (const Case& c : cases) {
        auto it = byInput.find(c.input);
        ASSERT_NE(it, byInput.end()) << c.input;
        EXPECT_EQ(it->second.output, c.output) << c.input;
        EXPECT_EQ(it->second.pending, c.pending) << c.input;
    }
}

TEST_F(KanaRulesTest, NoRuleForShiftPartsBlankOrMissingMarkedForms) {
    // ★ on e, ☆ on t: prefixes only. The blank sits on | (typed e then \).
    for (const char* input : {"e", "t", "e\\", "かz", "うz", "いn", "なn"})
        EXPECT_EQ(byInput.count(input), 0u) << input;
    for (const auto& [input, rule] : byInput) {
        EXPECT_EQ(rule.output.find("★"), str::npos);
        EXPECT_EQ(rule.output.find("☆"), str::npos);
        EXPECT_EQ(rule.output.find("　"), str::npos);
        EXPECT_NE(rule.output.empty(), rule.pending.empty()) << input;
    }
}

TEST_F(KanaRulesTest, CoversEveryKanaOnce) {
    // 63 kana, each typed by the strokes of its key; every pending kana gets
    // one rule per mark that forms it.
    std::set<str> typed;
    size_t keyRules = 0, markRules = 0, pending = 0, semi = 0;
    for (const auto& [input, rule] : byInput) {
        const bool isKeys = static_cast<unsigned char>(input[0]) < 0x80;
        if (isKeys) {
            ++keyRules;
            EXPECT_TRUE(typed.insert(rule.output + rule.pending).second);
            if (!rule.pending.empty()) {
                ++pending;
                if (!MarkedForm(rule.pending, true).empty()) ++semi;
            }
        } else {
            ++markRules;
        }
    }
    EXPECT_EQ(keyRules, 63u);
    EXPECT_EQ(pending, 21u);  // 20 of か..と and は..ほ, and う
    EXPECT_EQ(markRules, pending + semi);
    EXPECT_EQ(semi, 5u);
}

}  // namespace
