// Simulated typists for the key-time benchmarks and tests. A typist has a true
// mean time for each of the 1,089 ordered pairs of the 33 unshifted keys and
// gives noisy samples of it. The times come from a model of the typist's
// hands, not of finger travel: a speed for each finger, a weaker hand, slower
// rows, a few awkward keys, the kind of each pair (other hand, roll inward or
// outward, same finger, the same key again, row jumps, scissors), a few
// favourite rolls that are much faster than the rest, and a personal factor on
// every pair. Samples are log-normal around the true time, with the odd
// hesitation that takes two or three times as long. Everything follows from
// the typist's seed. Benchmark and test support only: no program links it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace typist_sim {

inline constexpr int KEYS = 33;
inline constexpr int PAIRS = KEYS * KEYS;

// The 33 unshifted Dvorak keys, row by row in keyboard order (the drill's key
// list): pair index a * KEYS + b is the pair KEY_CHARS[a] KEY_CHARS[b].
extern const char KEY_CHARS[KEYS + 1];

// Where a key sits: row 0 top .. 2 bottom, column 0..10, hand 0 left 1
// right, finger 0 index .. 3 little.
struct TKeyPlace {
    int row, col, hand, finger;
};
TKeyPlace PlaceOf(int key);

// The kind of a pair, as the true times are built from it.
enum class TPairKind { OtherHand, SameKey, SameFinger, RollIn, RollOut };
TPairKind KindOf(int a, int b);

class CTypist {
public:
    explicit CTypist(uint32_t seed);

    // The true mean time of pair a b in ms.
    double TrueTime(int a, int b) const { return mTrue[a * KEYS + b]; }
    double TrueTime(int pair) const { return mTrue[pair]; }
    // One sample of pair a b in whole ms, as the drill stores it.
    uint32_t Sample(int pair, std::mt19937_64& rng) const;
    // One line on what makes this typist: the weaker hand, awkward keys, the
    // favourite rolls, the noise.
    std::string Describe() const;

private:
    std::vector<double> mTrue;
    double mNoise = 0.15;       // sd of a sample's log time
    double mHesitation = 0.03;  // chance that a sample is a hesitation
    int mWeakHand = 0;
    std::string mAwkward;
    std::vector<int> mFavourite;
};

// The drill order of a table that starts empty: each pair once, in random
// order (the first n of them are the first n drills).
std::vector<int> RandomDrillOrder(uint32_t seed);

// The key-time file lines ("ab count total") of the drills given: each drill
// adds three samples of its pair. Pairs in the order of first drill.
std::vector<std::string> DrillLines(const CTypist& typist, const std::vector<int>& drills,
                                    uint32_t seed);

// Lines that hold every pair at its true time (count 1, total the rounded
// true time): the table of a typist known completely.
std::vector<std::string> TrueLines(const CTypist& typist);

}  // namespace typist_sim
