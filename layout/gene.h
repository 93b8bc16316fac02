// The layout record of the optimizer: the 66 kana parts and their one-byte
// codes, the 16 parts that always sit on one key, and `Gene`, one layout with
// its cached score, finger loads and settled-key flags. `Gene` is a plain
// record: it is copied and zeroed as a whole and its members are public.
// Its text form (the layout section body of the layout file) is `Write` /
// `Parse`; its evaluation is defined in engine/evaluation.cpp. The genetic operators
// that change layouts belong to the search (evolay/search/operators.h).
#pragma once

#include <cstdint>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "keytime/keyboard_layout.h"  // KEY_MAX, dvorak

class TBitmap;
class CTextSample;

// Part indices 0..62 are the kana coded 0xA1 + part; 63 and 64 are the shift parts
// ('$', '*'), 65 the blank ('_').
inline constexpr unsigned PART_SHIFT_A = 63;
inline constexpr unsigned PART_SHIFT_B = 64;
inline constexpr unsigned PART_BLANK = 65;
// "No part" in PartOfCode and "no fixed key" in fixedKey.
inline constexpr unsigned char NO_PART = 255;
inline constexpr unsigned char NO_KEY = 255;

// Mark colour meaning "no mark" for DrawMarks.
inline constexpr uint32_t MARK_NONE = 0x80000000u;
// The cut-off that never stops a score, and the score of a dead layout.
inline constexpr uint64_t NO_CUTOFF = ~uint64_t(0);

// The part of a code byte: '$' 63, '*' 64, '_' 65, 0xA1..0xDF byte - 0xA1,
// anything else NO_PART (255).
unsigned PartOfCode(unsigned char code);
// The code byte of a part; '?' for a value above 65.
unsigned char CodeOfPart(unsigned part);
// The display text of a part (a two-byte Shift-JIS character); "??" above 65.
const char* PartText(unsigned part);

// A part that always sits on one key: its code and the key character.
struct FixedPair {
    unsigned char code;
    char key;
};
inline constexpr int FIXED_MAX = 16;
extern const FixedPair fixedPairs[FIXED_MAX];
// part -> key position of its fixed key, NO_KEY for the 50 free parts.
// Valid after BuildFixedTable (every user below calls it).
extern unsigned char fixedKey[KEY_MAX];
// Builds fixedKey once; later calls do nothing.
void BuildFixedTable();

struct Gene {
    uint8_t alive;              // 1 for a valid layout, 0 dead
    uint8_t pos2part[KEY_MAX];  // part on each key position
    uint8_t part2pos[KEY_MAX];  // key position of each part (inverse)
    uint64_t score;             // cached score, 0 = not computed
    uint64_t penalty;           // finger penalty contained in score
    uint32_t birth;             // generation the layout was made in
    uint32_t finger[8];         // finger loads by finger index
    // Data area of 256 bytes (64 little-endian words in the text form):
    // bytes 0..65 are the settled flags of the key positions, the rest unused.
    uint8_t settled[256];

    // Word i (0..63) of the data area, bytes 4i..4i+3 little-endian.
    uint32_t DataWord(unsigned i) const;
    void SetDataWord(unsigned i, uint32_t w);

    // Zero the whole record, then ResetSettled.
    void Clear();
    // settled = 1 exactly on the key positions that hold fixed parts.
    void ResetSettled();
    // part2pos from pos2part.
    void RebuildPart2Pos();

    // Fills the record from a layout section body; true when the section was
    // complete and consistent. A bad section leaves the record dead (its
    // consistency text goes to dprintf). Nothing is scored: the score is the
    // stored one (0 when the file stores none), and a caller that needs it
    // calls Score (engine/evaluation.cpp), which keeps a stored score.
    bool Parse(const strs& lines);
    // Appends the layout section body (alive, birth, score, penalty, six KEY
    // lines, FINGER, DATA).
    void Write(strs& out) const;
    // Draws the layout, its summary line and finger report at (x, y); returns
    // the y below the last line.
    int Draw(TBitmap* bitmap, int x, int y) const;
    // The three lines Draw writes under the keys: score, birth and the data
    // words; the finger shares; the shares per finger pair and hand and the
    // finger penalty's share of the score.
    strs SummaryLines() const;
    // Names what each summary line holds, in grey to the right of the line,
    // for a drawing at x whose Draw returned bottom; a label that would
    // reach beyond width is left out. labels holds one text per line in the
    // window's language (CP932); without them the Japanese ones are drawn.
    void DrawSummaryLabels(TBitmap* bitmap, int x, int bottom, int width,
                           const strs& labels = strs()) const;
    // Fills every key cell whose mark is not MARK_NONE with the mark colour;
    // returns the lowest y reached.
    int DrawMarks(TBitmap* bitmap, int x, int y, const uint32_t marks[KEY_MAX]) const;

    // Evaluation (evaluation.cpp): the time to type all evaluation texts
    // plus the finger penalty, with an early stop above a cut-off and its
    // cache in the record.

    // Key characters typing text; bytes that are no part code are skipped, a
    // part on a shifted key gives the keyboard model's shift prefix and the
    // unshifted twin.
    str KeyString(const str& text) const;
    // Price of KeyString(text) with the shared stroke pricing; when counters
    // (8 entries) is given, adds one per stroke to the finger of that stroke.
    uint64_t StrokeCost(const str& text, uint32_t* counters = nullptr) const;
    // NO_CUTOFF for a dead layout (nothing stored); the cached score when it
    // is not 0; otherwise sums time x count over the samples (textSample when
    // none are given) in list order, stops with the partial raw time (stored,
    // penalty 0) as soon as it exceeds cutoff, else stores and returns raw +
    // finger penalty. Finger loads come from one-byte samples only.
    uint64_t Score(uint64_t cutoff);
    uint64_t Score(uint64_t cutoff, const CTextSample& samples);
    // raw + penalty from the finger targets of iniData; no penalty when all
    // loads are 0.
    static uint64_t FingerPenalty(uint64_t raw, const uint32_t loads[8], uint64_t& penalty);
};

// The consistency text of a layout: empty for a consistent or dead layout,
// else " Multi", " No", " part2pos" and " Fix" with their items.
str Validate(const Gene& gene);
