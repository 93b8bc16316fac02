// How well a layout fits a typist and a body of text: the figures of the fit
// report. A body is either the evaluation texts of the workspace (the sample
// entries the score sums) or a running text of half-width kana, as the corpus
// tools write it. Both are typed by the layout's rules: every kana part by
// the strokes of its key (a shifted key as shift prefix and twin), ゛ and ゜
// after the kana they voice. A text is priced line by line exactly as
// strokecost prices the key strings of its lines (keytime/key_string_table.h);
// the samples are priced as the score prices them (the optimizer's pairTime).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "corelib/str.h"
#include "engine/text_sample.h"
#include "keytime/key_string_table.h"
#include "layout/gene.h"

// Kana groups of the figures; a kana may be in several.
enum TKanaGroup : int {
    KANA_ALL,      // every kana
    KANA_SHIFTED,  // the kana (or the kana a mark voices) sits on a shifted key
    KANA_VOICED,   // a kana with ゛ or ゜ that forms a voiced or semi-voiced kana
    KANA_SMALL,    // ぁぃぅぇぉゃゅょっ
    KANA_GROUP_MAX
};
// Names of the groups in the reports: "all", "shifted", "voiced", "small".
extern const char* const KANA_GROUP_NAME[KANA_GROUP_MAX];

struct TGroupFigures {
    uint64_t kana = 0;
    uint64_t strokes = 0;
    uint64_t time = 0;  // ms
};

// A sequence of kana and what it costs in all: keys priced alone (what
// strokecost prints for them), times how often it occurs.
struct TSequenceCost {
    str text;  // the part codes (half-width kana, CP932)
    str keys;
    uint64_t count = 0;
    uint32_t each = 0;   // ms
    uint64_t total = 0;  // ms, count x each
};

inline constexpr size_t COSTLIEST_MAX = 20;

// The figures of one body of text under one layout.
struct TFitFigures {
    str corpus;  // "samples", or the text file's name
    bool samples = false;
    TGroupFigures group[KANA_GROUP_MAX];
    // Strokes per finger index (0 L1, 1 R1, ... 7 R4), per key position of
    // the 33 unshifted keys, on the home row. On the samples only the
    // one-kana entries count here, as for the finger penalty of the score.
    uint64_t finger[8] = {};
    uint64_t keyStrokes[KEY_MAX] = {};
    uint64_t fingerBase = 0;  // sum of finger
    uint64_t homeRow = 0;
    // Pairs of consecutive strokes (within a line or an entry), those typed
    // by the other hand, and those typed by one finger on two different keys.
    uint64_t pairs = 0;
    uint64_t alternation = 0;
    uint64_t sameFinger = 0;
    // The costliest sequences, most expensive first (ties: text ascending):
    // on the samples the entries themselves, on a text its kana pairs.
    std::vector<TSequenceCost> costliest;
};

// The report of one layout: its figures on the samples and on each text,
// with the score as Evolay stores it under the loaded settings.
struct TFitReport {
    str name;  // the layout's file
    Gene layout{};
    uint64_t score = 0;
    uint64_t penalty = 0;
    int32_t target[8] = {};  // finger targets in 1/1024 units (iniData)
    std::vector<TFitFigures> corpora;
};

// The units a text is typed in: each kana part, joined with a following ゛
// or ゜ when that forms a voiced or semi-voiced kana. Returns the number of
// part bytes of the unit starting at text[i] (1 or 2); text[i] must be a
// part code.
size_t KanaUnitLength(std::string_view text, size_t i);

// The figures of the samples (textSample after LoadSettings) under layout,
// priced with pairTime.
TFitFigures SampleFigures(const Gene& layout, const CTextSample& samples);

// The figures of a text (any bytes; CR, LF and CR LF end a line, bytes other
// than the half-width kana 0xA1..0xDF type nothing) under layout, priced with
// table. name becomes the corpus name.
TFitFigures TextFigures(const Gene& layout, const CKeyStringTable& table, std::string_view text,
                        const str& name);

// The key string that types one line of text under layout, as TextFigures
// types it.
str TextKeys(const Gene& layout, std::string_view line);

// A report of layout (consistent, alive) on the samples: scores a copy of it
// without cut-off under the loaded settings.
TFitReport SampleReport(const str& name, const Gene& layout, const CTextSample& samples);
