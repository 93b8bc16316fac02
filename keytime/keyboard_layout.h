// The keyboard model: the 66 keys of a Dvorak keyboard in key order, their
// twelve groups, rows, hands and fingers, shifted keys and their unshifted
// twins, and the shift prefix by which a shifted key is typed (the middle-
// finger home key of the other hand, then the twin). `dvorak` is the one
// instance; it is built before main and never changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "corelib/str.h"

class TCanvas;
class TBitmap;
struct TRect;

inline constexpr int KEY_MAX = 66;  // keys of the model
inline constexpr int TBL = 33;      // unshifted keys
inline constexpr int GROUP_MAX = 12;
inline constexpr int FINGER_MAX = 8;
inline constexpr uint8_t NO_GROUP = 255;
inline constexpr uint8_t NO_FINGER = 255;

// The twelve key groups of the Dvorak keyboard, top row to bottom row, each
// row: left shifted, right shifted, left unshifted, right unshifted.
extern const char* const DVORAK_GROUPS[GROUP_MAX];

class CKeyboardLayout {
public:
    explicit CKeyboardLayout(const char* const (&groups)[GROUP_MAX]);
    CKeyboardLayout(const CKeyboardLayout&) = delete;
    CKeyboardLayout& operator=(const CKeyboardLayout&) = delete;

    str all;                     // the 66 keys, groups one after the other
    str group[GROUP_MAX];        // the group strings
    uint8_t groupOf[256];        // group of each byte, NO_GROUP for no key
    str fingerKeys[FINGER_MAX];  // keys of each finger (0 L1, 1 R1, ... 7 R4)
    uint8_t fingerOf[256];       // finger of each byte, NO_FINGER for no key
    str shifted;                 // the 33 shifted keys (groups 0, 1, 4, 5, 8, 9)
    uint8_t isShifted[256];      // 1 for a shifted key
    str leftKeys;                // the 30 left-hand keys (even groups)
    uint8_t isLeft[256];         // 1 for a left-hand key

    // Row of a group (0 top, 1 home, 2 bottom), hand (0 left, 1 right),
    // and whether a group holds shifted keys.
    static int GroupRow(int g) { return g / 4; }
    static int GroupHand(int g) { return g & 1; }
    static bool GroupShifted(int g) { return (g / 2) % 2 == 0; }

    // Key position (index in all) of a key character, -1 for no key.
    int Pos(char c) const;
    // The position of the unshifted key on the same physical key: pos + 11
    // for a shifted key, pos itself otherwise. Asserts pos < KEY_MAX.
    int twin(int pos) const;
    // The shift prefix of a key: 't' for a left-hand key, 'e' otherwise.
    char ShiftPrefix(char c) const { return isLeft[static_cast<unsigned char>(c)] ? 't' : 'e'; }
    // The strokes that type key c: c itself when unshifted, else the shift
    // prefix followed by the twin. A byte that is no key gives itself.
    str Strokes(char c) const;

    // Stroke pricing with the global pairTime (stroke_time.h).
    uint32_t StrokeTime(std::string_view keys) const;
    uint32_t StrokeTimeCached(std::string_view keys) const;

    // Drawing (stroke_map.h).
    TRect KeyRect(TCanvas* canvas, int col, int row) const;
    int DrawStrokeMap(TBitmap* bitmap, int x, int y) const;
};

// Built before main (ahead of ordinary globals); do not use it from other
// static initialisers with a higher init priority.
extern const CKeyboardLayout dvorak;
