#include "evolay/search/layout_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "corelib/strutil.h"
#include "corelib/tostr.h"
#include "evolay/search/rng.h"
#include "keytime/pair_time.h"
#include "layout/run_file.h"
#include "sub/sub.h"

namespace {

constexpr size_t kRandBytes = CMtRand::kStateSize;

// Reads an unsigned number (C prefix rules for base 0, else the given base)
// at p, moving p past it; false when no number starts there. Values beyond
// 32 bits saturate.
bool ReadU32(const char*& p, int base, uint32_t& value) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, base);
    if (end == p) return false;
    value = v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
    p = end;
    return true;
}

// A tag line of a gene section: its gene, whether it closes, its index.
struct TGeneTag {
    unsigned gene;
    bool closing;
    int line;
};

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Whether line is the opening or closing tag of a gene section as GetSection
// matches it ("<GENEnnnnnnnn>" upper-cased, GeneSectionName), and of which.
bool ReadGeneTag(const str& line, TGeneTag& tag) {
    tag.closing = line.size() > 1 && line[1] == '/';
    const size_t head = tag.closing ? 6 : 5;  // "</GENE" or "<GENE"
    if (line.size() != head + 9 || line[0] != '<' || line.back() != '>') return false;
    for (size_t i = 0; i < 4; ++i)
        if (UpperAscii(line[head - 4 + i]) != "GENE"[i]) return false;
    uint32_t gene = 0;
    for (size_t i = head; i < head + 8; ++i) {
        const char c = UpperAscii(line[i]);
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        gene = gene << 4 | digit;
    }
    tag.gene = gene;
    return gene < GENE_MAX;
}

// The tag lines of the gene sections, by gene and then in file order, found
// in one pass: searching the rest of the file for each of the 256 sections
// would read a file that lacks many of them once per missing section.
std::vector<TGeneTag> GeneTags(const strs& lines) {
    std::vector<TGeneTag> tags;
    for (size_t i = 0; i < lines.size(); ++i) {
        TGeneTag tag;
        if (ReadGeneTag(lines[i], tag)) {
            tag.line = static_cast<int>(i);
            tags.push_back(tag);
        }
    }
    std::stable_sort(tags.begin(), tags.end(),
                     [](const TGeneTag& a, const TGeneTag& b) { return a.gene < b.gene; });
    return tags;
}

}  // namespace

void WriteLayoutFile(const TRunRecord& run, strs& lines) {
    unsigned char mem[8192];
    size_t nmem = rng.SaveState(nullptr);
    ASSERT(nmem < sizeof(mem));
    nmem = rng.SaveState(mem);

    lines.push_back("<MAIN>");
    lines.push_back("mComment = " + ToStr(run.mComment));
    lines.push_back("mSeed = " + ToStr(run.mSeed));
    lines.push_back("mYear = " + ToStr(run.mYear));
    lines.push_back("mState = " + ToStr(run.mState));
    // Only a counted time is written: a run the window never timed (every
    // batch run) keeps the lines it always had. Readers that do not know
    // the key skip it.
    if (const auto seconds = static_cast<uint32_t>(run.mRunSeconds); seconds > 0)
        lines.push_back("mRunSeconds = " + ToStr(seconds));
    // What the layouts were priced with: a later load tells when it changed.
    lines.push_back("KEYTIMES = " + PairTimeDigest(pairTime));
    str rank = "RANK = ";
    for (const RankEntry& e : run.mRank)
        rank += strfmt("%d %lld ", static_cast<int>(e.index), static_cast<long long>(e.score));
    lines.push_back(rank);
    str data = "DATA = ";
    for (uint32_t w : run.mData) AppendHex(data, w, 8, ' ');
    lines.push_back(data);
    str rand = "RAND = ";
    for (size_t i = 0; i < nmem; ++i) AppendHex(rand, mem[i], 2, ' ');
    lines.push_back(rand);
    lines.push_back("</MAIN>");

    lines.push_back("<BEST>");
    run.mBest.Write(lines);
    lines.push_back("</BEST>");
    for (unsigned j = 0; j < GENE_MAX; ++j) {
        str name = GeneSectionName(j);
        lines.push_back("<" + name + ">");
        run.mGene[j].Write(lines);
        lines.push_back("</" + name + ">");
    }
}

void ReadLayoutFile(TRunRecord& run, strs lines) {
    StripComments(lines);

    run.mSeed = 0;
    run.mComment.clear();
    run.mRunSeconds = 0;

    strs section;
    GetSection(section, lines, "MAIN");
    for (const str& line : section) {
        str key, value;
        if (!SplitKeyValue(key, value, line)) continue;
        if (key == "MCOMMENT") {
            run.mComment = value;
        } else if (key == "MSEED") {
            run.mSeed = FromStr<uint32_t>(value);
        } else if (key == "MYEAR") {
            run.mYear = FromStr<uint32_t>(value);
        } else if (key == "MSTATE") {
            run.mState = FromStr<uint32_t>(value);
        } else if (key == "MRUNSECONDS") {
            run.mRunSeconds = FromStr<uint32_t>(value);
        } else if (key == "RANK") {
            // Entries missing at the end of the line become (0, 0). The driver
            // indexes the population with these indices, so an index outside
            // 0..255 is taken as a missing entry too.
            const char* p = value.c_str();
            bool more = true;
            for (RankEntry& e : run.mRank) {
                uint32_t index = 0;
                int64_t score = 0;
                more = more && ReadU32(p, 0, index);
                if (more) {
                    char* end = nullptr;
                    score = strtoi64(p, &end, 0);
                    more = end != p;
                    p = end;
                }
                if (more && index < GENE_MAX)
                    e = {index, static_cast<uint64_t>(score)};
                else
                    e = {0, 0};
            }
        } else if (key == "DATA") {
            const char* p = value.c_str();
            bool more = true;
            for (uint32_t& w : run.mData) {
                w = 0;
                if (more) more = ReadU32(p, 16, w);
            }
        } else if (key == "RAND") {
            rng.Seed(run.mSeed);
            unsigned char block[kRandBytes] = {};
            const char* p = value.c_str();
            for (size_t i = 0; i < kRandBytes; ++i) {
                uint32_t v = 0;
                if (!ReadU32(p, 16, v)) break;
                block[i] = static_cast<unsigned char>(v);
            }
            rng.LoadState(block);
        }
    }

    GetSection(section, lines, "BEST");
    run.mBest.Parse(section);
    run.mBest.Score(NO_CUTOFF);  // scores a best layout stored without a score

    // Each gene section is searched from the closing line of the last gene
    // section found; a missing one leaves its layout cleared and the search
    // position where it was.
    // As GetSection(section, lines, GeneSectionName(j), &from, &end) finds
    // it, with the tag lines looked up instead of searched for.
    const std::vector<TGeneTag> tags = GeneTags(lines);
    auto tag = tags.begin();
    int from = 0;
    for (unsigned j = 0; j < GENE_MAX; ++j) {
        const auto group = tag;
        while (tag != tags.end() && tag->gene == j) ++tag;
        auto open = std::find_if(group, tag,
                                 [&](const TGeneTag& t) { return !t.closing && t.line >= from; });
        section.clear();
        if (open != tag) {
            const auto close = std::find_if(
                open, tag, [&](const TGeneTag& t) { return t.closing && t.line > open->line; });
            const int end = close != tag ? close->line : static_cast<int>(lines.size());
            for (int i = open->line + 1; i < end; ++i) section.push_back(lines[i]);
            if (close != tag) from = close->line;
        }
        run.mGene[j].Parse(section);  // clears the layout first
        run.mGene[j].Score(NO_CUTOFF);
    }
}

bool KeyTimesChangedSince(const TRunFile& file) {
    return !file.keyTimes.empty() && file.keyTimes != PairTimeDigest(pairTime);
}

const char* const KEY_TIMES_CHANGED =
    "the key times changed since this run was saved: its layouts are priced again with the "
    "times now, and the run goes on with them";
