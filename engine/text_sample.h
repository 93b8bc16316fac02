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
#include "corelib/strs.h"
#include "keytime/keyboard_layout.h"  // KEY_MAX

class CTextSample {
public:
    using Entry = std::pair<str, uint32_t>;

    // Empties the list and prepares isFreeCode.
    void Clear();
    // Appends the entries of one sample file (at most maxLines non-comment
    // lines), counts multiplied by weight, then sorts the whole list. Returns
    // 0; -1 when the file cannot be read (errno then tells why) or is clearly
    // not Shift-JIS (refused then says so, with the command that converts it,
    // and errno is 0), which adds nothing.
    int Add(const str& fileName, uint32_t maxLines, float weight, str* refused = nullptr);
    // The same with the lines of a sample file already read.
    void AddLines(strs lines, uint32_t maxLines, float weight);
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

    // The entries of one or two parts summed by part and by part pair. Their
    // price depends only on the keys of those parts, so a trial swap prices
    // the sums of the moved parts' rows and columns instead of every entry
    // that holds a moved part. Parts p below KEY_MAX.
    struct PartLink {
        uint8_t other;      // the other part q (q == p for the entry of p twice)
        uint64_t forward;   // summed counts of the two-part entries p q
        uint64_t backward;  // of q p; 0 when q == p
    };
    // Summed counts of the entries whose text holds part p alone.
    uint64_t OnePartCount(unsigned p) const { return mOnePart[p]; }
    // Summed counts (32-bit, wrapping as the finger loads do) of the one-byte
    // texts of part p: the only entries that feed the finger loads.
    uint32_t SingleLoad(unsigned p) const { return mSingleLoad[p]; }
    // Summed counts of the two-part entries p q.
    uint64_t PairCount(unsigned p, unsigned q) const { return mPairCount[p * KEY_MAX + q]; }
    // The part pairs with p whose summed counts are not 0, each once.
    const std::vector<PartLink>& Links(unsigned p) const { return mLinks[p]; }
    // The sum of the entries' counts (each of the sums above is at most this).
    uint64_t TotalCount() const { return mTotalCount; }
    // A number that changes with every Clear and Add (unique among all lists of
    // the process), so that data derived from the list knows when to rebuild.
    uint64_t Version() const { return mVersion; }

    // Words of a bit set over the parts (KEY_MAX bits).
    static constexpr unsigned kMarkWords = (KEY_MAX + 63) / 64;

private:
    void Encode();
    void GroupByPart();

    std::vector<Entry> mList;
    std::vector<CodedEntry> mCoded;
    std::vector<uint8_t> mParts;
    uint64_t mOnePart[KEY_MAX] = {};
    uint64_t mTotalCount = 0;
    uint32_t mSingleLoad[KEY_MAX] = {};
    std::vector<uint64_t> mPairCount =
        std::vector<uint64_t>(KEY_MAX * KEY_MAX);  // PairCount(p, q) at p * KEY_MAX + q
    std::vector<PartLink> mLinks[KEY_MAX];
    // Bit q of mPairMarks[p]: some two-part entry is p q or q p. Every
    // non-zero cell of mPairCount is marked.
    uint64_t mPairMarks[KEY_MAX][kMarkWords] = {};
    uint64_t mVersion = 0;
};

extern CTextSample textSample;

// Splits a sample line at runs of tabs and spaces; with exactly two fields
// sets text and count (the count read as an unsigned number with C prefix
// rules, stopping at the first byte that does not fit) and returns true.
bool ParseSampleLine(const str& line, str& text, uint32_t& count);
