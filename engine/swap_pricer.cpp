/*
 * Answers, for trial layouts that move at most MOVED_MAX parts away from a kept base, whether
 * their score falls below a cut-off, by pricing only the change from the base. PrepareBase keeps
 * the base's raw time, finger loads and per-entry prices, which Group sorts into three-part and
 * longer entries. It either builds them afresh or moves them by a committed Change. ChangeIn sums
 * a trial's change in one of two ways: in 64 bits through the mPartOnKey rows and ShortChange when
 * counts are small, else entry by entry in 128 bits. Longer entries are stepped again from kept
 * states, and each pass over three-part entries takes a fresh mCall stamp from NextCall, so an
 * entry holding several moved parts is priced once.
 */
#include "engine/swap_pricer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "keytime/pair_time.h"

namespace {

// Scores a copy of trial; when it is below the cut-off its score is complete
// and goes to trial's cache.
bool ScoreCopyBelow(Gene& trial, uint64_t cutoff, const CTextSample& samples) {
    // Scoring a copy leaves trial as it was when the answer is false; only a complete score below
    // the cut-off is copied back into trial's cache.
    Gene copy = trial;
    if (copy.Score(cutoff, samples) >= cutoff) return false;
    trial.score = copy.score;
    trial.penalty = copy.penalty;
    std::memcpy(trial.finger, copy.finger, sizeof trial.finger);
    return true;
}

// Stores the full score of raw and loads in g's cache, as Score does.
uint64_t StoreScore(Gene& g, uint64_t raw, const uint32_t loads[8]) {
    // Loads go into the cache before the score, the same three cache fields ScoreBelow fills for a
    // trial.
    std::memcpy(g.finger, loads, sizeof g.finger);
    g.score = Gene::FingerPenalty(raw, loads, g.penalty);
    return g.score;
}

// count x (now - was) without wrapping in Sum.
template <class Sum>
inline Sum Weighted(uint64_t count, uint32_t now, uint32_t was) {
    // The difference of two 32-bit prices can be negative and needs 33 bits, so it is taken in
    // int64_t before the product in Sum. For count 3, now 5 and was 9 the result is 3 x -4 = -12.
    return static_cast<Sum>(count) * (int64_t(now) - int64_t(was));
}

}  // namespace

bool CSwapPricer::MovedParts(const Gene& layout, unsigned moved[MOVED_MAX], unsigned& count) const {
    // Eight key positions at a time: a trial differs from the base in a few
    // parts, so most words are equal, and the lowest differing byte of a word
    // is its lowest set bit's (in little-endian order).
    count = 0;
    unsigned p = 0;
    for (; p + 8 <= unsigned(KEY_MAX); p += 8) {
        uint64_t was, now;
        std::memcpy(&was, mBasePart2Pos + p, 8);
        std::memcpy(&now, layout.part2pos + p, 8);
        if constexpr (std::endian::native == std::endian::little) {
            // Example: if bytes 2 and 5 of the word differ, countr_zero lands in bits 16..23,
            // giving byte 2; clearing that whole byte leaves byte 5 next, so parts come out in
            // ascending order.
            for (uint64_t diff = was ^ now; diff != 0;) {
                const unsigned byte = static_cast<unsigned>(std::countr_zero(diff)) / 8;
                // Finding one differing part beyond MOVED_MAX gives false; moved then holds only
                // the first MOVED_MAX and the caller scores in full.
                if (count == MOVED_MAX) return false;
                moved[count++] = p + byte;
                diff &= ~(uint64_t(0xFF) << (8 * byte));
            }
        } else {
            // Other byte orders test the whole word first and then each byte, keeping the same
            // ascending order.
            if (was == now) continue;
            for (unsigned q = p; q < p + 8; ++q) {
                if (mBasePart2Pos[q] == layout.part2pos[q]) continue;
                if (count == MOVED_MAX) return false;
                moved[count++] = q;
            }
        }
    }
    // The positions past the last whole group of eight, when KEY_MAX is not a multiple of 8.
    for (; p < unsigned(KEY_MAX); ++p) {
        if (mBasePart2Pos[p] == layout.part2pos[p]) continue;
        if (count == MOVED_MAX) return false;
        moved[count++] = p;
    }
    return true;
}

void CSwapPricer::BuildPartOnKey() {
    // Reads mBasePart2Pos, mSamples, mTables and the grouped mThree of the current base, so
    // PrepareBase calls it only after all of those are set. Rows are sums modulo 2^64, whose
    // differences are exact while mNarrow holds.
    const TPricingTables& t = *mTables;
    const CTextSample& samples = *mSamples;
    const uint32_t* two = t.twoPrice;
    mPartOnKey.resize(KEY_MAX * KEY_MAX);
    for (unsigned x = 0; x < unsigned(KEY_MAX); ++x) {
        uint64_t* row = &mPartOnKey[x * KEY_MAX];
        // Row x at key k starts with the one-part entries at onePrice[k] and x's pairs with itself
        // at twoPrice[k][k], since both follow x to whatever key it takes.
        const uint64_t one = samples.OnePartCount(x), self = samples.PairCount(x, x);
        for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
            row[k] = one * t.onePrice[k] + self * two[k * KEY_MAX + k];
        // Pairs with another part q keep q on its base key: forward counts price x's key before
        // q's, backward counts q's key before x's. Links back to x are skipped because self has
        // already priced them.
        for (const CTextSample::PartLink& link : samples.Links(x)) {
            if (link.other == x) continue;
            const unsigned q = mBasePart2Pos[link.other];
            for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
                row[k] +=
                    link.forward * two[k * KEY_MAX + q] + link.backward * two[q * KEY_MAX + k];
        }
    }
    const uint32_t* three = mTables->threePrice.data();
    // Each three-part entry adds count times a line of threePrice to the row of each distinct part
    // it holds, once, with every place of that part set to k.
    for (const ThreeEntry& e : mThree) {
        for (unsigned i = 0; i < 3; ++i) {
            const unsigned x = e.parts[i];
            if ((i > 0 && x == e.parts[0]) || (i > 1 && x == e.parts[1])) continue;
            uint32_t stride, at;
            ThreeLine(e.parts, mBasePart2Pos, x, stride, at);
            uint64_t* row = &mPartOnKey[x * KEY_MAX];
            for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
                row[k] += uint64_t(e.count) * three[at + k * stride];
        }
    }
}

void CSwapPricer::ThreeLine(const uint8_t* parts, const uint8_t* pos, unsigned x, uint32_t& stride,
                            uint32_t& at) {
    // threePrice is indexed (a x KEY_MAX + b) x KEY_MAX + c, so the places weigh KEY_MAX², KEY_MAX
    // and 1. Places holding x add their weight to stride, the others their key times it to at.
    // Example: parts (x, y, x) with y on key 5 give stride KEY_MAX² + 1 and at 5 x KEY_MAX, so key
    // k reads k x KEY_MAX² + 5 x KEY_MAX + k.
    stride = 0;
    at = 0;
    uint32_t place = KEY_MAX * KEY_MAX;
    for (unsigned i = 0; i < 3; ++i, place /= KEY_MAX) {
        if (parts[i] == x)
            stride += place;
        else
            at += pos[parts[i]] * place;
    }
}

uint32_t CSwapPricer::ThreePriceWith(const uint8_t* parts, const uint8_t* pos, unsigned x,
                                     unsigned k) const {
    // The single-key form of ThreeLine, for one price rather than a whole line.
    const unsigned a = parts[0] == x ? k : pos[parts[0]];
    const unsigned b = parts[1] == x ? k : pos[parts[1]];
    const unsigned c = parts[2] == x ? k : pos[parts[2]];
    return mTables->threePrice[(a * KEY_MAX + b) * KEY_MAX + c];
}

void CSwapPricer::MoveThreeRows(const uint8_t* now, const unsigned* moved, unsigned movedCount) {
    const uint8_t* was = mBasePart2Pos;
    // A fresh stamp is needed because ShortChange already stamped these entries under the current
    // mCall. This runs after ShortChange, which reads the rows and e.price as they are under the
    // base.
    NextCall();
    for (unsigned j = 0; j < movedCount; ++j) {
        for (const ThreeLink& link : mThreeWith[moved[j]]) {
            ThreeEntry& e = mThree[link.entry];
            if (e.call == mCall) continue;
            e.call = mCall;
            const uint8_t* ep = e.parts;
            // The row of a part changes with the keys of the entry's other
            // parts only.
            for (unsigned i = 0; i < 3; ++i) {
                const unsigned z = ep[i];
                if ((i > 0 && z == ep[0]) || (i > 1 && z == ep[1])) continue;
                bool othersMoved = false;
                for (unsigned q = 0; q < 3; ++q)
                    othersMoved |= ep[q] != z && was[ep[q]] != now[ep[q]];
                if (!othersMoved) continue;
                uint32_t stride, atNow, atWas;
                // stride depends only on which places hold z, so one value serves both lines. The
                // row moves by count x (line now - line was), wrapping modulo 2^64 like its sums.
                ThreeLine(ep, now, z, stride, atNow);
                ThreeLine(ep, was, z, stride, atWas);
                const uint32_t* three = mTables->threePrice.data();
                uint64_t* row = &mPartOnKey[z * KEY_MAX];
                for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
                    row[k] += uint64_t(e.count) *
                              (uint64_t(three[atNow + k * stride]) - three[atWas + k * stride]);
            }
            // The base price becomes the committed one only after the rows have moved.
            e.price =
                mTables->threePrice[(now[ep[0]] * KEY_MAX + now[ep[1]]) * KEY_MAX + now[ep[2]]];
        }
    }
}

void CSwapPricer::MovePartOnKey(const uint8_t* now, const unsigned* moved, unsigned movedCount) {
    const uint32_t* two = mTables->twoPrice;
    for (unsigned j = 0; j < movedCount; ++j) {
        // a and b are y's base and new keys. Rows of other moved parts are moved too, so each row
        // ends with every linked part on its committed key.
        const unsigned y = moved[j], a = mBasePart2Pos[y], b = now[y];
        // Every other part's row holds y's entries with it, priced with y on a.
        for (const CTextSample::PartLink& link : mSamples->Links(y)) {
            const unsigned x = link.other;
            if (x == y) continue;
            uint64_t* row = &mPartOnKey[x * KEY_MAX];
            // Each term replaces y's key a by b in the pair's price: backward counts with x's key
            // k first, forward counts with y's key first.
            for (unsigned k = 0; k < unsigned(KEY_MAX); ++k)
                row[k] += link.backward * (uint64_t(two[k * KEY_MAX + b]) - two[k * KEY_MAX + a]) +
                          link.forward * (uint64_t(two[b * KEY_MAX + k]) - two[a * KEY_MAX + k]);
        }
    }
}

uint64_t CSwapPricer::ShortChange(const uint8_t* now, const unsigned* moved, unsigned movedCount) {
    const uint8_t* was = mBasePart2Pos;
    const uint32_t* two = mTables->twoPrice;
    // All sums are in uint64_t and wrap; ChangeIn reads the result as int64_t, which is exact
    // because mNarrow keeps the true change inside 64 bits.
    uint64_t change = 0;
    for (unsigned j = 0; j < movedCount; ++j) {
        const uint64_t* row = &mPartOnKey[moved[j] * KEY_MAX];
        // Each moved part's row difference counts every short entry that holds it, but with the
        // other parts on their base keys.
        change += row[now[moved[j]]] - row[was[moved[j]]];
    }
    // The rows price a pair of two moved parts with the other one on its
    // base key, once in each row: replace both by the pair's change.
    for (unsigned j = 0; j < movedCount; ++j) {
        for (unsigned i = 0; i < movedCount; ++i) {
            const unsigned x = moved[j], y = moved[i];
            if (i == j) continue;
            const uint64_t n = mSamples->PairCount(x, y);
            if (n == 0) continue;
            // For pairs priced two[x's key][y's key], row x added n x (two[xb][ya] - two[xa][ya])
            // and row y added n x (two[xa][yb] - two[xa][ya]). Adding two[xb][yb] + two[xa][ya] -
            // two[xb][ya] - two[xa][yb] leaves the true n x (two[xb][yb] - two[xa][ya]). Both
            // orders, (x, y) and (y, x), are visited.
            const unsigned xa = was[x], xb = now[x], ya = was[y], yb = now[y];
            change += n * (uint64_t(two[xb * KEY_MAX + yb]) + two[xa * KEY_MAX + ya] -
                           two[xb * KEY_MAX + ya] - two[xa * KEY_MAX + yb]);
        }
    }
    // The rows price a three-part entry with one moved part on its new key
    // and the others on their base keys, once per moved part it holds: for
    // an entry with more than one, replace those by its true change.
    const uint32_t* three = mTables->threePrice.data();
    for (unsigned j = 0; j < movedCount; ++j) {
        for (unsigned i = j + 1; i < movedCount; ++i) {
            const unsigned x = std::min(moved[i], moved[j]), y = std::max(moved[i], moved[j]);
            // Only the entries holding this pair of moved parts are read, through mThreePairs. The
            // stamp keeps an entry that holds three moved parts from being fixed once for each of
            // its pairs.
            const uint32_t end = mThreePairStart[x * KEY_MAX + y + 1];
            for (uint32_t n = mThreePairStart[x * KEY_MAX + y]; n < end; ++n) {
                ThreeEntry& e = mThree[mThreePairs[n]];
                if (e.call == mCall) continue;
                e.call = mCall;
                const uint8_t* ep = e.parts;
                // fix starts as the entry's true change and loses the single-move change each
                // distinct moved part's row already counted. Example: moved x and y give fix =
                // P(x, y new) - P0 - (P(x new) - P0) - (P(y new) - P0).
                uint64_t fix =
                    uint64_t(three[(now[ep[0]] * KEY_MAX + now[ep[1]]) * KEY_MAX + now[ep[2]]]) -
                    e.price;
                for (unsigned q = 0; q < 3; ++q) {
                    const unsigned z = ep[q];
                    if ((q > 0 && z == ep[0]) || (q > 1 && z == ep[1]) || was[z] == now[z])
                        continue;
                    fix -= uint64_t(ThreePriceWith(ep, was, z, now[z])) - e.price;
                }
                change += uint64_t(e.count) * fix;
            }
        }
    }
    return change;
}

void CSwapPricer::PrepareBase(const Gene& base, const CTextSample& samples) {
    const TPricingTables& t = PricingTables();
    // Kept prices are reused only for the same list at the same version, the same pair times and
    // the same stroke table; otherwise everything below is rebuilt.
    if (mValid && mSamples == &samples && mSamplesVersion == samples.Version() &&
        mPairVersion == pairTimeVersion && mStrokes == t.strokes) {
        if (std::memcmp(mBasePart2Pos, base.part2pos, KEY_MAX) == 0) return;
        unsigned moved[MOVED_MAX];
        unsigned movedCount = 0;
        if (MovedParts(base, moved, movedCount)) {
            // A committed Change moves mRaw, mLoads, rows, prices, strokes and states from the old
            // base to this one. It reads mBasePart2Pos as the old keys, so the copy must follow
            // it, and NO_LIMIT keeps it from answering with a bound.
            mRaw += Change(base, moved, movedCount, mLoads, true, NO_LIMIT);
            std::memcpy(mBasePart2Pos, base.part2pos, KEY_MAX);
            return;
        }
    }
    // Full rebuild: entries of one or two parts are priced and summed here, and single ones add
    // their finger loads.
    mTables = &t;
    TPartStrokes& m = mBaseStrokes;
    BuildPartStrokes(base, m);
    const auto& coded = samples.Coded();
    const uint8_t* parts = samples.Parts().data();
    mRaw = 0;
    std::memset(mLoads, 0, sizeof mLoads);
    for (const CTextSample::CodedEntry& e : coded) {
        if (e.length >= 3) continue;  // priced below
        mRaw += uint64_t(PriceParts(t, m, parts + e.start, e.length)) * e.count;
        if (e.single) AddFingerLoads(t, m, parts + e.start, e.length, e.count, mLoads);
    }
    // Each sum of a change (of the moved parts' rows, of the longer entries'
    // new and old prices) is below 4 x the total count x 2^32 in size, so
    // with a total count below 2^27 they all stay far inside 64 bits.
    mNarrow = samples.TotalCount() < (uint64_t(1) << 27);
    mSamples = &samples;
    std::memcpy(mBasePart2Pos, base.part2pos, KEY_MAX);
    // The longer entries' prices and step rule states under the base.
    if (mGrouped != &samples || mGroupedVersion != samples.Version()) Group(samples);
    const uint8_t* pos = mBasePart2Pos;
    // Three-part entries take their base price here; BuildPartOnKey needs both mThree and
    // mBasePart2Pos, so it comes after.
    for (ThreeEntry& e : mThree) {
        e.price =
            t.threePrice[(pos[e.parts[0]] * KEY_MAX + pos[e.parts[1]]) * KEY_MAX + pos[e.parts[2]]];
        mRaw += uint64_t(e.price) * e.count;
    }
    if (mNarrow) BuildPartOnKey();
    // Step states are kept only when the tables are complete; otherwise ChangeIn prices longer
    // entries in full.
    mResumable = t.complete;
    mStates.resize(mResumable ? mStateCount : 0);
    for (LongEntry& e : mLong) {
        e.price = PriceParts(t, m, parts + e.start, e.length);
        mRaw += uint64_t(e.price) * e.count;
        if (mResumable) PartStates(t, m, parts + e.start, e.length, &mStates[e.states]);
    }
    // mLongWeight is summed from the final long-entry prices, so it must follow their loop.
    std::memset(mLongWeight, 0, sizeof mLongWeight);
    for (const LongEntry& e : mLong)
        AddLongWeight(parts + e.start, e.length, uint64_t(e.count) * e.price);
    mSamplesVersion = samples.Version();
    mPairVersion = pairTimeVersion;
    mStrokes = t.strokes;
    mValid = true;
}

__int128 CSwapPricer::Change(const Gene& layout, const unsigned* moved, unsigned movedCount,
                             uint32_t loads[8], bool commit, __int128 limit) {
    // mNarrow, set on the last full rebuild, picks the width; the 64-bit path also needs
    // mPartOnKey, which is built only then.
    if (mNarrow) return ChangeIn<int64_t>(layout, moved, movedCount, loads, commit, limit);
    return ChangeIn<__int128>(layout, moved, movedCount, loads, commit, limit);
}

void CSwapPricer::Group(const CTextSample& samples) {
    mThree.clear();
    mLong.clear();
    for (unsigned p = 0; p < unsigned(KEY_MAX); ++p) {
        mThreeWith[p].clear();
        mLongWith[p].clear();
    }
    const uint8_t* parts = samples.Parts().data();
    // Each longer entry gets length + 1 step states, laid out one after another from its offset
    // states.
    uint32_t states = 0;
    for (const CTextSample::CodedEntry& e : samples.Coded()) {
        const uint8_t* ep = parts + e.start;
        if (e.length == 3) {
            const auto n = static_cast<uint32_t>(mThree.size());
            mThree.push_back({e.count, 0, 0, {ep[0], ep[1], ep[2]}});
            for (uint32_t j = 0; j < 3; ++j) {
                // A part held twice is linked once.
                if ((j > 0 && ep[j] == ep[0]) || (j > 1 && ep[j] == ep[1])) continue;
                mThreeWith[ep[j]].push_back({n, {ep[0], ep[1], ep[2]}});
            }
        } else if (e.length > 3) {
            const auto n = static_cast<uint32_t>(mLong.size());
            mLong.push_back({e.start, e.length, e.count, 0, states, {}});
            states += e.length + 1;
            for (uint32_t j = 0; j < e.length; ++j) {
                // holds marks each part of the entry. Places are visited in order, so the first
                // sight of a part records place j as both first and last, and later sights move
                // only last.
                mLong.back().holds[ep[j] / 64] |= uint64_t(1) << (ep[j] % 64);
                std::vector<LongLink>& with = mLongWith[ep[j]];
                if (with.empty() || with.back().entry != n)
                    with.push_back({n, j, j});
                else
                    with.back().last = j;
            }
        }
    }
    // The entries of three parts by the pairs of different parts they hold.
    mThreePairStart.assign(KEY_MAX * KEY_MAX + 1, 0);
    // Visits each unordered pair of different parts once: entry (3, 7, 3) yields only cell 3 x
    // KEY_MAX + 7, as (3, 3) is skipped and the second (3, 7) is already in seen.
    auto forPairs = [&](const ThreeEntry& e, auto&& use) {
        uint32_t seen[3];
        unsigned n = 0;
        for (unsigned i = 0; i < 3; ++i)
            for (unsigned j = i + 1; j < 3; ++j) {
                const unsigned x = std::min(e.parts[i], e.parts[j]);
                const unsigned y = std::max(e.parts[i], e.parts[j]);
                const uint32_t cell = x * KEY_MAX + y;
                if (x == y || std::find(seen, seen + n, cell) != seen + n) continue;
                seen[n++] = cell;
                use(cell);
            }
    };
    // A counting sort: counts go one cell ahead, the prefix sum turns them into starts, and fill
    // hands out each cell's slots in mThree order.
    for (const ThreeEntry& e : mThree)
        forPairs(e, [&](uint32_t cell) { ++mThreePairStart[cell + 1]; });
    for (size_t c = 1; c < mThreePairStart.size(); ++c)
        mThreePairStart[c] += mThreePairStart[c - 1];
    mThreePairs.resize(mThreePairStart.back());
    std::vector<uint32_t> fill(mThreePairStart.begin(), mThreePairStart.end() - 1);
    for (uint32_t n = 0; n < mThree.size(); ++n)
        forPairs(mThree[n], [&](uint32_t cell) { mThreePairs[fill[cell]++] = n; });
    mStateCount = states;
    // New entries carry stamp 0 and NextCall raises mCall before any use, so no entry looks
    // already priced.
    mCall = 0;
    mGrouped = &samples;
    mGroupedVersion = samples.Version();
}

void CSwapPricer::AddLongWeight(const uint8_t* parts, uint32_t length, uint64_t weight) {
    // A part held several times adds the weight once, so an entry's weight counts once per
    // distinct part.
    bool seen[KEY_MAX] = {};
    for (uint32_t i = 0; i < length; ++i) {
        if (seen[parts[i]]) continue;
        seen[parts[i]] = true;
        mLongWeight[parts[i]] += weight;
    }
}

void CSwapPricer::NextCall() {
    // After 2^32 calls mCall wraps to 0; clearing every stamp and starting at 1 keeps old stamps
    // from matching the new call.
    if (++mCall != 0) return;
    // The stamps wrapped: start them afresh.
    for (ThreeEntry& e : mThree) e.call = 0;
    mCall = 1;
}

template <class Sum>
Sum CSwapPricer::ChangeIn(const Gene& layout, const unsigned* moved, unsigned movedCount,
                          uint32_t loads[8], bool commit, __int128 limit) {
    const TPricingTables& t = *mTables;
    const CTextSample& samples = *mSamples;
    const uint8_t* was = mBasePart2Pos;
    const uint8_t* now = layout.part2pos;
    Sum change = 0;
    NextCall();
    // The trial's strokes are the base's with each moved part set again; longer entries are priced
    // with them.
    TPartStrokes newStrokes = mBaseStrokes;
    for (unsigned j = 0; j < movedCount; ++j) {
        const unsigned p = moved[j];
        SetPartStrokes(layout, p, newStrokes);
        if (const uint32_t load = samples.SingleLoad(p)) {
            // Loads wrap like the summed ones: taking the old share back and
            // adding the new one leaves the same 32-bit values.
            const uint8_t from = was[p], to = now[p];
            // Example: for load 7, adding 2^32 - 7 at the old key removes 7 modulo 2^32.
            AddFingerLoads(t, t.keyStrokes, &from, 1, uint32_t(0) - load, loads);
            AddFingerLoads(t, t.keyStrokes, &to, 1, load, loads);
        }
    }
    if constexpr (std::is_same_v<Sum, int64_t>) {
        // The true change fits in 64 bits, so the sum modulo 2^64 is exact.
        change = static_cast<int64_t>(ShortChange(now, moved, movedCount));
        // With commit the rows move only after ShortChange has read them under the base.
        if (commit) {
            MovePartOnKey(now, moved, movedCount);
            MoveThreeRows(now, moved, movedCount);
        } else {
            // No longer entry costs less than nothing: when the change is
            // above the limit even with every entry that holds a moved part
            // free, it stays there, and their stepping can be left out.
            int64_t least = change;
            // Example: change 500 with weights 100 and 150 gives least 250; with limit 200 the
            // answer is 250, which the caller only tests against the cut-off. An entry holding two
            // moved parts is taken off twice, which only lowers least.
            for (unsigned j = 0; j < movedCount; ++j)
                least -= static_cast<int64_t>(mLongWeight[moved[j]]);
            if (least > limit) return least;
        }
    } else {
        const uint32_t* two = t.twoPrice;
        for (unsigned j = 0; j < movedCount; ++j) {
            const unsigned p = moved[j];
            const unsigned a = was[p], b = now[p];
            // Wide path: every entry holding a moved part is priced again directly, each term
            // widened by Weighted.
            change += Weighted<Sum>(samples.OnePartCount(p), t.onePrice[b], t.onePrice[a]);
            for (const CTextSample::PartLink& link : samples.Links(p)) {
                const unsigned q = link.other;
                // A pair of two moved parts is counted with the first of them.
                if (q < p && was[q] != now[q]) continue;
                const unsigned qa = was[q], qb = now[q];
                change += Weighted<Sum>(link.forward, two[b * KEY_MAX + qb], two[a * KEY_MAX + qa]);
                if (link.backward != 0)
                    change +=
                        Weighted<Sum>(link.backward, two[qb * KEY_MAX + b], two[qa * KEY_MAX + a]);
            }
        }

        // The entries of three parts by threePrice, each once.
        const uint32_t* three = t.threePrice.data();
        for (unsigned j = 0; j < movedCount; ++j) {
            for (const ThreeLink& link : mThreeWith[moved[j]]) {
                ThreeEntry& e = mThree[link.entry];
                if (e.call == mCall) continue;
                e.call = mCall;
                const uint8_t* ep = link.parts;
                const uint32_t price =
                    three[(now[ep[0]] * KEY_MAX + now[ep[1]]) * KEY_MAX + now[ep[2]]];
                change += Weighted<Sum>(e.count, price, e.price);
                if (commit) e.price = price;
            }
        }
    }
    // The entries of four or more parts from their kept states, or in full,
    // each once: with the first moved part it holds.
    uint64_t movedSet[CTextSample::kMarkWords] = {};
    // movedSet marks all moved parts; others leaves out p, to test whether an entry also holds
    // another moved part.
    for (unsigned j = 0; j < movedCount; ++j)
        movedSet[moved[j] / 64] |= uint64_t(1) << (moved[j] % 64);
    const uint8_t* parts = samples.Parts().data();
    for (unsigned j = 0; j < movedCount; ++j) {
        const unsigned p = moved[j];
        uint64_t others[CTextSample::kMarkWords];
        for (unsigned w = 0; w < CTextSample::kMarkWords; ++w) others[w] = movedSet[w];
        others[p / 64] &= ~(uint64_t(1) << (p % 64));
        for (const LongLink& link : mLongWith[p]) {
            LongEntry& e = mLong[link.entry];
            const uint8_t* ep = parts + e.start;
            uint32_t first = link.first, last = link.last;
            bool shared = false;
            for (unsigned w = 0; w < CTextSample::kMarkWords; ++w)
                shared |= (e.holds[w] & others[w]) != 0;
            // An entry holding several moved parts is priced only under the first of them in
            // moved. Its first and last are widened to span every moved place, so one stepping
            // covers them all.
            if (shared) {
                bool earlier = false;
                for (unsigned i = 0; i < j; ++i)
                    earlier |= ((e.holds[moved[i] / 64] >> (moved[i] % 64)) & 1) != 0;
                if (earlier) continue;
                for (uint32_t q = 0; q < e.length; ++q) {
                    if (was[ep[q]] == now[ep[q]]) continue;
                    first = std::min(first, q);
                    last = std::max(last, q);
                }
            }
            // ResumePrice steps from the kept states between first and last; without kept states
            // the whole entry is priced.
            TStepState* states = mResumable ? &mStates[e.states] : nullptr;
            const uint32_t price =
                mResumable ? ResumePrice(t, newStrokes, ep, e.length, states, first, last)
                           : PriceParts(t, newStrokes, ep, e.length);
            change += Weighted<Sum>(e.count, price, e.price);
            // On commit mLongWeight moves by count x (new - old price), wrapping modulo 2^64, and
            // the states are stepped again under the new strokes.
            if (commit) {
                AddLongWeight(ep, e.length, uint64_t(e.count) * (uint64_t(price) - e.price));
                e.price = price;
                if (mResumable) PartStates(t, newStrokes, ep, e.length, states);
            }
        }
    }
    // The new strokes replace the base's only after every long entry has been priced with them.
    if (commit) mBaseStrokes = newStrokes;
    return change;
}

bool CSwapPricer::ScoreBelow(const Gene& base, Gene& trial, uint64_t cutoff,
                             const CTextSample& samples) {
    // The cases Score answers without summing.
    if (!trial.alive) return NO_CUTOFF < cutoff;
    // A cached score is final, so it is compared directly.
    if (trial.score != 0) return trial.score < cutoff;
    if (samples.empty() || !base.alive) return ScoreCopyBelow(trial, cutoff, samples);

    PrepareBase(base, samples);
    unsigned moved[MOVED_MAX];
    unsigned movedCount = 0;
    // With too many moved parts the copy is scored in full.
    if (!MovedParts(trial, moved, movedCount)) return ScoreCopyBelow(trial, cutoff, samples);
    uint32_t loads[8];
    std::memcpy(loads, mLoads, sizeof loads);
    // limit is how far the change may go while the total stays at the cut-off, and Change may stop
    // with a bound above it. Example: mRaw 1000 and cutoff 1200 give limit 200, and a bound of 250
    // makes the total 1250.
    const __int128 raw =
        static_cast<__int128>(mRaw) +
        Change(trial, moved, movedCount, loads, false, static_cast<__int128>(cutoff) - mRaw);
    // A negative total, or one past 64 bits, is left to the full scoring.
    if (raw < 0 || (raw >> 64) != 0) return ScoreCopyBelow(trial, cutoff, samples);
    const uint64_t total = static_cast<uint64_t>(raw);
    // Score stops (not below) as soon as the running sum passes the cut-off;
    // with no wrap that happens exactly when the total does.
    if (total > cutoff) return false;
    // The penalty scales the total by the finger misses of the trial's loads. The cache is filled
    // only when total plus penalty stays below the cut-off.
    const uint64_t penalty = FingerMisses(loads) * total / PenaltyDenominator();
    if (total + penalty >= cutoff) return false;
    trial.score = total + penalty;
    trial.penalty = penalty;
    std::memcpy(trial.finger, loads, sizeof trial.finger);
    return true;
}

uint64_t CSwapPricer::Score(Gene& layout, const CTextSample& samples) {
    // Dead, already scored or empty-list cases go to the layout's own Score, as in ScoreBelow.
    if (!layout.alive || layout.score != 0 || samples.empty())
        return layout.Score(NO_CUTOFF, samples);
    PrepareBase(layout, samples);
    // A raw time past 64 bits is also scored in full.
    if ((mRaw >> 64) != 0) return layout.Score(NO_CUTOFF, samples);
    return StoreScore(layout, static_cast<uint64_t>(mRaw), mLoads);
}
