#include "engine/text_sample.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "corelib/channels.h"
#include "corelib/strs.h"
#include "corelib/text_encoding.h"
#include "corelib/tostr.h"
#include "layout/gene.h"
#include "sub/sub.h"

CTextSample textSample;

bool ParseSampleLine(const str& line, str& text, uint32_t& count) {
    // Tab and space never occur as the second byte of a Shift-JIS character, so
    // splitting byte by byte is safe.
    str fields[2];
    int n = 0;
    size_t i = 0;
    const size_t size = line.size();
    while (i < size) {
        while (i < size && (line.data()[i] == ' ' || line.data()[i] == '\t')) ++i;
        if (i == size) break;
        const size_t start = i;
        while (i < size && line.data()[i] != ' ' && line.data()[i] != '\t') ++i;
        if (n == 2) return false;
        fields[n++] = str(line.data() + start, i - start);
    }
    if (n != 2) return false;
    text = fields[0];
    // A count must start with a digit; a sign or a letter reads as 0.
    const unsigned char first = static_cast<unsigned char>(fields[1].data()[0]);
    count = (first >= '0' && first <= '9') ? FromStr<uint32_t>(fields[1]) : 0;
    return true;
}

namespace {

// trunc(count x weight) in extended precision, low 32 bits of the 64-bit
// integer. Products outside the 64-bit range (a huge or infinite weight) are
// clamped to it and NaN gives 0, so the conversion is always defined.
uint32_t WeightedCount(uint32_t count, float weight) {
    const long double product = static_cast<long double>(count) * weight;
    if (std::isnan(product)) return 0;
    constexpr long double kMax = 9223372036854775807.0L;
    int64_t v;
    if (product >= kMax)
        v = INT64_MAX;
    else if (product <= -kMax)
        v = INT64_MIN;
    else
        v = static_cast<int64_t>(product);
    return static_cast<uint32_t>(static_cast<uint64_t>(v));
}

bool EntryLess(const CTextSample::Entry& a, const CTextSample::Entry& b) {
    if (a.second != b.second) return a.second > b.second;
    // std::string compares bytes as unsigned char.
    return a.first < b.first;
}

}  // namespace

namespace {

uint64_t lastVersion = 0;

// Calls f(q) for every bit q set in marks, in ascending order.
template <class F>
void ForEachMarked(const uint64_t (&marks)[CTextSample::kMarkWords], F f) {
    for (unsigned w = 0; w < CTextSample::kMarkWords; ++w)
        for (uint64_t bits = marks[w]; bits != 0; bits &= bits - 1)
            f(w * 64 + static_cast<unsigned>(__builtin_ctzll(bits)));
}

}  // namespace

void CTextSample::Encode() {
    mVersion = ++lastVersion;
    mCoded.clear();
    mParts.clear();
    mCoded.reserve(mList.size());
    for (size_t i = 0; i < mList.size(); ++i) {
        const str& text = mList[i].first;
        CodedEntry c{static_cast<uint32_t>(mParts.size()), 0, mList[i].second,
                     text.size() == 1 ? 1u : 0u};
        for (unsigned char b : text) {
            const unsigned p = PartOfCode(b);
            if (p != NO_PART) mParts.push_back(static_cast<uint8_t>(p));
        }
        c.length = static_cast<uint32_t>(mParts.size()) - c.start;
        mCoded.push_back(c);
    }
    GroupByPart();
}

void CTextSample::GroupByPart() {
    std::memset(mOnePart, 0, sizeof mOnePart);
    std::memset(mSingleLoad, 0, sizeof mSingleLoad);
    std::vector<uint64_t>& pairs = mPairCount;
    // Only the cells of pairs marked by the last grouping can be non-zero:
    // those are cleared, and the marks tell the links below which part pairs
    // to look at, instead of every one of them.
    for (unsigned p = 0; p < KEY_MAX; ++p)
        ForEachMarked(mPairMarks[p], [&](unsigned q) { pairs[p * KEY_MAX + q] = 0; });
    std::memset(mPairMarks, 0, sizeof mPairMarks);
    for (size_t i = 0; i < mCoded.size(); ++i) {
        const CodedEntry& e = mCoded[i];
        const uint8_t* parts = mParts.data() + e.start;
        if (e.length == 1) {
            mOnePart[parts[0]] += e.count;
            if (e.single) mSingleLoad[parts[0]] += e.count;
        } else if (e.length == 2) {
            const unsigned p = parts[0], q = parts[1];
            pairs[p * KEY_MAX + q] += e.count;
            mPairMarks[p][q / 64] |= uint64_t(1) << (q % 64);
            mPairMarks[q][p / 64] |= uint64_t(1) << (p % 64);
        }
    }
    mTotalCount = 0;
    for (const CodedEntry& e : mCoded) mTotalCount += e.count;
    for (unsigned p = 0; p < KEY_MAX; ++p) {
        mLinks[p].clear();
        ForEachMarked(mPairMarks[p], [&](unsigned q) {
            const uint64_t forward = pairs[p * KEY_MAX + q];
            const uint64_t backward = q == p ? 0 : pairs[q * KEY_MAX + p];
            if (forward != 0 || backward != 0)
                mLinks[p].push_back({static_cast<uint8_t>(q), forward, backward});
        });
    }
}

void CTextSample::Clear() {
    mList.clear();
    Encode();
    BuildFixedTable();
    std::memset(isFreeCode, 0, sizeof isFreeCode);
    for (unsigned p = 0; p < KEY_MAX; ++p)
        isFreeCode[CodeOfPart(p)] = fixedKey[p] == NO_KEY ? 1 : 0;
}

int CTextSample::Add(const str& fileName, uint32_t maxLines, float weight, str* refused) {
    strs lines;
    const int status = lines.load(fileName);
    const int loadError = errno;
    // UTF-8 or EUC-JP read as Shift-JIS is noise that looks like kana: refused.
    str foreign = ForeignEncodingOfLines(fileName, lines);
    if (!foreign.empty()) {
        if (refused) *refused = std::move(foreign);
        errno = 0;
        return -1;
    }
    AddLines(std::move(lines), maxLines, weight);
    errno = loadError;
    return status;
}

void CTextSample::AddLines(strs lines, uint32_t maxLines, float weight) {
    StripComments(lines);
    const size_t n = std::min<size_t>(maxLines, lines.size());
    str text;
    uint32_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!ParseSampleLine(lines[i], text, count)) continue;
        bool take = text.size() == 1;
        for (size_t b = 0; !take && b < text.size(); ++b)
            take = isFreeCode[static_cast<unsigned char>(text.data()[b])] != 0;
        if (take) mList.emplace_back(text, WeightedCount(count, weight));
    }
    std::sort(mList.begin(), mList.end(), EntryLess);
    Encode();
}

void CTextSample::Report() const {
    unsigned usage[256];
    for (unsigned c = 0; c < 256; ++c) usage[c] = isFreeCode[c] ? 0 : 1;
    mprintf("文字列サンプル\n");
    for (const Entry& e : mList) {
        mprintf("%-10s %10d\n", e.first.c_str(), static_cast<int>(e.second));
        for (unsigned char b : e.first) ++usage[b];
    }
    mprintf("文字列サンプル内のカナ使用数\n");
    bool unused = false;
    for (unsigned c = 0xA1; c <= 0xDF; ++c) {
        mprintf("%c %d %s\n", static_cast<char>(c), static_cast<int>(usage[c]),
                usage[c] == 0 ? "***" : "");
        if (usage[c] == 0) unused = true;
    }
    if (unused) mprintf("未使用の部品がある!!\n");
    mprintf("TextSample %d entry\n", static_cast<int>(mList.size()));
}
