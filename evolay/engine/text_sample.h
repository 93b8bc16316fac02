// The evaluation texts of the optimizer: a list of (text, count) entries read
// from frequency files, each text a byte string of part codes. The list is
// kept sorted (count descending, then text bytes ascending) and is walked in
// that order by every layout score, so it is one contiguous vector.
// `textSample` is the one list of the program, refilled by LoadSettings.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "corelib/str.h"
#include "keytime/keyboard_layout.h"  // KEY_MAX

class CTextSample {
public:
    using Entry = std::pair<str, uint32_t>;

    // Empties the list and prepares isFreeCode.
    void Clear();
    // Appends the entries of one sample file (at most maxLines non-comment
    // lines), counts multiplied by weight, then sorts the whole list. Returns
    // 0; -1 when the file cannot be read (errno then tells why), which adds
    // nothing.
    int Add(const str& fileName, uint32_t maxLines, float weight);
    // Writes the list and the use of every kana part to mprintf.
    void Report() const;

    size_t size() const { return mList.size(); }
    bool empty() const { return mList.empty(); }
    const Entry& operator[](size_t i) const { return mList[i]; }
    std::vector<Entry>::const_iterator begin() const { return mList.begin(); }
    std::vector<Entry>::const_iterator end() const { return mList.end(); }
    const std::vector<Entry>& Entries() const { return mList; }

    // 1 for the code of every free part (no fixed key), 0 for every other byte.
    uint8_t isFreeCode[256] = {};

    // The entries encoded once for scoring, in list order: the parts of the
    // text (bytes that are no part code dropped) as a range of Parts(), the
    // count, and whether the text is one byte long (only such entries feed the
    // finger loads). Rebuilt by Clear and Add.
    struct CodedEntry {
        uint32_t start;   // first part in Parts()
        uint32_t length;  // number of parts
        uint32_t count;
        uint32_t single;  // 1 when the text is exactly one byte long
    };
    const std::vector<CodedEntry>& Coded() const { return mCoded; }
    const std::vector<uint8_t>& Parts() const { return mParts; }
    // Indices of the entries whose text holds part p (below KEY_MAX), ascending, each
    // once.
    const std::vector<uint32_t>& EntriesWith(unsigned p) const { return mEntriesWith[p]; }
    // A number that changes with every Clear and Add (unique among all lists of
    // the process), so that data derived from the list knows when to rebuild.
    uint64_t Version() const { return mVersion; }

private:
    void Encode();

    std::vector<Entry> mList;
    std::vector<CodedEntry> mCoded;
    std::vector<uint8_t> mParts;
    std::vector<uint32_t> mEntriesWith[KEY_MAX];
    uint64_t mVersion = 0;
};

extern CTextSample textSample;

// Splits a sample line at runs of tabs and spaces; with exactly two fields
// sets text and count (the count read as an unsigned number with C prefix
// rules, stopping at the first byte that does not fit) and returns true.
bool ParseSampleLine(const str& line, str& text, uint32_t& count);
