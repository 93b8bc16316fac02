// The layout file: a whole run of the driver as sectioned text (MAIN, BEST
// and 256 GENE sections, CR LF lines, Shift-JIS). Loading resumes the run
// exactly, down to the next random number. Reading never fails: missing
// files, sections and keys leave the defaults, numbers that do not parse
// read as 0, and out-of-range values are brought into range (see below).
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "corelib/assert.h"
#include "corelib/channels.h"
#include "corelib/tostr.h"
#include "evolay/search/driver.h"
#include "evolay/search/rng.h"
#include "formlib/fcreate_error.h"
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

str GeneSectionName(unsigned j) { return strfmt("GENE%08X", j); }

}  // namespace

void CMain::Save(const str& path) {
    unsigned char mem[8192];
    size_t nmem = rng.SaveState(nullptr);
    ASSERT(nmem < sizeof(mem));
    nmem = rng.SaveState(mem);

    strs lines;
    lines.push_back("<MAIN>");
    lines.push_back("mComment = " + ToStr(mComment));
    lines.push_back("mSeed = " + ToStr(mSeed));
    lines.push_back("mYear = " + ToStr(mYear));
    lines.push_back("mState = " + ToStr(mState));
    str rank = "RANK = ";
    for (const RankEntry& e : mRank)
        rank += strfmt("%d %lld ", static_cast<int>(e.index), static_cast<long long>(e.score));
    lines.push_back(rank);
    str data = "DATA = ";
    for (uint32_t w : mData) data += strfmt("%08X ", w);
    lines.push_back(data);
    str rand = "RAND = ";
    for (size_t i = 0; i < nmem; ++i) rand += strfmt("%02X ", mem[i]);
    lines.push_back(rand);
    lines.push_back("</MAIN>");

    lines.push_back("<BEST>");
    mBest.Write(lines);
    lines.push_back("</BEST>");
    for (unsigned j = 0; j < GENE_MAX; ++j) {
        str name = GeneSectionName(j);
        lines.push_back("<" + name + ">");
        mGene[j].Write(lines);
        lines.push_back("</" + name + ">");
    }
    lines.save(path);
}

void CMain::Load(const str& path) {
    strs lines;
    lines.load(path);  // a file that cannot be opened leaves no lines
    StripComments(lines);

    mSeed = 0;
    mComment.clear();

    strs section;
    GetSection(section, lines, "MAIN");
    for (const str& line : section) {
        str key, value;
        if (!SplitKeyValue(key, value, line)) continue;
        if (key == "MCOMMENT") {
            mComment = value;
        } else if (key == "MSEED") {
            mSeed = FromStr<uint32_t>(value);
        } else if (key == "MYEAR") {
            mYear = FromStr<uint32_t>(value);
        } else if (key == "MSTATE") {
            mState = FromStr<uint32_t>(value);
        } else if (key == "RANK") {
            // Entries missing at the end of the line become (0, 0). The driver
            // indexes the population with these indices, so an index outside
            // 0..255 is taken as a missing entry too.
            const char* p = value.c_str();
            bool more = true;
            for (RankEntry& e : mRank) {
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
            for (uint32_t& w : mData) {
                w = 0;
                if (more) more = ReadU32(p, 16, w);
            }
        } else if (key == "RAND") {
            rng.Seed(mSeed);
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
    mBest.Parse(section);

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
        mGene[j].Clear();
        mGene[j].Parse(section);
        mGene[j].Score(NO_CUTOFF);
    }

    RefreshDisplayRank();
    mStatus.clear();
}

str CMain::SnapshotFolder() const {
    if (!mSnapshotFolder.empty()) return mSnapshotFolder;
    return str(AppDir()) + "tmp";  // AppDir falls back to the per-user state folder
}

str CMain::SaveSnapshot() {
    str folder = SnapshotFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder.c_str(), ec);  // a failure shows when saving
    str path = strfmt("%s/save%04X_%02X.log", folder.c_str(), mYear, mState);
    Save(path);
    return path;
}

void CMain::SaveLog() {
    try {
        SaveSnapshot();
    } catch (const EFileStreamError& e) {
        mprintf("%s スナップショットを保存できません: %s\n", TimeText().c_str(), e.what());
    }
}
