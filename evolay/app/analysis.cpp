/*
 * Measures how a layout types a list of text lines. Analyse turns each line into a key string with
 * the Gene, and AddKeys tallies fingers, rows and classes of adjacent key pairs using the dvorak
 * finger and group tables. PrintAnalysis then prints the tallies as percentages. PairClasses
 * returns a bit set, so one pair can fall into several classes.
 */
#include "evolay/app/analysis.h"

#include "corelib/channels.h"
#include "keytime/keyboard_layout.h"

namespace {

// -1 for a key whose finger entry is not below FINGER_MAX, so callers skip it.
int FingerOf(char c) {
    const uint8_t f = dvorak.fingerOf[static_cast<unsigned char>(c)];
    return f < FINGER_MAX ? f : -1;
}

// The unshifted left-hand groups.
bool IsLeft(char c) {
    // Keys of any other group, unknown keys included, count as right hand in PairClasses.
    const uint8_t g = dvorak.groupOf[static_cast<unsigned char>(c)];
    return g == 2 || g == 6 || g == 10;
}

// True for finger 0 or 1 paired with a finger of the same parity (2 or 4, 3 or 5), in either
// order.
bool GoodJump(int fa, int fb) {
    return ((fa == 2 || fa == 4) && fb == 0) || ((fa == 3 || fa == 5) && fb == 1) ||
           (fa == 0 && (fb == 2 || fb == 4)) || (fa == 1 && (fb == 3 || fb == 5));
}

// An empty base gives 0.0 instead of a division by zero.
double Share(uint64_t value, uint64_t base) { return base == 0 ? 0.0 : value * 100.0 / base; }

}  // namespace

int AnalysisRow(char c) {
    // Groups 2/3, 6/7 and 10/11 give rows 0, 1 and 2; any other group prints an error line and
    // gives -1.
    switch (dvorak.groupOf[static_cast<unsigned char>(c)]) {
        case 2:
        case 3:
            return 0;
        case 6:
        case 7:
            return 1;
        case 10:
        case 11:
            return 2;
        default:
            mprintf("err %c\n", c);
            return -1;
    }
}

// Example: a same-hand pair on rows 0 then 2 with fingers 2 then 0 gets both PAIR_JUMP and
// PAIR_GOOD_JUMP.
unsigned PairClasses(char a, char b) {
    unsigned classes = 0;
    const int fa = FingerOf(a), fb = FingerOf(b);
    const bool sameHand = IsLeft(a) == IsLeft(b);
    if (!sameHand) classes |= PAIR_ALTERNATION;
    // A repeated key does not count as same finger, and neither does a key with an unknown finger.
    const bool sameFinger = a != b && fa >= 0 && fa == fb;
    if (sameFinger) classes |= PAIR_SAME_FINGER;
    if (sameHand) {
        const int ra = AnalysisRow(a), rb = AnalysisRow(b);
        // Row classes need both rows known. A jump counts in either direction, but a good jump
        // only from row 0 down to row 2.
        if (ra >= 0 && rb >= 0) {
            if (ra - rb == 2 || rb - ra == 2) classes |= PAIR_JUMP;
            if (ra == 0 && rb == 2 && GoodJump(fa, fb)) classes |= PAIR_GOOD_JUMP;
            if (ra == rb && !sameFinger) classes |= PAIR_CHORD;
        }
    }
    return classes;
}

void TAnalysisCounts::AddKeys(const str& keys) {
    time += dvorak.StrokeTime(std::string_view(keys.c_str(), keys.size()));
    strokes += static_cast<uint32_t>(keys.size());
    char prev = 0;
    bool hasPrev = false;
    for (char c : keys) {
        const int f = FingerOf(c);
        if (f >= 0) ++fingerCount[f];
        const int row = AnalysisRow(c);
        if (row >= 0) ++rowCount[row];
        if (c == 'b' || c == 'k' || c == 'm') ++good;
        // Pairs stay within one key string, so a line's last key never pairs with the next line's
        // first.
        if (hasPrev) {
            ++pairs;
            const unsigned classes = PairClasses(prev, c);
            if (classes & PAIR_ALTERNATION) ++alternation;
            if (classes & PAIR_SAME_FINGER) ++sameFinger;
            if (classes & PAIR_JUMP) ++jump;
            if (classes & PAIR_GOOD_JUMP) ++goodJump;
            if (classes & PAIR_CHORD) ++chord;
        }
        prev = c;
        hasPrev = true;
    }
}

TAnalysisCounts Analyse(const Gene& layout, const strs& lines) {
    TAnalysisCounts c;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        if (i % 4096 == 0) mprintf("analyzing %8d/%8d\n", i, n);
        c.AddKeys(layout.KeyString(lines[i]));
    }
    PrintAnalysis(c);
    return c;
}

void PrintAnalysis(const TAnalysisCounts& c) {
    mprintf("打鍵数 %d , time %lld\n", static_cast<int>(c.strokes), static_cast<long long>(c.time));
    const uint32_t* f = c.fingerCount;
    // Even finger indices are summed as left and odd ones as right, in 64 bits.
    const uint64_t total = uint64_t(f[0]) + f[1] + f[2] + f[3] + f[4] + f[5] + f[6] + f[7];
    const uint64_t left = uint64_t(f[0]) + f[2] + f[4] + f[6];
    const uint64_t right = uint64_t(f[1]) + f[3] + f[5] + f[7];
    mprintf("左%4.1f [人%4.1f 中%4.1f 薬%4.1f 小%4.1f]\n", Share(left, total), Share(f[0], total),
            Share(f[2], total), Share(f[4], total), Share(f[6], total));
    mprintf("右%4.1f [人%4.1f 中%4.1f 薬%4.1f 小%4.1f]\n", Share(right, total), Share(f[1], total),
            Share(f[3], total), Share(f[5], total), Share(f[7], total));
    const uint64_t rows = uint64_t(c.rowCount[0]) + c.rowCount[1] + c.rowCount[2];
    mprintf("上段%4.1f 中段%4.1f 下段%4.1f (良%4.1f)\n", Share(c.rowCount[0], rows),
            Share(c.rowCount[1], rows), Share(c.rowCount[2], rows), Share(c.good, rows));
    // Shares of all adjacent pairs; they can add up to more than 100, since one pair may be in
    // several classes.
    mprintf("交互%4.1f 同指%4.1f 跳躍%4.1f (良%4.1f) 和音%4.1f\n", Share(c.alternation, c.pairs),
            Share(c.sameFinger, c.pairs), Share(c.jump, c.pairs), Share(c.goodJump, c.pairs),
            Share(c.chord, c.pairs));
}
