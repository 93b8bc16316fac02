// The typing of the practice window against the Mozc table kanaexport writes:
// a typer built from the exported table's lines must turn keys into the same
// kana as one built from the rules, and every kana and marked form must be
// typed by the keys the typer names for it.
#include <gtest/gtest.h>

#include "kanaexport/tables.h"
#include "kanatype/kana_test_layout.h"
#include "kanatype/kana_typer.h"

namespace {

// The rules read back from the table's "input<TAB>output[<TAB>pending]" lines.
std::vector<KanaRule> ParseMozcTable(const str& table) {
    std::vector<KanaRule> rules;
    size_t start = 0;
    while (start < table.size()) {
        size_t end = table.find('\n', start);
        if (end == str::npos) end = table.size();
        const str line = table.substr(start, end - start);
        start = end + 1;
        const size_t tab1 = line.find('\t');
        if (tab1 == str::npos) continue;
        const size_t tab2 = line.find('\t', tab1 + 1);
        KanaRule r;
        r.input = line.substr(0, tab1);
        r.output = line.substr(tab1 + 1, tab2 == str::npos ? str::npos : tab2 - tab1 - 1);
        if (tab2 != str::npos) r.pending = line.substr(tab2 + 1);
        rules.push_back(r);
    }
    return rules;
}

str TypeAll(TKanaTyper& typer, const str& keys) {
    str out;
    for (char k : keys) out += typer.Key(k);
    return out + typer.Flush();
}

TEST(Typing, KeysGiveTheKanaOfTheExportedTable) {
    const Gene layout = ExportTestLayout();
    TKanaTyper fromTable(ParseMozcTable(MozcTable(layout)));
    TKanaTyper fromRules(KanaRules(layout));
    ASSERT_EQ(fromTable.Rules().size(), fromRules.Rules().size());
    struct Case {
        const char* keys;
        const char* kana;
    };
    // か a, は h, い o, ぬ tp (left shift), ね eg (right shift), う tq, ぃ ta,
    // な ",", ゛ n, ゜ z.
    const Case cases[] = {
        {"a", "か"},    {"an", "が"},    {"ao", "かい"}, {"aa", "かか"},  {"hn", "ば"},
        {"hz", "ぱ"},   {"az", "か゜"},  {"on", "い゛"}, {"oz", "い゜"},  {"tqn", "ゔ"},
        {"tp", "ぬ"},   {"eg", "ね"},    {"ta", "ぃ"},   {"tpn", "ぬ゛"}, {"a,", "かな"},
        {"nn", "゛゛"}, {"anz", "が゜"}, {"t", "t"},     {"ahn", "かば"}, {"taa", "ぃか"},
        {"at", "かt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeAll(fromTable, c.keys), c.kana) << c.keys;
        EXPECT_EQ(TypeAll(fromRules, c.keys), c.kana) << c.keys;
    }
}

TEST(Typing, PendingKanaWaitsForItsMark) {
    TKanaTyper typer(KanaRules(ExportTestLayout()));
    EXPECT_EQ(typer.Key('a'), "");
    EXPECT_EQ(typer.PendingKana(), "か");
    EXPECT_EQ(typer.Key('o'), "かい");  // い has no marked form: committed at once
    EXPECT_EQ(typer.Pending(), "");
    EXPECT_EQ(typer.Key('t'), "");  // a shift prefix waits as a key
    EXPECT_EQ(typer.Pending(), "t");
    EXPECT_EQ(typer.PendingKana(), "");
    EXPECT_EQ(typer.Key('p'), "ぬ");
}

TEST(Typing, EveryKanaAndMarkedFormIsTypedByItsKeys) {
    const Gene layout = ExportTestLayout();
    TKanaTyper typer(ParseMozcTable(MozcTable(layout)));
    int typed = 0;
    for (const KeyKana& k : TypedKana(layout)) {
        for (const str& kana : {k.kana, MarkedForm(k.kana, false), MarkedForm(k.kana, true)}) {
            if (kana.empty()) continue;
            const str keys = typer.KeysOf(kana);
            ASSERT_FALSE(keys.empty()) << kana;
            typer.Reset();
            EXPECT_EQ(TypeAll(typer, keys), kana) << keys;
            ++typed;
        }
    }
    EXPECT_EQ(typed, 63 + 20 + 1 + 5);  // the kana and marks, が..ど ば..ぼ, ゔ, ぱ..ぽ
    EXPECT_EQ(typer.KeysOf("が"), "an");
    EXPECT_EQ(typer.KeysOf("ゐ"), "");
}

}  // namespace
