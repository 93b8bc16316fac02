#include "fitreport/fit_report.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "corelib/terminal.h"
#include "engine/settings.h"
#include "kanatype/kana_rules.h"
#include "keytime/pair_time.h"
#include "keytime/step_rule.h"

const char* const KANA_GROUP_NAME[KANA_GROUP_MAX] = {"all", "shifted", "voiced", "small"};

namespace {

constexpr unsigned char CODE_VOICED = 0xDE;  // ﾞ
constexpr unsigned char CODE_SEMI = 0xDF;    // ﾟ

bool IsKanaCode(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// Whether the kana of code takes ﾞ (semi false) or ﾟ (semi true), by the
// rule the exported input-method tables type: the code's kana has a marked
// form. Worked out once for every code; this is asked for every text byte.
bool TakesMark(unsigned char code, bool semi) {
    static const auto table = [] {
        std::array<std::array<bool, 2>, 256> t{};
        for (unsigned c = 0xA1; c <= 0xDF; ++c)
            for (int s = 0; s < 2; ++s)
                t[c][s] = !MarkedForm(Cp932ToUtf8(PartText(c - 0xA1)), s != 0).empty();
        return t;
    }();
    return table[code][semi ? 1 : 0];
}

bool IsSmallCode(unsigned char code) { return code >= 0xA7 && code <= 0xAF; }

// The strokes of every code byte under one layout: none for a byte that
// types nothing, else one unshifted key, or the shift prefix and the twin.
struct TCodeStrokes {
    uint8_t n[256] = {};
    char key[256][2] = {};
    uint8_t shifted[256] = {};
};

TCodeStrokes CodeStrokes(const Gene& g, bool kanaOnly) {
    TCodeStrokes m;
    for (unsigned code = 0; code < 256; ++code) {
        const auto b = static_cast<unsigned char>(code);
        if (kanaOnly && !IsKanaCode(b)) continue;
        const unsigned p = PartOfCode(b);
        if (p == NO_PART) continue;
        const unsigned k = g.part2pos[p];
        const auto c = static_cast<unsigned char>(dvorak.all[k]);
        if (dvorak.isShifted[c]) {
            m.key[code][0] = dvorak.ShiftPrefix(static_cast<char>(c));
            m.key[code][1] = dvorak.all[dvorak.twin(static_cast<int>(k))];
            m.n[code] = 2;
            m.shifted[code] = 1;
        } else {
            m.key[code][0] = static_cast<char>(c);
            m.n[code] = 1;
        }
    }
    return m;
}

// Per-stroke counters shared by both bodies.
struct TStrokeCounter {
    explicit TStrokeCounter(TFitFigures& figures) : f(figures) {
        for (int c = 0; c < 256; ++c) pos[c] = dvorak.Pos(static_cast<char>(c));
    }
    TFitFigures& f;
    int pos[256];  // key position of each key character
    int prevKey = -1;
    void ResetPair() { prevKey = -1; }
    // A stroke of key c, weighted by count; fingers counts the stroke for the
    // finger, key and home-row figures.
    void Stroke(unsigned char c, uint64_t count, bool fingers) {
        const int finger = dvorak.fingerOf[c];
        if (fingers && finger != NO_FINGER) {
            f.finger[finger] += count;
            f.fingerBase += count;
            f.keyStrokes[pos[c]] += count;
            const int group = dvorak.groupOf[c];
            if (CKeyboardLayout::GroupRow(group) == 1) f.homeRow += count;
        }
        if (prevKey >= 0) {
            const auto a = static_cast<unsigned char>(prevKey);
            f.pairs += count;
            if (dvorak.isLeft[a] != dvorak.isLeft[c]) f.alternation += count;
            if (a != c && dvorak.fingerOf[a] == dvorak.fingerOf[c]) f.sameFinger += count;
        }
        prevKey = c;
    }
};

// Adds a unit's figures to its groups.
void AddUnit(TFitFigures& f, const TCodeStrokes& cs, std::string_view unit, uint64_t count,
             uint32_t strokes, uint32_t time) {
    const auto base = static_cast<unsigned char>(unit[0]);
    const bool member[KANA_GROUP_MAX] = {true, cs.shifted[base] != 0, unit.size() == 2,
                                         IsSmallCode(base)};
    for (int g = 0; g < KANA_GROUP_MAX; ++g) {
        if (!member[g]) continue;
        f.group[g].kana += count;
        f.group[g].strokes += count * strokes;
        f.group[g].time += count * time;
    }
}

// Keeps the COSTLIEST_MAX sequences of the largest total.
void KeepCostliest(std::vector<TSequenceCost>& all, std::vector<TSequenceCost>& out) {
    const auto before = [](const TSequenceCost& a, const TSequenceCost& b) {
        if (a.total != b.total) return a.total > b.total;
        return a.text < b.text;
    };
    const size_t n = std::min(all.size(), COSTLIEST_MAX);
    std::partial_sort(all.begin(), all.begin() + n, all.end(), before);
    all.resize(n);
    out = std::move(all);
}

// Number of a unit for the pair counts: the kana's code (0..62) times 3
// plus the mark (0 none, 1 ﾞ, 2 ﾟ).
constexpr unsigned UNIT_IDS = 63 * 3;
unsigned UnitId(std::string_view unit) {
    const unsigned base = static_cast<unsigned char>(unit[0]) - 0xA1;
    const unsigned mark =
        unit.size() == 1 ? 0 : (static_cast<unsigned char>(unit[1]) == CODE_VOICED ? 1 : 2);
    return base * 3 + mark;
}
str UnitText(unsigned id) {
    str s(1, static_cast<char>(0xA1 + id / 3));
    if (id % 3 == 1) s += static_cast<char>(CODE_VOICED);
    if (id % 3 == 2) s += static_cast<char>(CODE_SEMI);
    return s;
}

// Types the strokes of one unit (a kana and the mark it takes): prices every
// key and counts it count times; returns the number of strokes.
template <class TPricer>
uint32_t TypeUnit(const TCodeStrokes& cs, std::string_view unit, TPricer& pricer,
                  TStrokeCounter& counter, uint64_t count, bool fingers) {
    uint32_t strokes = 0;
    for (char ch : unit) {
        const auto b = static_cast<unsigned char>(ch);
        for (unsigned s = 0; s < cs.n[b]; ++s) {
            const auto key = static_cast<unsigned char>(cs.key[b][s]);
            pricer.Step(key);
            counter.Stroke(key, count, fingers);
            ++strokes;
        }
    }
    return strokes;
}

str KeysOf(const TCodeStrokes& cs, std::string_view text) {
    str keys;
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        keys.append(cs.key[b], cs.n[b]);
    }
    return keys;
}

}  // namespace

size_t KanaUnitLength(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (i + 1 < text.size() && IsKanaCode(b)) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((next == CODE_VOICED && TakesMark(b, false)) ||
            (next == CODE_SEMI && TakesMark(b, true)))
            return 2;
    }
    return 1;
}

TFitFigures SampleFigures(const Gene& layout, const CTextSample& samples) {
    TFitFigures f;
    f.corpus = "samples";
    f.samples = true;
    const TCodeStrokes cs = CodeStrokes(layout, false);
    const TPairTimeLookup lookup{pairTime};
    TStepPricer<TPairTimeLookup> pricer(lookup);
    TStrokeCounter counter(f);
    std::vector<TSequenceCost> sequences;
    str parts;
    for (const auto& [text, count] : samples) {
        if (count == 0) continue;
        // Bytes that are no part code type nothing and take no part in a unit.
        parts.clear();
        for (char ch : text)
            if (cs.n[static_cast<unsigned char>(ch)] != 0) parts += ch;
        pricer.Reset();
        counter.ResetPair();
        const bool single = text.size() == 1;
        for (size_t i = 0; i < parts.size();) {
            const size_t len = KanaUnitLength(parts, i);
            const uint32_t before = pricer.Total();
            const uint32_t strokes = TypeUnit(cs, std::string_view(parts).substr(i, len), pricer,
                                              counter, count, single);
            AddUnit(f, cs, std::string_view(parts).substr(i, len), count, strokes,
                    pricer.Total() - before);
            i += len;
        }
        TSequenceCost s;
        s.text = text;
        s.keys = KeysOf(cs, parts);
        s.count = count;
        s.each = pricer.Total();
        s.total = s.count * s.each;
        sequences.push_back(std::move(s));
    }
    KeepCostliest(sequences, f.costliest);
    return f;
}

str TextKeys(const Gene& layout, std::string_view line) {
    return KeysOf(CodeStrokes(layout, true), line);
}

TFitFigures TextFigures(const Gene& layout, const CKeyStringTable& table, std::string_view text,
                        const str& name) {
    TFitFigures f;
    f.corpus = name;
    const TCodeStrokes cs = CodeStrokes(layout, true);
    const CKeyStringTable::TEntries entries = table.Entries();
    TStepPricer<CKeyStringTable::TEntries> pricer(entries);
    TStrokeCounter counter(f);
    std::vector<uint64_t> pairCount(UNIT_IDS * UNIT_IDS, 0);
    // Figures of the units of one line are summed per unit kind first.
    uint64_t unitCount[UNIT_IDS] = {}, unitStrokes[UNIT_IDS] = {}, unitTime[UNIT_IDS] = {};

    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // One line: up to CR or LF.
        size_t end = i;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        pricer.Reset();
        counter.ResetPair();
        int prevUnit = -1;
        for (size_t j = i; j < end;) {
            const auto b = static_cast<unsigned char>(text[j]);
            if (cs.n[b] == 0) {
                // Types nothing; strokecost prices the key string without it.
                ++j;
                continue;
            }
            // A mark joins its kana only when it follows it directly.
            const size_t len = KanaUnitLength(text.substr(0, end), j);
            const uint32_t before = pricer.Total();
            const uint32_t strokes = TypeUnit(cs, text.substr(j, len), pricer, counter, 1, true);
            const unsigned id = UnitId(text.substr(j, len));
            ++unitCount[id];
            unitStrokes[id] += strokes;
            unitTime[id] += pricer.Total() - before;
            if (prevUnit >= 0) ++pairCount[static_cast<unsigned>(prevUnit) * UNIT_IDS + id];
            prevUnit = static_cast<int>(id);
            j += len;
        }
        i = end;
        while (i < n && (text[i] == '\r' || text[i] == '\n')) ++i;
    }

    for (unsigned id = 0; id < UNIT_IDS; ++id) {
        if (unitCount[id] == 0) continue;
        const str unit = UnitText(id);
        const auto base = static_cast<unsigned char>(unit[0]);
        const bool member[KANA_GROUP_MAX] = {true, cs.shifted[base] != 0, unit.size() == 2,
                                             IsSmallCode(base)};
        for (int g = 0; g < KANA_GROUP_MAX; ++g) {
            if (!member[g]) continue;
            f.group[g].kana += unitCount[id];
            f.group[g].strokes += unitStrokes[id];
            f.group[g].time += unitTime[id];
        }
    }
    std::vector<TSequenceCost> sequences;
    for (unsigned a = 0; a < UNIT_IDS; ++a) {
        for (unsigned b = 0; b < UNIT_IDS; ++b) {
            const uint64_t count = pairCount[a * UNIT_IDS + b];
            if (count == 0) continue;
            TSequenceCost s;
            s.text = UnitText(a) + UnitText(b);
            s.keys = KeysOf(cs, s.text);
            s.count = count;
            s.each = table.Cost(s.keys);
            s.total = count * s.each;
            sequences.push_back(std::move(s));
        }
    }
    KeepCostliest(sequences, f.costliest);
    return f;
}

TFitReport SampleReport(const str& name, const Gene& layout, const CTextSample& samples) {
    TFitReport r;
    r.name = name;
    r.layout = layout;
    r.layout.score = 0;
    r.score = r.layout.Score(NO_CUTOFF, samples);
    r.penalty = r.layout.penalty;
    std::memcpy(r.target, iniData.finger, sizeof r.target);
    r.corpora.push_back(SampleFigures(layout, samples));
    return r;
}
