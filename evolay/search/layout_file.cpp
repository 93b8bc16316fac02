#include "evolay/search/layout_file.h"

#include <cstdlib>
#include <cstring>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "corelib/tostr.h"
#include "evolay/search/rng.h"
#include "evolay/search/run_file.h"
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

}  // namespace

void WriteLayoutFile(const CMain& run, strs& lines) {
    unsigned char mem[8192];
    size_t nmem = rng.SaveState(nullptr);
    ASSERT(nmem < sizeof(mem));
    nmem = rng.SaveState(mem);

    lines.push_back("<MAIN>");
    lines.push_back("mComment = " + ToStr(run.mComment));
    lines.push_back("mSeed = " + ToStr(run.mSeed));
    lines.push_back("mYear = " + ToStr(run.mYear));
    lines.push_back("mState = " + ToStr(run.mState));
    str rank = "RANK = ";
    for (const RankEntry& e : run.mRank)
        rank += strfmt("%d %lld ", static_cast<int>(e.index), static_cast<long long>(e.score));
    lines.push_back(rank);
    str data = "DATA = ";
    for (uint32_t w : run.mData) data += strfmt("%08X ", w);
    lines.push_back(data);
    str rand = "RAND = ";
    for (size_t i = 0; i < nmem; ++i) rand += strfmt("%02X ", mem[i]);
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

void ReadLayoutFile(CMain& run, strs lines) {
    StripComments(lines);

    run.mSeed = 0;
    run.mComment.clear();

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

    // Each gene section is searched from the closing line of the last gene
    // section found; a missing one leaves its layout cleared and the search
    // position where it was.
    int from = 0;
    for (unsigned j = 0; j < GENE_MAX; ++j) {
        ProgressStep(static_cast<int>(j), GENE_MAX);
        int start = from;
        int end = -1;
        GetSection(section, lines, GeneSectionName(j), &start, &end);
        if (end >= 0) from = end;
        run.mGene[j].Parse(section);  // clears the layout first
        run.mGene[j].Score(NO_CUTOFF);
    }

    run.RefreshDisplayRank();
    run.mStatus.clear();
}
