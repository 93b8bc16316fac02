/*
 * Builds lookup tables for a keyboard from its ordered groups of key bytes. For every byte the
 * tables give its group, its finger, and whether it is shifted or left-hand. Concatenations list
 * all keys, the keys per finger, the shifted keys and the left-hand keys. Pos, twin and Strokes
 * read these tables. The global dvorak layout is built before other globals.
 */
#include "keytime/keyboard_layout.h"

#include <cstring>

#include "corelib/assert.h"

const char* const DVORAK_GROUPS[GROUP_MAX] = {
    "\"<>PY", "FGCRL?", "',.py", "fgcrl/", "AOEUI", "DHTNS_",
    "aoeui",  "dhtns-", ":QJKX", "BMWVZ|", ";qjkx", "bmwvz\\",
};

namespace {

// Columns (start, width) each finger takes from every group of its hand.
struct FingerColumns {
    int start;
    int width;
};
// Fingers with an even index take columns [start, start + width) from every even-indexed group,
// and odd fingers from the odd groups. L1 {3, 2} thus collects "PYpyUIuiKXkx".
constexpr FingerColumns FINGER_COLUMNS[FINGER_MAX] = {
    {3, 2},  // L1
    {0, 2},  // R1
    {2, 1},  // L2
    {2, 1},  // R2
    {1, 1},  // L3
    {3, 1},  // R3
    {0, 1},  // L4
    {4, 2},  // R4
};

}  // namespace

CKeyboardLayout::CKeyboardLayout(const char* const (&groups)[GROUP_MAX]) {
    // Bytes in no group keep NO_GROUP.
    std::memset(groupOf, NO_GROUP, sizeof groupOf);
    for (int g = 0; g < GROUP_MAX; ++g) {
        group[g] = groups[g];
        for (char c : group[g]) groupOf[static_cast<unsigned char>(c)] = static_cast<uint8_t>(g);
    }
    // all joins the groups in index order, so Pos is an index into that string.
    for (int g = 0; g < GROUP_MAX; ++g) all += group[g];

    std::memset(fingerOf, NO_FINGER, sizeof fingerOf);
    for (int f = 0; f < FINGER_MAX; ++f) {
        const int hand = f & 1;
        for (int g = hand; g < GROUP_MAX; g += 2) {
            const str& keys = group[g];
            for (int col = FINGER_COLUMNS[f].start;
                 col < FINGER_COLUMNS[f].start + FINGER_COLUMNS[f].width &&
                 col < static_cast<int>(keys.size());
                 ++col) {
                const char c = keys[col];
                fingerKeys[f] += c;
                // A byte named in two groups takes the finger of the later one.
                fingerOf[static_cast<unsigned char>(c)] = static_cast<uint8_t>(f);
            }
        }
    }

    std::memset(isShifted, 0, sizeof isShifted);
    std::memset(isLeft, 0, sizeof isLeft);
    for (int g = 0; g < GROUP_MAX; ++g) {
        if (GroupShifted(g)) {
            shifted += group[g];
            for (char c : group[g]) isShifted[static_cast<unsigned char>(c)] = 1;
        }
        if (GroupHand(g) == 0) {
            leftKeys += group[g];
            for (char c : group[g]) isLeft[static_cast<unsigned char>(c)] = 1;
        }
    }
}

int CKeyboardLayout::Pos(char c) const {
    const auto p = all.find(c);
    return p == str::npos ? -1 : static_cast<int>(p);
}

int CKeyboardLayout::twin(int pos) const {
    ASSERT(pos < KEY_MAX);
    const uint8_t g = groupOf[static_cast<unsigned char>(all[pos])];
    // A group of five and a group of six span 11 bytes, so +11 lands on the same column two groups
    // on: position 3 ('P') maps to 14 ('p').
    return GroupShifted(g) ? pos + 11 : pos;
}

str CKeyboardLayout::Strokes(char c) const {
    const int pos = Pos(c);
    // A byte outside the layout, or one not shifted, is typed as itself; a shifted one becomes its
    // shift prefix followed by its twin.
    if (pos < 0 || !isShifted[static_cast<unsigned char>(c)]) return str(c);
    str s(ShiftPrefix(c));
    s += all[twin(pos)];
    return s;
}

// Ahead of every ordinary global so that no other global sees it unbuilt.
__attribute__((init_priority(1000))) const CKeyboardLayout dvorak(DVORAK_GROUPS);
