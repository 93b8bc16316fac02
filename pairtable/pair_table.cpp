/*
 * Keeps a table of key pairs, each with a stroke count and a total time in ms. A table is made
 * either empty from a key list, one record for every ordered pair of its characters, or from saved
 * lines; TableLines writes them back. AddSample and AddPairSample accumulate measurements and
 * return the new average. LeastMeasuredPairs picks the pairs at the lowest count, shuffled by
 * mRand, which NewTableOf seeds.
 */
#include "pairtable/pair_table.h"

#include <cinttypes>
#include <utility>
#include <vector>

#include "corelib/channels.h"
#include "corelib/strs.h"
#include "formlib/clock.h"
#include "keytime/key_time_line.h"
#include "keytime/pair_key.h"

// The shuffle is seeded from the clock.
int CPairTable::NewTable() { return NewTable(KEY_LIST_FILE, timeGetTime()); }

// Returns lines.load's status, but NewTableOf runs whatever load returned.
int CPairTable::NewTable(const str& keyListPath, uint32_t seed) {
    strs lines;
    const int status = lines.load(keyListPath);
    NewTableOf(lines, seed);
    return status;
}

// The lines are joined with no separator. A key list "ab" gives aa, ab, ba and bb with zero
// records; a repeated character maps to keys already present, which try_emplace keeps once.
void CPairTable::NewTableOf(const strs& lines, uint32_t seed) {
    mRand.Seed(seed);
    mKeyList.clear();
    for (const str& line : lines) mKeyList += line;
    mTable.clear();
    for (char a : mKeyList)
        for (char b : mKeyList)
            mTable.try_emplace(
                PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b)));
}

// try_emplace keeps the first line of a pair, so later duplicates are ignored. Only unparsable
// lines with something other than space, tab or CR count as unread.
void CPairTable::LoadLines(const strs& lines) {
    mTable.clear();
    mUnreadLines = 0;
    for (const str& line : lines) {
        TPairLine64 f;
        if (!ScanPairLine64(line, f)) {
            if (line.find_first_not_of(" \t\r") != str::npos) ++mUnreadLines;
            continue;
        }
        mTable.try_emplace(PairKey(f.first, f.second), TSecond{f.count, f.total});
    }
}

// An empty table gives 0xFFFFFFFF.
uint32_t CPairTable::MinCount() const {
    uint32_t m = 0xFFFFFFFFu;
    for (const auto& [key, rec] : mTable) {
        const auto low = static_cast<uint32_t>(rec.count);
        if (low < m) m = low;
    }
    return m;
}

TCoverage CPairTable::Coverage() const {
    const uint32_t m = MinCount();
    TCoverage c;
    c.entries = static_cast<int>(mTable.size());
    for (const auto& [key, rec] : mTable) {
        if (rec.count > 0) ++c.filled;
        if (rec.count <= m) ++c.atMin;
    }
    return c;
}

strs CPairTable::TableLines() const {
    strs lines;
    for (const auto& [key, rec] : mTable) {
        lines.push_back(strfmt("%c%c %" PRIu64 " %" PRIu64, PairFirst(key), PairSecond(key),
                               rec.count, rec.total));
    }
    return lines;
}

// Pairs absent from the table are ignored and give 0. Adding count 2 and 300 ms to an empty record
// gives 150.
double CPairTable::AddSample(unsigned char first, unsigned char second, uint32_t count,
                             uint32_t ms) {
    const auto it = mTable.find(PairKey(first, second));
    if (it == mTable.end()) return 0;
    it->second.count += count;
    it->second.total += ms;
    const TSecond& r = it->second;
    return r.count != 0 ? double(r.total) / double(r.count) : 0;
}

// The pair is inserted first, so the sample always lands.
double CPairTable::AddPairSample(unsigned char first, unsigned char second, uint32_t count,
                                 uint32_t ms) {
    mTable.try_emplace(PairKey(first, second));
    return AddSample(first, second, count, ms);
}

double CPairTable::PairAverage(unsigned char first, unsigned char second) const {
    const auto it = mTable.find(PairKey(first, second));
    if (it == mTable.end() || it->second.count == 0) return 0;
    return double(it->second.total) / double(it->second.count);
}

TPairRecord CPairTable::PairRecord(unsigned char first, unsigned char second) const {
    TPairRecord r;
    r.first = first;
    r.second = second;
    const auto it = mTable.find(PairKey(first, second));
    if (it != mTable.end()) {
        r.count = it->second.count;
        r.total = it->second.total;
    }
    return r;
}

// A Fisher-Yates shuffle over the pairs at the minimum count, two characters per pair: ab and ba
// give "abba" or "baab".
str CPairTable::LeastMeasuredPairs() {
    const uint32_t m = MinCount();
    std::vector<uint32_t> pairs;
    for (const auto& [key, rec] : mTable)
        if (rec.count <= m) pairs.push_back(key);
    for (size_t i = 1; i < pairs.size(); ++i) {
        const size_t j = mRand.Next() % (i + 1);
        std::swap(pairs[i], pairs[j]);
    }
    str out;
    out.reserve(pairs.size() * 2);
    for (uint32_t key : pairs) {
        out += static_cast<char>(PairFirst(key));
        out += static_cast<char>(PairSecond(key));
    }
    return out;
}
