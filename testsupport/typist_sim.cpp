/*
 * Builds a deterministic simulated typist from a seed. Every key is placed on a 3 × 11 grid, and
 * each ordered pair is classified by hand and finger. A table of true mean times in ms is then
 * filled from per-finger, per-row and per-key factors and from a base time for each kind of pair.
 * Sampling multiplies a true time by log-normal noise, with occasional hesitations. The free
 * functions turn a typist into key-time file lines, either from simulated drills or straight from
 * the true table. All randomness comes from std::mt19937_64 engines seeded from the caller's seed,
 * so the same seed and drills reproduce the same output. The constructor's order of draws fixes
 * which typist a given seed gives.
 */
#include "testsupport/typist_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace typist_sim {

const char KEY_CHARS[KEYS + 1] = "',.pyfgcrl/aoeuidhtns-;qjkxbmwvz\\";

TKeyPlace PlaceOf(int key) {
    TKeyPlace p;
    // Key k sits at row k / 11 and column k % 11. For example, key 14 ('u') is at row 1, column 3,
    // on the left hand with finger 0.
    p.row = key / 11;
    p.col = key % 11;
    // Columns 0–4 belong to the left hand and 5–10 to the right, so the right hand has six
    // columns.
    p.hand = p.col < 5 ? 0 : 1;
    // Columns 4 and 5 are index-finger reaches, and column 10 is a second little-finger column.
    static const int FINGER_OF_COL[11] = {3, 2, 1, 0, 0, 0, 0, 1, 2, 3, 3};
    p.finger = FINGER_OF_COL[p.col];
    return p;
}

// The hand is tested first, so SameKey and SameFinger are always same-hand kinds. A move toward a
// lower finger number is inward: 'o' then 'u' (finger 2 then finger 0) is RollIn.
TPairKind KindOf(int a, int b) {
    const TKeyPlace pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.hand != pb.hand) return TPairKind::OtherHand;
    if (a == b) return TPairKind::SameKey;
    if (pa.finger == pb.finger) return TPairKind::SameFinger;
    return pb.finger < pa.finger ? TPairKind::RollIn : TPairKind::RollOut;
}

namespace {

double Uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

double LogNormal(std::mt19937_64& rng, double sd) {
    return std::exp(std::normal_distribution<double>(0.0, sd)(rng));
}

}  // namespace

CTypist::CTypist(uint32_t seed) {
    // The engine depends only on the seed, so two typists built with the same seed are identical.
    std::mt19937_64 rng(0x7E57'1157ull * (seed + 1));

    // How fast each finger of each hand strikes: index and middle about
    // alike, ring and little slower, every finger a little personal.
    static const double FINGER_BASE[4] = {1.0, 1.0, 1.1, 1.28};
    double finger[2][4];
    for (auto& hand : finger)
        for (int f = 0; f < 4; ++f) hand[f] = FINGER_BASE[f] * LogNormal(rng, 0.08);
    mWeakHand = static_cast<int>(rng() % 2);
    const double weak = Uniform(rng, 1.08, 1.22);
    // The top row is 3–12 % slower, the home row is 1.0 and the bottom row is 8–20 % slower.
    const double rowFactor[3] = {Uniform(rng, 1.03, 1.12), 1.0, Uniform(rng, 1.08, 1.2)};

    double keyFactor[KEYS];
    for (int k = 0; k < KEYS; ++k) {
        const TKeyPlace p = PlaceOf(k);
        keyFactor[k] =
            finger[p.hand][p.finger] * rowFactor[p.row] * (p.hand == mWeakHand ? weak : 1);
        // The columns a finger reaches sideways for.
        if (p.col == 4 || p.col == 5 || p.col == 10) keyFactor[k] *= 1.08;
    }
    // A few keys this typist finds awkward, whatever the finger.
    for (int i = 0; i < 4; ++i) {
        // Keys may be drawn twice, in which case the factors compound and the character appears
        // twice in mAwkward.
        const int k = static_cast<int>(rng() % KEYS);
        keyFactor[k] *= Uniform(rng, 1.2, 1.55);
        mAwkward += KEY_CHARS[k];
    }

    const double other = Uniform(rng, 85, 115);      // a stroke with the other hand
    const double roll = Uniform(rng, 105, 140);      // a same-hand roll inward
    const double outward = Uniform(rng, 1.02, 1.2);  // outward against inward
    const double again = Uniform(rng, 125, 165);     // the same key again
    const double sameFinger = Uniform(rng, 175, 225);
    const double rowJump = Uniform(rng, 0.06, 0.16);  // per row crossed within a hand
    const double scissors = Uniform(rng, 1.12, 1.35);
    const double pairSd = Uniform(rng, 0.05, 0.09);

    mTrue.resize(PAIRS);
    for (int a = 0; a < KEYS; ++a) {
        for (int b = 0; b < KEYS; ++b) {
            const TKeyPlace pa = PlaceOf(a), pb = PlaceOf(b);
            const int rows = std::abs(pa.row - pb.row);
            double t = 0;
            switch (KindOf(a, b)) {
                case TPairKind::OtherHand:
                    // For a key on the other hand, the second key's factor weighs in only by its
                    // square root.
                    t = other * std::sqrt(keyFactor[b]);
                    break;
                case TPairKind::SameKey:
                    t = again * keyFactor[b];
                    break;
                case TPairKind::SameFinger:
                    t = sameFinger * keyFactor[b] *
                        (1 + 0.3 * rows + 0.15 * std::abs(pa.col - pb.col));
                    break;
                case TPairKind::RollIn:
                case TPairKind::RollOut:
                    t = roll * keyFactor[b] * (1 + rowJump * rows) *
                        (KindOf(a, b) == TPairKind::RollOut ? outward : 1.0);
                    // Scissors means adjacent fingers of one hand jumping from the top row to the
                    // bottom row or back.
                    if (rows == 2 && std::abs(pa.finger - pb.finger) == 1) t *= scissors;
                    break;
            }
            // The first key matters a little too: a slow finger lets go late.
            t *= std::pow(keyFactor[a], 0.25);
            // Each pair gets its own personal factor, with sd pairSd.
            mTrue[a * KEYS + b] = t * LogNormal(rng, pairSd);
        }
    }
    // Favourite rolls: practised same-hand pairs, much faster than the rest.
    for (int i = 0; i < 12;) {
        const int a = static_cast<int>(rng() % KEYS), b = static_cast<int>(rng() % KEYS);
        const TPairKind kind = KindOf(a, b);
        if (kind != TPairKind::RollIn && kind != TPairKind::RollOut) continue;
        mTrue[a * KEYS + b] *= Uniform(rng, 0.6, 0.8);
        mFavourite.push_back(a * KEYS + b);
        ++i;
    }
    mNoise = Uniform(rng, 0.1, 0.2);
    mHesitation = Uniform(rng, 0.02, 0.05);
}

uint32_t CTypist::Sample(int pair, std::mt19937_64& rng) const {
    // For example, a true time of 120 ms with a hesitation factor of 2.5 gives about 300 before
    // rounding to whole ms.
    double t = mTrue[pair] * LogNormal(rng, mNoise);
    if (std::uniform_real_distribution<double>(0, 1)(rng) < mHesitation)
        t *= Uniform(rng, 1.8, 3.5);
    return static_cast<uint32_t>(std::lround(t));
}

std::string CTypist::Describe() const {
    std::string favourites;
    // Lists at most the first four favourites, each as its two key characters.
    for (size_t i = 0; i < mFavourite.size() && i < 4; ++i) {
        if (i) favourites += ' ';
        favourites += KEY_CHARS[mFavourite[i] / KEYS];
        favourites += KEY_CHARS[mFavourite[i] % KEYS];
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "weaker hand %s, awkward keys %s, favourite rolls %s ..., noise %.2f, "
                  "hesitations %.1f %%",
                  mWeakHand ? "right" : "left", mAwkward.c_str(), favourites.c_str(), mNoise,
                  100 * mHesitation);
    return line;
}

std::vector<int> RandomDrillOrder(uint32_t seed) {
    std::vector<int> order(PAIRS);
    for (int i = 0; i < PAIRS; ++i) order[i] = i;
    // Uses its own engine, so the order does not depend on any other draw.
    std::mt19937_64 rng(0xD811'0000ull + seed);
    std::shuffle(order.begin(), order.end(), rng);
    return order;
}

std::vector<std::string> DrillLines(const CTypist& typist, const std::vector<int>& drills,
                                    uint32_t seed) {
    std::mt19937_64 rng(0x5A3F'0000ull + seed);
    std::vector<uint64_t> count(PAIRS, 0), total(PAIRS, 0);
    std::vector<int> order;
    for (int pair : drills) {
        // order keeps each pair's first appearance only. For drills {5, 7, 5}, the lines are pair
        // 5 with count 6, then pair 7 with count 3.
        if (count[pair] == 0) order.push_back(pair);
        for (int s = 0; s < 3; ++s) {
            ++count[pair];
            total[pair] += typist.Sample(pair, rng);
        }
    }
    std::vector<std::string> lines;
    for (int pair : order) {
        char line[64];
        std::snprintf(line, sizeof line, "%c%c %llu %llu", KEY_CHARS[pair / KEYS],
                      KEY_CHARS[pair % KEYS], static_cast<unsigned long long>(count[pair]),
                      static_cast<unsigned long long>(total[pair]));
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TrueLines(const CTypist& typist) {
    std::vector<std::string> lines;
    // All 1089 pairs are emitted in index order, each with count 1.
    for (int pair = 0; pair < PAIRS; ++pair) {
        char line[64];
        std::snprintf(line, sizeof line, "%c%c 1 %ld", KEY_CHARS[pair / KEYS],
                      KEY_CHARS[pair % KEYS], std::lround(typist.TrueTime(pair)));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace typist_sim
