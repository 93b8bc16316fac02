/*
 * Maps the 66 kana parts to and from their one-byte codes and display text, builds the fixed-part
 * tables, and gives Gene its data-word access, reset, consistency check and text form.
 * BuildFixedTable fills fixedKey, fixedParts and fixedPartCount once from fixedPairs and the
 * dvorak layout; ResetSettled and Validate call it before use. Parse zeroes the record and reads
 * the KEY, FINGER, DATA and scalar lines. It then rebuilds part2pos from pos2part and runs
 * Validate, killing the record on any problem. Write emits the same sections, with KEY as six rows
 * of eleven codes and DATA as 64 hex words.
 */
#include "layout/gene.h"

#include <cstdlib>
#include <cstring>

#include "corelib/channels.h"
#include "corelib/strutil.h"
#include "corelib/tostr.h"
#include "sub/sub.h"

namespace {

// Display text of every part, in part order; the kana are the hiragana of the
// half-width katakana codes 0xA1..0xDF.
const char* const kPartText[KEY_MAX] = {
    "。", "「", "」", "、", "・", "を", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ",
    "っ", "ー", "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し",
    "す", "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は",
    "ひ", "ふ", "へ", "ほ", "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら", "り",
    "る", "れ", "ろ", "わ", "ん", "゛", "゜", "★",  "☆",  "　",
};

// Set by BuildFixedTable so that the tables are filled only once per process.
bool fixedBuilt = false;
// The parts that have a fixed key, in part order (built with fixedKey).
unsigned char fixedParts[KEY_MAX];
unsigned fixedPartCount = 0;

}  // namespace

const FixedPair fixedPairs[FIXED_MAX] = {
    {'$', 'e'},  {'*', 't'},  {0xA1, 'v'}, {0xA4, 'w'},  {'_', '|'},  {0xA7, '"'},
    {0xA8, 'A'}, {0xA9, ':'}, {0xAA, 'L'}, {0xAB, 'Z'},  {0xB0, '-'}, {0xA2, '?'},
    {0xA3, '_'}, {0xDE, 'n'}, {0xDF, 'z'}, {0xA5, '\\'},
};

unsigned char fixedKey[KEY_MAX];

unsigned PartOfCode(unsigned char code) {
    if (code == '$') return PART_SHIFT_A;
    if (code == '*') return PART_SHIFT_B;
    if (code == '_') return PART_BLANK;
    // Kana codes map linearly: 0xA1 is part 0 and 0xDF is part 62.
    if (code >= 0xA1 && code <= 0xDF) return code - 0xA1u;
    return NO_PART;
}

unsigned char CodeOfPart(unsigned part) {
    // Inverse of PartOfCode for parts 0..65; any larger part, NO_PART included, becomes '?'.
    if (part < PART_SHIFT_A) return static_cast<unsigned char>(0xA1 + part);
    if (part == PART_SHIFT_A) return '$';
    if (part == PART_SHIFT_B) return '*';
    if (part == PART_BLANK) return '_';
    return '?';
}

const char* PartText(unsigned part) { return part < KEY_MAX ? kPartText[part] : "??"; }

void BuildFixedTable() {
    if (fixedBuilt) return;
    std::memset(fixedKey, NO_KEY, sizeof fixedKey);
    for (const FixedPair& f : fixedPairs) {
        // The fixed key is stored as the key's position in the dvorak layout, cast to a byte.
        fixedKey[PartOfCode(f.code)] = static_cast<unsigned char>(dvorak.Pos(f.key));
    }
    fixedPartCount = 0;
    for (unsigned p = 0; p < KEY_MAX; ++p)
        if (fixedKey[p] != NO_KEY) fixedParts[fixedPartCount++] = static_cast<unsigned char>(p);
    fixedBuilt = true;
}

uint32_t Gene::DataWord(unsigned i) const {
    // Word 1 reads bytes 4..7 with b[0] as the lowest byte, so the bytes 01 00 00 00 give 1.
    const uint8_t* b = settled + 4 * i;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void Gene::SetDataWord(unsigned i, uint32_t w) {
    uint8_t* b = settled + 4 * i;
    b[0] = uint8_t(w);
    b[1] = uint8_t(w >> 8);
    b[2] = uint8_t(w >> 16);
    b[3] = uint8_t(w >> 24);
}

void Gene::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    ResetSettled();
}

void Gene::ResetSettled() {
    BuildFixedTable();
    std::memset(settled, 0, KEY_MAX);
    // Every layout read or made passes here: the short list of fixed parts,
    // not all parts.
    for (unsigned i = 0; i < fixedPartCount; ++i) settled[part2pos[fixedParts[i]]] = 1;
}

void Gene::RebuildPart2Pos() {
    std::memset(part2pos, 0, sizeof part2pos);
    for (unsigned i = 0; i < KEY_MAX; ++i)
        if (pos2part[i] < KEY_MAX) part2pos[pos2part[i]] = static_cast<uint8_t>(i);
}
str Validate(const Gene& g) {
    str text;
    if (!g.alive) return text;
    BuildFixedTable();

    str multi;
    // Sized 256 so that any byte in pos2part, even one above 65, can be marked.
    bool seen[256] = {};
    for (unsigned i = 0; i < KEY_MAX; ++i) {
        // Each repeat after the first adds the part's code once more, so a part on three keys is
        // listed twice.
        if (seen[g.pos2part[i]]) multi += char(CodeOfPart(g.pos2part[i]));
        seen[g.pos2part[i]] = true;
    }
    if (!multi.empty()) text += " Multi" + multi;

    str missing;
    for (unsigned p = 0; p < KEY_MAX; ++p)
        if (!seen[p]) missing += char(CodeOfPart(p));
    if (!missing.empty()) text += " No" + missing;

    str inverse;
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        const unsigned k = g.part2pos[p];
        // Unlike the other lists, this one gives part numbers, each followed by a space.
        if (k >= KEY_MAX || g.pos2part[k] != p) inverse += strfmt("%d ", p);
    }
    if (!inverse.empty()) text += " part2pos" + inverse;

    str misplaced;
    for (unsigned k = 0; k < KEY_MAX; ++k) {
        const unsigned p = g.pos2part[k];
        // Free parts have NO_KEY in fixedKey, so they are never reported as misplaced.
        if (p < KEY_MAX && fixedKey[p] != NO_KEY && fixedKey[p] != k)
            misplaced += char(CodeOfPart(p));
    }
    if (!misplaced.empty()) text += " Fix" + misplaced;
    return text;
}

void Gene::Write(strs& out) const {
    out.push_back(strfmt("alive = %d", int(alive)));
    out.push_back(strfmt("birth = %u", birth));
    out.push_back(strfmt("score = %llu", static_cast<unsigned long long>(score)));
    out.push_back(strfmt("penalty = %llu", static_cast<unsigned long long>(penalty)));
    for (unsigned row = 0; row < 6; ++row) {
        str line = "KEY = ";
        // Row r holds positions 11r to 11r + 10, the order in which Parse reads them back.
        for (unsigned c = 0; c < 11; ++c) line += char(CodeOfPart(pos2part[row * 11 + c]));
        out.push_back(line);
    }
    str fingers = "FINGER = ";
    for (uint32_t f : finger) fingers += strfmt("%d ", static_cast<int>(f));
    out.push_back(fingers);
    str data = "DATA = ";
    for (unsigned i = 0; i < 64; ++i) AppendHex(data, DataWord(i), 8, ' ');
    out.push_back(data);
}

namespace {

// Reads up to n numbers one after another (strtoul rules with the given
// base); a number that cannot be read stops the reading, leaving the rest.
template <class Store>
void ReadNumbers(const str& value, unsigned n, int base, Store store) {
    const char* p = value.c_str();
    for (unsigned i = 0; i < n; ++i) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, base);
        // Nothing parsed at p: the remaining entries keep what they held, which after Clear is
        // zero.
        if (end == p) return;
        store(i, static_cast<uint32_t>(v));
        p = end;
    }
}

}  // namespace

bool Gene::Parse(const strs& lines) {
    // Clearing first makes every field that the section leaves out read as zero.
    Clear();
    bool error = false;
    // j counts positions across all KEY lines, so six lines of eleven codes fill positions 0..65
    // in turn.
    unsigned j = 0;
    // One code byte that is no part is taken as the blank part; spare then becomes 66, and a
    // second such byte sets error.
    unsigned spare = PART_BLANK;
    for (size_t li = 0; li < lines.size() && !error; ++li) {
        str key, value;
        if (!SplitKeyValue(key, value, lines[li])) continue;
        if (key == "ALIVE") {
            alive = FromStr<bool>(value) ? 1 : 0;
        } else if (key == "SCORE") {
            score = static_cast<uint64_t>(FromStr<int64_t>(value));
        } else if (key == "BIRTH") {
            birth = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 0));
        } else if (key == "PENALTY") {
            penalty = static_cast<uint64_t>(FromStr<int64_t>(value));
        } else if (key == "KEY") {
            for (unsigned char b : value) {
                unsigned p = PartOfCode(b);
                if (p == NO_PART) {
                    if (spare > PART_BLANK) {
                        error = true;
                        break;
                    }
                    p = spare++;
                }
                // Codes beyond the 66th are ignored.
                if (j >= unsigned(KEY_MAX)) break;
                pos2part[j++] = static_cast<uint8_t>(p);
            }
        } else if (key == "FINGER") {
            ReadNumbers(value, 8, 0, [this](unsigned i, uint32_t v) { finger[i] = v; });
        } else if (key == "DATA") {
            ReadNumbers(value, 64, 16, [this](unsigned i, uint32_t v) { SetDataWord(i, v); });
        }
    }
    // part2pos must be rebuilt before Validate, whose inverse check reads it.
    RebuildPart2Pos();
    const str text = Validate(*this);
    const bool good = !error && text.empty();
    if (!good) {
        dprintf("%s\n", text.c_str());
        alive = 0;
    }
    return good;
}
