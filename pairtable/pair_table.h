// The drill's key-time table: the key list from "AllKey.txt", one record per
// ordered key pair (sample count and total ms), and the operations that
// create, load, save, add samples, answer averages, report coverage and draw
// the next batch of least-measured pairs. GUI-free: the drill and the viewer
// each own one instance for their whole life.
#pragma once

#include <cstdint>
#include <map>

#include "corelib/random.h"
#include "corelib/str.h"
#include "corelib/strs.h"

// The key list of the drill's and the viewer's working folder (their
// key-time file is keymodel/key_time_file.h's KEY_TIME_FILE).
constexpr char KEY_LIST_FILE[] = "AllKey.txt";

// One pair's record: accepted samples, then their sum in ms.
struct TSecond {
    uint64_t count = 0;
    uint64_t total = 0;
};

// A pair's keys and record, as PairRecord answers it.
struct TPairRecord {
    unsigned char first = 0;
    unsigned char second = 0;
    uint64_t count = 0;
    uint64_t total = 0;
};

// How much of the table has samples: entries with a count above 0, all
// entries, and entries at the minimum count.
struct TCoverage {
    int filled = 0;
    int entries = 0;
    int atMin = 0;
};

class CPairTable {
public:
    // Ordered by pair key: by second key, then first key (unsigned bytes).
    using TTable = std::map<uint32_t, TSecond>;

    // Reads the key list from KEY_LIST_FILE in the working directory and
    // seeds the shuffle from the millisecond clock.
    int NewTable();
    // Key list = the lines of keyListPath joined (a missing file gives an
    // empty list); the table = every ordered pair of its keys (a key with
    // itself included, repeated keys once) with count and total 0. Returns 0,
    // or -1 when the key list could not be read (the table is then empty).
    int NewTable(const str& keyListPath, uint32_t seed);
    // The same with the lines of the key list already read.
    void NewTableOf(const strs& keyListLines, uint32_t seed);

    // Replaces the table by the "%c%c %Ld %Ld" lines of a key-time file (the
    // first line for a pair wins; lines that do not read, or whose numbers do
    // not fit 64 bits unsigned, are skipped). The key list is kept. The file
    // itself is read and written by keymodel/pair_table_file.h.
    void LoadLines(const strs& lines);
    // The lines of the last LoadLines that held text but did not read as a pair.
    int UnreadLines() const { return mUnreadLines; }

    // The lines of the table's key-time file (without their line ends).
    strs TableLines() const;

    // Adds count samples of ms in all to the pair; returns its new average,
    // or 0 (changing nothing) when the pair is not in the table.
    double AddSample(unsigned char first, unsigned char second, uint32_t count, uint32_t ms);
    // The same, adding the pair to the table first when it is not there (a
    // table of pairs met while typing, not drawn from a key list).
    double AddPairSample(unsigned char first, unsigned char second, uint32_t count, uint32_t ms);
    // total / count of the pair; 0 when absent or never measured.
    double PairAverage(unsigned char first, unsigned char second) const;
    // The pair's record; count and total 0 when absent.
    TPairRecord PairRecord(unsigned char first, unsigned char second) const;

    // The smallest count (low 32 bits), 4294967295 for an empty table.
    uint32_t MinCount() const;
    TCoverage Coverage() const;

    // The pairs at the minimum count, each once, shuffled: two bytes per pair.
    str LeastMeasuredPairs();

    const str& KeyList() const { return mKeyList; }
    const TTable& Table() const { return mTable; }

private:
    str mKeyList;
    TTable mTable;
    CMtRand mRand;
    int mUnreadLines = 0;
};
