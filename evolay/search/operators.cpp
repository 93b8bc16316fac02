// All draws come from `rng` in the order written here; the saved generator
// state in layout files depends on that order.
#include "evolay/search/operators.h"

#include <cstring>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "evolay/search/rng.h"

namespace {

// A part that must not move: a fixed part, or a value that is no part at all
// (only an inconsistent record can hold one).
bool Pinned(unsigned part) { return part >= KEY_MAX || fixedKey[part] != NO_KEY; }

// Empties the key array and puts the fixed parts on their keys.
void PlaceFixedParts(Gene& g, bool used[256]) {
    std::memset(g.pos2part, NO_PART, sizeof g.pos2part);
    std::memset(g.part2pos, 0, sizeof g.part2pos);
    std::memset(used, 0, 256 * sizeof(bool));
    for (const FixedPair& fp : fixedPairs) {
        unsigned part = PartOfCode(fp.code);
        g.pos2part[fixedKey[part]] = static_cast<uint8_t>(part);
        used[part] = true;
    }
}

// The common ending of a newly made layout: alive, unscored, born in year.
void FinishNewLayout(Gene& g, uint32_t year) {
    g.alive = 1;
    g.score = 0;
    g.penalty = 0;
    g.birth = year;
    g.ResetSettled();
    std::memset(g.finger, 0, sizeof g.finger);
    str text = Validate(g);
    if (!text.empty()) dprintf("%s\n", text.c_str());
}

}  // namespace

void Swap(Gene& g, unsigned a, unsigned b, bool force) {
    BuildFixedTable();
    ASSERT(a < KEY_MAX);
    ASSERT(b < KEY_MAX);
    if (a == b) return;
    unsigned pa = g.pos2part[a];
    unsigned pb = g.pos2part[b];
    if (pa >= KEY_MAX || pb >= KEY_MAX) return;  // no part: nothing to exchange safely
    if (!force && (Pinned(pa) || Pinned(pb))) return;
    g.pos2part[a] = static_cast<uint8_t>(pb);
    g.pos2part[b] = static_cast<uint8_t>(pa);
    std::swap(g.part2pos[pa], g.part2pos[pb]);
    g.score = 0;
    g.ResetSettled();
    std::memset(g.finger, 0, sizeof g.finger);
}

void RandomInit(Gene& g, uint32_t year) {
    BuildFixedTable();
    g.Clear();
    bool used[256];
    PlaceFixedParts(g, used);
    unsigned j = 0;
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        if (used[p]) continue;
        while (g.pos2part[j] != NO_PART) ++j;
        g.pos2part[j] = static_cast<uint8_t>(p);
        used[p] = true;
    }
    g.RebuildPart2Pos();
    for (unsigned l = 0; l < KEY_MAX; ++l) {
        unsigned d = Uniform(rng, KEY_MAX);
        Swap(g, l, d, false);
    }
    FinishNewLayout(g, year);
}

void Cross(Gene& child, uint32_t year, const Gene& parentA, const Gene& parentB) {
    BuildFixedTable();
    // The child is built in place; a parent that is the child's own record is
    // read from a copy so that clearing the child does not erase it.
    Gene copyA, copyB;
    const Gene* A = &parentA;
    const Gene* B = &parentB;
    if (A == &child) {
        copyA = parentA;
        A = &copyA;
    }
    if (B == &child) {
        copyB = parentB;
        B = &copyB;
    }

    child.Clear();
    bool used[256];
    PlaceFixedParts(child, used);
    unsigned placed = FIXED_MAX;
    unsigned cursor = 0;
    unsigned k = Uniform(rng, KEY_MAX);
    while (placed < KEY_MAX) {
        while (child.pos2part[k] != NO_PART) k = (k + 1) % KEY_MAX;
        uint32_t r = rng.Next();
        const Gene& donor = (r & 16) ? *B : *A;
        unsigned p = donor.pos2part[k];
        if (used[p]) {
            // The first part still missing in the parents' key order (A before B
            // at each position); the cursor carries over to the next repair.
            while (cursor < KEY_MAX) {
                if (!used[A->pos2part[cursor]]) {
                    p = A->pos2part[cursor];
                    break;
                }
                if (!used[B->pos2part[cursor]]) {
                    p = B->pos2part[cursor];
                    break;
                }
                ++cursor;
            }
        }
        child.pos2part[k] = static_cast<uint8_t>(p);
        used[p] = true;
        ++placed;
    }
    child.RebuildPart2Pos();
    while (std::memcmp(child.pos2part, A->pos2part, KEY_MAX) == 0 ||
           std::memcmp(child.pos2part, B->pos2part, KEY_MAX) == 0) {
        int n = Mutate(child);
        mprintf("子 突然変異 %d\n", n);
    }
    FinishNewLayout(child, year);
}

int Mutate(Gene& g) {
    int n = 2;
    while ((rng.Next() & 3) != 0) ++n;
    unsigned a = Uniform(rng, KEY_MAX);
    for (int i = 0; i < n; ++i) {
        unsigned b = Uniform(rng, KEY_MAX);
        Swap(g, a, b, false);
        a = b;
    }
    return n;
}
