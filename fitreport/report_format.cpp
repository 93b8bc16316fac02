/*
 * Turns a TFitReport into four outputs: CP932 text lines for one layout, a two-layout comparison,
 * a JSON document and tab-separated values. Every one except the score lines starts from
 * ReportFigures, which flattens one corpus's TFitFigures into a fixed, ordered list of named
 * figures; the text formats look figures up by name with Find, while CompareText pairs them by
 * index. The text formats round with each figure's own decimals, and JSON and TSV print one more.
 * CP932 names and kana are converted to UTF-8 only in JSON and TSV.
 */
#include "fitreport/report_format.h"

#include <algorithm>
#include <cmath>

#include "corelib/terminal.h"

namespace {

// Finger indices in the order of the hands on the keyboard, left little to
// right little, and their names.
constexpr int FINGER_ORDER[8] = {6, 4, 2, 0, 1, 3, 5, 7};
const char* const FINGER_LABEL[8] = {"L4", "L3", "L2", "L1", "R1", "R2", "R3", "R4"};

// Percent of base, with an empty base giving 0 rather than a division by zero; for example
// Share(1, 4) is 25.0.
double Share(uint64_t part, uint64_t base) {
    return base == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(base);
}
double Ratio(uint64_t part, uint64_t base) {
    return base == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(base);
}

// Inserts a comma wherever the number of digits still to come is a multiple of three: for 1234567
// (7 digits) commas go before the digit at index 1 and at index 4, giving "1,234,567".
str Thousands(uint64_t v) {
    str digits = strfmt("%llu", static_cast<unsigned long long>(v));
    str out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Whole figures are rounded on their magnitude, grouped by thousands and given a leading minus, so
// -1234.6 prints as "-1,235"; fractional figures, or magnitudes of 1e18 and more, fall back to
// plain fixed-point with the figure's decimals.
str Value(const TFigure& f) {
    if (f.decimals == 0 && std::fabs(f.value) < 1e18)
        return Thousands(static_cast<uint64_t>(std::llround(std::fabs(f.value))))
            .insert(0, f.value < 0 ? "-" : "");
    return strfmt("%.*f", f.decimals, f.value);
}

// Only positive values gain a "+"; negatives already carry "-" from Value, and zero stays
// unsigned.
str SignedValue(const TFigure& f) {
    str v = Value(f);
    if (f.value > 0) v.insert(0, "+");
    return v;
}

// The figure with that name (it is always there).
const TFigure& Find(const std::vector<TFigure>& figures, const std::string& name) {
    return *std::find_if(figures.begin(), figures.end(),
                         [&](const TFigure& f) { return f.name == name; });
}

// The heading differs because sample corpora and text corpora are priced differently, as the two
// strings say.
str CorpusTitle(const TFitFigures& f) {
    if (f.samples)
        return "On the workspace's samples (each entry typed as often as its count; priced "
               "as the score prices it):";
    return "On the text " + f.corpus + " (priced as strokecost prices its lines' key strings):";
}

// Lists the corpus's costliest entries in the order they are stored in f.costliest; no sorting
// happens here.
void SequenceLines(strs& out, const TFitFigures& f) {
    out.push_back(f.samples ? "  costliest sample entries (keys priced alone x count):"
                            : "  costliest kana pairs (keys priced alone x count):");
    out.push_back(
        strfmt("    %-10s %-12s %14s %8s %16s", "kana", "keys", "count", "ms each", "ms in all"));
    for (const TSequenceCost& s : f.costliest) {
        // Half-width kana take one column each, so the column widths hold.
        out.push_back(strfmt("    %-10s %-12s %14s %8u %16s", s.text.c_str(), s.keys.c_str(),
                             Thousands(s.count).c_str(), s.each, Thousands(s.total).c_str()));
    }
}

// The raw time is derived as score minus penalty, so the printed sum adds up exactly; the
// percentage comes from PenaltyShare.
void ScoreLines(strs& out, const TFitReport& r) {
    out.push_back(
        strfmt("  score %s = raw time %s + finger penalty %s (%.2f%% of the score), as "
               "Evolay --rank prints it",
               Thousands(r.score).c_str(), Thousands(r.score - r.penalty).c_str(),
               Thousands(r.penalty).c_str(), PenaltyShare(r.score, r.penalty)));
}

}  // namespace

double PenaltyShare(uint64_t score, uint64_t penalty) {
    return score ? 100.0 * static_cast<double>(penalty) / static_cast<double>(score) : 0.0;
}

// Produces the same names in the same order for every input, which CompareText relies on when it
// pairs fa[i] with fb[i]. The list holds four figures per kana group, then total time and strokes,
// then eight finger/target pairs, then four hand figures and three pair figures. Share and
// ms/stroke ratios all use the group's own kana count as base, and the share base is the all-kana
// group.
std::vector<TFigure> ReportFigures(const TFitFigures& f, const int32_t target[8]) {
    std::vector<TFigure> out;
    const uint64_t allKana = f.group[KANA_ALL].kana;
    for (int g = 0; g < KANA_GROUP_MAX; ++g) {
        const TGroupFigures& k = f.group[g];
        const std::string name = KANA_GROUP_NAME[g];
        out.push_back({name + ".kana", static_cast<double>(k.kana), 0});
        out.push_back({name + ".share_pct", Share(k.kana, allKana), 1});
        out.push_back({name + ".ms_per_kana", Ratio(k.time, k.kana), 1});
        out.push_back({name + ".strokes_per_kana", Ratio(k.strokes, k.kana), 3});
    }
    out.push_back({"time_ms", static_cast<double>(f.group[KANA_ALL].time), 0});
    out.push_back({"strokes", static_cast<double>(f.group[KANA_ALL].strokes), 0});
    // Targets are summed in 64 bits; for eight targets of 10 each the sum is 80 and each finger's
    // target share is 12.5%.
    int64_t targetSum = 0;
    for (int i = 0; i < 8; ++i) targetSum += target[i];
    const auto targetShare = [&](int64_t t) {
        return targetSum == 0 ? 0.0 : 100.0 * static_cast<double>(t) / targetSum;
    };
    for (int i = 0; i < 8; ++i) {
        const int fi = FINGER_ORDER[i];
        out.push_back({std::string("finger.") + FINGER_LABEL[i] + "_pct",
                       Share(f.finger[fi], f.fingerBase), 1});
        out.push_back(
            {std::string("target.") + FINGER_LABEL[i] + "_pct", targetShare(target[fi]), 1});
    }
    // The right-hand share is whatever part of fingerBase is not on the four left fingers.
    const uint64_t left = f.finger[0] + f.finger[2] + f.finger[4] + f.finger[6];
    // Casting the first term to int64_t makes the whole sum 64-bit.
    const int64_t targetLeft = int64_t(target[0]) + target[2] + target[4] + target[6];
    out.push_back({"hand.left_pct", Share(left, f.fingerBase), 1});
    out.push_back({"target.left_pct", targetShare(targetLeft), 1});
    out.push_back({"hand.right_pct", Share(f.fingerBase - left, f.fingerBase), 1});
    out.push_back({"target.right_pct", targetShare(targetSum - targetLeft), 1});
    out.push_back({"alternation_pct", Share(f.alternation, f.pairs), 1});
    out.push_back({"same_finger_pct", Share(f.sameFinger, f.pairs), 1});
    out.push_back({"home_row_pct", Share(f.homeRow, f.fingerBase), 1});
    return out;
}

// Each corpus gets a block of kana-group rows, the time line, a finger table with a share row and
// a target row, the pair and home-row line, and the costliest sequences.
strs ReportText(const TFitReport& r) {
    strs out;
    out.push_back("Fit report: " + r.name);
    ScoreLines(out, r);
    for (const TFitFigures& f : r.corpora) {
        const std::vector<TFigure> fig = ReportFigures(f, r.target);
        out.push_back("");
        out.push_back(CorpusTitle(f));
        out.push_back(strfmt("  %-8s %16s %8s %9s %13s", "kana", "count", "share", "ms/kana",
                             "strokes/kana"));
        for (int g = 0; g < KANA_GROUP_MAX; ++g) {
            const std::string n = KANA_GROUP_NAME[g];
            out.push_back(strfmt(
                "  %-8s %16s %7.1f%% %9.1f %13.3f", n.c_str(),
                Value(Find(fig, n + ".kana")).c_str(), Find(fig, n + ".share_pct").value,
                Find(fig, n + ".ms_per_kana").value, Find(fig, n + ".strokes_per_kana").value));
        }
        out.push_back(strfmt("  time %s ms for %s strokes", Value(Find(fig, "time_ms")).c_str(),
                             Value(Find(fig, "strokes")).c_str()));
        out.push_back(f.samples ? "  strokes per finger (one-kana entries, as the finger penalty "
                                  "counts them), % of strokes:"
                                : "  strokes per finger, % of strokes:");
        str head = "          ", share = "  share   ", target = "  target  ";
        for (int i = 0; i < 8; ++i) {
            head += strfmt("%6s", FINGER_LABEL[i]);
            share +=
                strfmt("%6.1f", Find(fig, std::string("finger.") + FINGER_LABEL[i] + "_pct").value);
            target +=
                strfmt("%6.1f", Find(fig, std::string("target.") + FINGER_LABEL[i] + "_pct").value);
            // After the fourth column (L1) a bar separates the left-hand fingers from the
            // right-hand ones; the same bar goes into all three rows so their columns stay
            // aligned.
            if (i == 3) {
                head += "  |";
                share += "  |";
                target += "  |";
            }
        }
        head += "    left  right";
        share += strfmt("  %6.1f %6.1f", Find(fig, "hand.left_pct").value,
                        Find(fig, "hand.right_pct").value);
        target += strfmt("  %6.1f %6.1f", Find(fig, "target.left_pct").value,
                         Find(fig, "target.right_pct").value);
        out.push_back(head);
        out.push_back(share);
        out.push_back(target);
        out.push_back(
            strfmt("  hand alternation %.1f%% and same finger %.1f%% (two keys of one "
                   "finger) of %s stroke pairs; home row %.1f%% of strokes%s",
                   Find(fig, "alternation_pct").value, Find(fig, "same_finger_pct").value,
                   Thousands(f.pairs).c_str(), Find(fig, "home_row_pct").value,
                   f.samples ? " (one-kana entries)" : ""));
        SequenceLines(out, f);
    }
    return out;
}

// Figures are compared only over the first min(a, b) corpora, and each block is titled from A's
// corpus. All figure blocks come first, and after them the costliest sequences of A and then B for
// each corpus.
strs CompareText(const TFitReport& a, const TFitReport& b) {
    strs out;
    out.push_back("Comparison: A = " + a.name);
    out.push_back("            B = " + b.name);
    const size_t w = 24;
    const auto row = [&](const str& name, const str& va, const str& vb, const str& d) {
        return strfmt("  %-*s %16s %16s %16s", static_cast<int>(w), name.c_str(), va.c_str(),
                      vb.c_str(), d.c_str());
    };
    out.push_back(row("", "A", "B", "B - A"));
    const auto number = [](double v, int decimals) { return TFigure{"", v, decimals}; };
    // Each row prints A, B and B minus A with the figure's decimals; for a score of 1,000 in A and
    // 1,250 in B the difference column reads "+250".
    const auto three = [&](const str& name, double va, double vb, int decimals) {
        out.push_back(row(name, Value(number(va, decimals)), Value(number(vb, decimals)),
                          SignedValue(number(vb - va, decimals))));
    };
    three("score", static_cast<double>(a.score), static_cast<double>(b.score), 0);
    three("finger penalty", static_cast<double>(a.penalty), static_cast<double>(b.penalty), 0);
    three("penalty share %", PenaltyShare(a.score, a.penalty), PenaltyShare(b.score, b.penalty), 2);
    const size_t n = std::min(a.corpora.size(), b.corpora.size());
    for (size_t c = 0; c < n; ++c) {
        const std::vector<TFigure> fa = ReportFigures(a.corpora[c], a.target);
        const std::vector<TFigure> fb = ReportFigures(b.corpora[c], b.target);
        out.push_back("");
        out.push_back(CorpusTitle(a.corpora[c]));
        for (size_t i = 0; i < fa.size(); ++i)
            three(fa[i].name, fa[i].value, fb[i].value, fa[i].decimals);
    }
    for (size_t c = 0; c < n; ++c) {
        for (const TFitReport* r : {&a, &b}) {
            out.push_back("");
            out.push_back(str(r == &a ? "A" : "B") + ", " + r->corpora[c].corpus + ":");
            SequenceLines(out, r->corpora[c]);
        }
    }
    return out;
}

namespace {

std::string JsonString(const str& cp932) {
    const str utf8 = Cp932ToUtf8(cp932);
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += strfmt("\\u%04x", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Prints one decimal more than the text formats; a figure with 1 decimal and value 12.3456 is
// written as "12.35".
std::string Number(const TFigure& f) {
    if (f.decimals == 0) return strfmt("%.0f", f.value);
    return strfmt("%.*f", f.decimals + 1, f.value);
}

// A field of a tab-separated line: tabs and line breaks would split it.
std::string TsvField(const str& cp932) {
    std::string s = Cp932ToUtf8(cp932);
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

// Separators are placed before every element after the first, so no trailing commas appear. Figure
// names are written between quotes without passing through JsonString.
std::string ReportJson(const std::vector<TFitReport>& reports) {
    std::string j = "{\"layouts\": [";
    for (size_t ri = 0; ri < reports.size(); ++ri) {
        const TFitReport& r = reports[ri];
        j += ri ? ",\n" : "\n";
        j += strfmt("  {\"file\": %s, \"score\": %llu, \"penalty\": %llu, \"penalty_pct\": %.3f,",
                    JsonString(r.name).c_str(), static_cast<unsigned long long>(r.score),
                    static_cast<unsigned long long>(r.penalty), PenaltyShare(r.score, r.penalty));
        j += "\n   \"corpora\": [";
        for (size_t ci = 0; ci < r.corpora.size(); ++ci) {
            const TFitFigures& f = r.corpora[ci];
            j += ci ? ",\n" : "\n";
            j += strfmt("    {\"corpus\": %s, \"samples\": %s,\n     \"figures\": {",
                        JsonString(f.corpus).c_str(), f.samples ? "true" : "false");
            const std::vector<TFigure> fig = ReportFigures(f, r.target);
            for (size_t i = 0; i < fig.size(); ++i)
                j += strfmt("%s\"%s\": %s", i ? ", " : "", fig[i].name.c_str(),
                            Number(fig[i]).c_str());
            j += "},\n     \"costliest\": [";
            for (size_t i = 0; i < f.costliest.size(); ++i) {
                const TSequenceCost& s = f.costliest[i];
                j += strfmt(
                    "%s\n       {\"kana\": %s, \"keys\": %s, \"count\": %llu, \"ms_each\": %u, "
                    "\"ms_total\": %llu}",
                    i ? "," : "", JsonString(s.text).c_str(), JsonString(s.keys).c_str(),
                    static_cast<unsigned long long>(s.count), s.each,
                    static_cast<unsigned long long>(s.total));
            }
            j += "]}";
        }
        j += "]}";
    }
    j += "\n]}\n";
    return j;
}

// Every line has six tab-separated columns; lines for a layout's score and penalty leave the
// corpus column empty, and only sequence lines fill kana and keys.
std::string ReportTsv(const std::vector<TFitReport>& reports) {
    std::string t = "layout\tcorpus\tfigure\tvalue\tkana\tkeys\n";
    for (const TFitReport& r : reports) {
        const std::string layout = TsvField(r.name);
        const auto line = [&](const std::string& corpus, const std::string& figure,
                              const std::string& value, const std::string& kana = "",
                              const std::string& keys = "") {
            t += layout + "\t" + corpus + "\t" + figure + "\t" + value + "\t" + kana + "\t" + keys +
                 "\n";
        };
        line("", "score", strfmt("%llu", static_cast<unsigned long long>(r.score)));
        line("", "penalty", strfmt("%llu", static_cast<unsigned long long>(r.penalty)));
        line("", "penalty_pct", strfmt("%.3f", PenaltyShare(r.score, r.penalty)));
        for (const TFitFigures& f : r.corpora) {
            const std::string corpus = TsvField(f.corpus);
            for (const TFigure& fig : ReportFigures(f, r.target))
                line(corpus, fig.name, Number(fig));
            for (size_t i = 0; i < f.costliest.size(); ++i) {
                const TSequenceCost& s = f.costliest[i];
                const std::string kana = TsvField(s.text), keys = TsvField(s.keys);
                // Sequences are numbered from 1 in their stored order, giving figure names such as
                // "sequence1.count", "sequence1.ms_each" and "sequence1.ms_total".
                const std::string n = strfmt("sequence%zu.", i + 1);
                line(corpus, n + "count", strfmt("%llu", static_cast<unsigned long long>(s.count)),
                     kana, keys);
                line(corpus, n + "ms_each", strfmt("%u", s.each), kana, keys);
                line(corpus, n + "ms_total",
                     strfmt("%llu", static_cast<unsigned long long>(s.total)), kana, keys);
            }
        }
    }
    return t;
}
