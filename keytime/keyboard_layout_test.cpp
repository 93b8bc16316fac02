/*
 * Checks the one `dvorak` instance against fixed expectations: the key order and group starts,
 * each finger's keys, the shifted and left-hand sets, the twin relation, the strokes built from
 * the shift prefix, and the assertion in twin past the last key. The tests only read the instance
 * built before main, so they need no setup and can run in any order.
 */
#include "keytime/keyboard_layout.h"

#include <gtest/gtest.h>

#include "corelib/assert.h"

namespace {

TEST(KeyboardLayout, KeysGroupsAndPositions) {
    EXPECT_EQ(dvorak.all.size(), size_t(KEY_MAX));
    EXPECT_EQ(dvorak.all, "\"<>PYFGCRL?',.pyfgcrl/AOEUIDHTNS_aoeuidhtns-:QJKXBMWVZ|;qjkxbmwvz\\");
    // Groups alternate five and six keys (left, then right), so each row of four groups spans 22
    // positions: group 4 starts at 22 and group 8 at 44.
    const int starts[GROUP_MAX] = {0, 5, 11, 16, 22, 27, 33, 38, 44, 49, 55, 60};
    for (int g = 0; g < GROUP_MAX; ++g) EXPECT_EQ(dvorak.Pos(dvorak.group[g][0]), starts[g]) << g;
    EXPECT_EQ(dvorak.Pos('P'), 3);
    EXPECT_EQ(dvorak.Pos('e'), 35);
    EXPECT_EQ(dvorak.Pos('t'), 40);
    EXPECT_EQ(dvorak.Pos('|'), 54);
    EXPECT_EQ(dvorak.Pos('\\'), 65);
    EXPECT_EQ(dvorak.Pos('1'), -1);
    EXPECT_EQ(dvorak.groupOf[static_cast<unsigned char>('1')], NO_GROUP);
    // '-' is the last key of group 7: row 1 (4 + 3), right hand, unshifted.
    EXPECT_EQ(dvorak.groupOf[static_cast<unsigned char>('-')], 7);
}

TEST(KeyboardLayout, FingersCoverEveryKeyOnce) {
    const char* const expected[FINGER_MAX] = {
        "PYpyUIuiKXkx", "FGfgDHdhBMbm", ">.EeJj",  "CcTtWw",
        "<,OoQq",       "RrNnVv",       "\"'Aa:;", "L?l/S_s-Z|z\\",
    };
    size_t total = 0;
    for (int f = 0; f < FINGER_MAX; ++f) {
        EXPECT_EQ(dvorak.fingerKeys[f], expected[f]) << f;
        total += dvorak.fingerKeys[f].size();
        for (char c : dvorak.fingerKeys[f])
            EXPECT_EQ(dvorak.fingerOf[static_cast<unsigned char>(c)], f);
    }
    // The total of 66, together with each key mapping back to the finger that lists it, means that
    // no key is listed under two fingers.
    EXPECT_EQ(total, size_t(KEY_MAX));
    EXPECT_EQ(dvorak.fingerOf[static_cast<unsigned char>('e')], 2);
    EXPECT_EQ(dvorak.fingerOf[static_cast<unsigned char>('t')], 3);
    EXPECT_EQ(dvorak.fingerOf[static_cast<unsigned char>('\\')], 7);
    EXPECT_EQ(dvorak.fingerOf[static_cast<unsigned char>('1')], NO_FINGER);
}

TEST(KeyboardLayout, ShiftedKeysHandsAndTwins) {
    EXPECT_EQ(dvorak.shifted, "\"<>PYFGCRL?AOEUIDHTNS_:QJKXBMWVZ|");
    EXPECT_EQ(dvorak.leftKeys, "\"<>PY',.pyAOEUIaoeui:QJKX;qjkx");
    EXPECT_EQ(dvorak.isLeft[static_cast<unsigned char>('I')], 1);
    EXPECT_EQ(dvorak.isLeft[static_cast<unsigned char>('D')], 0);
    EXPECT_EQ(dvorak.isLeft[static_cast<unsigned char>('1')], 0);
    EXPECT_EQ(dvorak.isShifted[static_cast<unsigned char>('P')], 1);
    EXPECT_EQ(dvorak.isShifted[static_cast<unsigned char>('p')], 0);

    // Every shifted key's twin is the unshifted key on the same physical key.
    EXPECT_EQ(dvorak.twin(3), 14);
    EXPECT_EQ(dvorak.all[14], 'p');
    // The two shifted groups of a row hold 11 keys and are followed by the unshifted groups in the
    // same order, so a shifted key's twin lies 11 positions on: P at 3 gives p at 14.
    for (int p = 0; p < KEY_MAX; ++p) {
        const char c = dvorak.all[p];
        const int t = dvorak.twin(p);
        if (dvorak.isShifted[static_cast<unsigned char>(c)]) {
            EXPECT_EQ(t, p + 11) << c;
            EXPECT_FALSE(dvorak.isShifted[static_cast<unsigned char>(dvorak.all[t])]) << c;
        } else {
            EXPECT_EQ(t, p) << c;
        }
    }
    // '|' at 54 twins with '\\' at 65, the last key.
    EXPECT_EQ(dvorak.all[dvorak.twin(dvorak.Pos('|'))], '\\');
    EXPECT_EQ(dvorak.all[dvorak.twin(dvorak.Pos('A'))], 'a');
}

TEST(KeyboardLayout, StrokesUseTheOtherHandsShiftPrefix) {
    EXPECT_EQ(dvorak.Strokes('P'), "tp");  // left key: right middle finger home key
    EXPECT_EQ(dvorak.Strokes('D'), "ed");  // right key: left middle finger home key
    // '"' is a left-hand key whose twin is the apostrophe at position 11.
    EXPECT_EQ(dvorak.Strokes('"'), "t'");
    EXPECT_EQ(dvorak.Strokes('p'), "p");
    // '1' is no key, so it is returned as itself without a prefix.
    EXPECT_EQ(dvorak.Strokes('1'), "1");
}

TEST(KeyboardLayout, TwinOfAPositionBeyondTheKeysFailsTheCheck) {
    try {
        // twin is expected to throw EAssertionFailed, whose message carries the failed condition's
        // text.
        dvorak.twin(KEY_MAX);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(std::string(e.what()).find("pos < KEY_MAX"), std::string::npos);
    }
}

}  // namespace
