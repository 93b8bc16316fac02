// The generation driver's state machine. Every step is small and complete:
// the window (or the batch loop) may read, save or load the run between any
// two steps. The random draws happen in exactly the order written here.
#include "evolay/search/driver.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "corelib/channels.h"
#include "engine/settings.h"
#include "evolay/search/layout_file.h"
#include "evolay/search/operators.h"
#include "evolay/search/rng.h"
#include "evolay/search/snapshot_folder.h"
#include "formlib/fcreate_error.h"
#include "layout/run_file.h"
#include "sub/sub.h"

uint32_t Triangular(uint32_t n) {
    uint32_t a = Uniform(rng, n);
    uint32_t b = Uniform(rng, n);
    uint32_t s = a + b;
    return s < n - 1 ? n - 2 - s : s - (n - 1);
}

namespace {

bool ByScore(const RankEntry& x, const RankEntry& y) { return x.score < y.score; }

str LocalTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return str(buf);
}

}  // namespace

CMain::CMain() {
    for (Gene& g : mGene) std::memset(&g, 0, sizeof g);
    std::memset(&mBest, 0, sizeof mBest);
    std::memset(mRank, 0, sizeof mRank);
    std::memset(mDispRank, 0, sizeof mDispRank);
    ClearMarks();
}

str CMain::TimeText() const { return mTimeText ? mTimeText() : LocalTimeText(); }

void CMain::ZeroData() { std::memset(mData, 0, sizeof mData); }

void CMain::ClearMarks() {
    for (uint32_t& m : mMark) m = MARK_NONE;
}

void CMain::Init(uint32_t seed) {
    LoadSettings();
    rng.Seed(seed);
    mBest.Clear();
    for (Gene& g : mGene) g.Clear();
    std::memset(mRank, 0, sizeof mRank);
    std::memset(mDispRank, 0, sizeof mDispRank);
    mSeed = seed;
    mYear = 0;
    mState = ST_START;
    mRunSeconds = 0;
    ZeroData();
    mStatus.clear();
    ClearMarks();
}

void CMain::Run() {
    for (;;) {
        Step();
        Yield();
    }
}

void CMain::Step() {
    switch (mState) {
        case ST_START:
            StepStart();
            break;
        case ST_INIT:
            StepInit();
            break;
        case ST_IMPROVE:
            StepImprove();
            break;
        case ST_DUPCHECK:
            StepDupCheck();
            break;
        case ST_CHILDREN:
            StepChildren();
            break;
        case ST_END:
            Finish();
            break;
        default:
            break;
    }
}

bool CMain::KnownState(uint32_t state) {
    return state == ST_START || state == ST_INIT || state == ST_IMPROVE || state == ST_DUPCHECK ||
           state == ST_CHILDREN || state == ST_END;
}

void CMain::RankAll() {
    for (uint32_t i = 0; i < GENE_MAX; ++i) mRank[i] = {i, mGene[i].Score(NO_CUTOFF)};
    std::sort(mRank, mRank + GENE_MAX, ByScore);
    std::memcpy(mDispRank, mRank, sizeof mRank);
    uint64_t oldScore = mBest.Score(NO_CUTOFF);
    if (oldScore > mRank[0].score) {
        if (mBest.alive)
            mprintf("記録更新!! [%d]\n%Ld -> %Ld\n", static_cast<int>(mRank[0].index),
                    static_cast<long long>(oldScore), static_cast<long long>(mRank[0].score));
        mBest = mGene[mRank[0].index];
    }
}

void CMain::RefreshDisplayRank() {
    for (uint32_t i = 0; i < GENE_MAX; ++i) mDispRank[i] = {i, mGene[i].Score(NO_CUTOFF)};
    std::sort(mDispRank, mDispRank + GENE_MAX, ByScore);
}

void CMain::StepStart() {
    mState = ST_INIT;
    ZeroData();
    ClearMarks();
    mprintf("%s St1Init\n", TimeText().c_str());
}

void CMain::StepInit() {
    uint32_t c = Cursor();
    if (c >= GENE_MAX) {  // only a loaded file can hold such a cursor
        BeginYear();
        return;
    }
    RandomInit(mGene[c], mYear);
    mGene[c].Score(NO_CUTOFF);
    if (c % 4 == 0) RefreshDisplayRank();
    mStatus = strfmt("%d を初期化", static_cast<int>(c));
    SetCursor(c + 1);
    if (Cursor() >= GENE_MAX) BeginYear();
}

void CMain::BeginYear() {
    ++mYearsBegun;
    mprintf("%s Year %d --------\n", TimeText().c_str(), static_cast<int>(mYear));
    mState = ST_IMPROVE;
    ZeroData();
    StartLayout();
    SaveLog();
}

void CMain::StartLayout() {
    RankAll();
    SetPivot(NO_PIVOT);
    SetPartnerOffset(0);
    SetBestPartner(NO_PARTNER);
    SetCutoff(mGene[Cursor()].Score(NO_CUTOFF));
    ClearMarks();
    mprintf("%s St2InitIn %d\n", TimeText().c_str(), static_cast<int>(Cursor()));
}

void CMain::StepImprove() {
    uint32_t c = Cursor();
    if (c >= GENE_MAX) {
        EndImprove();
        return;
    }
    Gene& L = mGene[c];
    // The text of strfmt("%d を改良", c), without its two printf passes: this
    // runs on every trial swap.
    char digits[16];
    mStatus.assign(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(c)).ptr);
    mStatus += " を改良";

    ClearMarks();
    if (Pivot() < KEY_MAX) {
        mMark[Pivot()] = MARK_PIVOT;
        mMark[(Pivot() + PartnerOffset()) % KEY_MAX] = MARK_PIVOT;
    }
    if (BestPartner() < KEY_MAX) mMark[BestPartner()] = MARK_BEST_PARTNER;
    // Without branches (this runs on every trial swap, and which keys are
    // settled is no pattern a branch predictor learns).
    unsigned settledCount = 0;
    for (unsigned k = 0; k < KEY_MAX; ++k) {
        const bool settled = L.settled[k] != 0;
        mMark[k] = settled ? MARK_SETTLED : mMark[k];
        settledCount += settled;
    }

    if (!L.alive || settledCount == KEY_MAX) {
        SetCursor(c + 1);
        if (Cursor() < GENE_MAX)
            StartLayout();
        else
            EndImprove();
        return;
    }

    if (Pivot() >= KEY_MAX) {  // choose a new pivot
        uint32_t p = Uniform(rng, KEY_MAX);
        SetPartnerOffset(1);
        SetCutoff(L.Score(NO_CUTOFF));
        SetBestPartner(NO_PARTNER);
        for (uint32_t k = 0; k < KEY_MAX; ++k) {
            uint32_t key = (p + k) % KEY_MAX;
            if (!L.settled[key]) {
                SetPivot(key);
                break;
            }
        }
    }

    uint32_t pivot = Pivot();
    uint32_t q = (pivot + PartnerOffset()) % KEY_MAX;
    if (!L.settled[q]) {
        Gene T = L;
        Swap(T, pivot, q, false);
        uint64_t cutoff = Cutoff();
        // The same decision as T.Score(cutoff) < cutoff, pricing only the
        // evaluation texts that hold one of the two swapped parts; an accepted
        // trial comes back with its full score. A rejected trial is dropped,
        // so its partial score is never needed.
        if (mSwapPricer.ScoreBelow(L, T, cutoff, textSample)) {
            SetCutoff(T.Score(NO_CUTOFF));
            SetBestPartner(q);
        }
    }

    SetPartnerOffset(PartnerOffset() + 1);
    if (PartnerOffset() < KEY_MAX) return;

    // Every partner of the pivot has been tried.
    if (BestPartner() >= KEY_MAX) {
        L.settled[pivot] = 1;
        SetPivot(NO_PIVOT);
    } else {
        Swap(L, pivot, BestPartner(), false);
        mSwapPricer.Score(L, textSample);  // by difference from L before the swap
        // The ranking shown changes here, when L takes its best partner; a
        // better trial alone changes no layout's score.
        RefreshDisplayRank();
        L.ResetSettled();
        SetPivot(BestPartner());
        SetPartnerOffset(1);
        SetCutoff(L.Score(NO_CUTOFF));
        SetBestPartner(NO_PARTNER);
    }
}

void CMain::EndImprove() {
    if (mBest.birth + iniData.StopYear >= mYear) {
        mState = ST_DUPCHECK;
        RankAll();
        ZeroData();
        SaveLog();
    } else {
        RankAll();
        mState = ST_END;
        ZeroData();
    }
}

void CMain::StepDupCheck() {
    uint32_t c = Cursor();
    if (c >= GENE_MAX) {
        StartChildren();
        return;
    }
    mStatus = strfmt("%d を重複チェック", static_cast<int>(c));
    Gene& g = mGene[c];
    if (g.alive) {
        for (uint32_t i = 0; i < c; ++i) {
            if (!mGene[i].alive || std::memcmp(mGene[i].pos2part, g.pos2part, KEY_MAX) != 0)
                continue;
            int n = Mutate(g);
            mprintf("%s [%d] 突然変異 %d\n", TimeText().c_str(), static_cast<int>(c), n);
            // Scored at once rather than at the next ranking (same value, no
            // random draw): a layout file saved during this phase then holds the
            // score that loading it would compute, so a resumed run writes the
            // same files as one that never stopped.
            g.Score(NO_CUTOFF);
            i = static_cast<uint32_t>(-1);  // look again from the first layout
        }
    }
    SetCursor(c + 1);
}

void CMain::StartChildren() {
    mState = ST_CHILDREN;
    RankAll();
    ZeroData();
    for (unsigned r = PARENT_MAX; r < GENE_MAX; ++r) mGene[mRank[r].index % GENE_MAX].Clear();
    mYear += 1;
}

bool CMain::AnyAliveParent() const {
    for (unsigned r = 0; r < PARENT_MAX; ++r)
        if (mGene[mRank[r].index % GENE_MAX].alive) return true;
    return false;
}

uint32_t CMain::DrawParentRank() {
    for (;;) {
        uint32_t r = Triangular(PARENT_MAX);
        if (mGene[mRank[r].index % GENE_MAX].alive) return r;
    }
}

void CMain::StepChildren() {
    uint32_t r = Cursor();
    if (r >= GENE_MAX) {
        BeginYear();
        return;
    }
    uint32_t s = mRank[r].index % GENE_MAX;
    if (!mGene[s].alive) {
        if (!AnyAliveParent()) {
            // No alive layout among the parent ranks (a loaded file without
            // layouts): the slot gets a random layout so that the search goes on.
            RandomInit(mGene[s], mYear);
            mStatus = strfmt("%d を初期化", static_cast<int>(s));
        } else {
            uint32_t ra = DrawParentRank();
            uint32_t rb = DrawParentRank();
            uint32_t a = mRank[ra].index % GENE_MAX;
            uint32_t b = mRank[rb].index % GENE_MAX;
            if (b == a) {
                // A repeated parent is replaced once by another rank of the better
                // half; if that layout is dead the repeat stays, and Cross still
                // makes a child that differs from its parent.
                uint32_t other =
                    mRank[(rb + 1 + Uniform(rng, PARENT_MAX - 1)) % PARENT_MAX].index % GENE_MAX;
                if (mGene[other].alive) b = other;
            }
            mStatus = strfmt("%4d [%4d] に子作り (%4d, %4d)", static_cast<int>(r),
                             static_cast<int>(s), static_cast<int>(a), static_cast<int>(b));
            Cross(mGene[s], mYear, mGene[a], mGene[b]);
        }
        mGene[s].Score(NO_CUTOFF);
    }
    SetCursor(r + 1);
    if (s % 4 == 0) RefreshDisplayRank();
}

str CMain::EndFileName(uint32_t seed) { return strfmt("zEnd%06d.vy1", static_cast<int>(seed)); }

void CMain::Finish() {
    str name = EndFileName(mSeed);
    ++mRunsEnded;
    try {
        Save(name);
        ++mEndFilesWritten;
        // The end file holds the run; its snapshots go with the next one.
        mEndedSeeds.push_back(mSeed);
        mprintf("%d世代で終了、%sに保存\n", static_cast<int>(mYear), name.c_str());
    } catch (const EFileStreamError& e) {
        mprintf("%d世代で終了、保存できません: %s\n", static_cast<int>(mYear), e.what());
    }
    Init(Uniform(rng, 100000));
}

void CMain::Save(const str& path) {
    strs lines;
    WriteLayoutFile(*this, lines);
    lines.save(path);
}

void CMain::Load(const str& path) {
    Load(ReadRunFile(path));  // a file that cannot be read gives no lines
}

void CMain::Load(const TRunFile& file) {
    ReadLayoutFile(*this, file.lines);
    RefreshDisplayRank();
    mStatus.clear();
}

str CMain::SnapshotFolder() const {
    return AbsoluteFolder(mSnapshotFolder.empty() ? str("tmp") : mSnapshotFolder);
}

TUiText CMain::LockSnapshotFolder() {
    const str folder = SnapshotFolder();
    if (mSnapshotLock && mSnapshotLock->Folder() == folder) return TUiText();
    TUiText problem;
    mSnapshotLock = TSnapshotLock::Acquire(folder, problem);
    return problem;
}

str CMain::SaveSnapshot() {
    const str folder = SnapshotFolder();
    const str path = folder + "/" + SnapshotFileName(mSeed, mYear, mState);
    const TUiText problem = LockSnapshotFolder();
    if (!problem.empty()) throw EFCreateError(path.c_str(), 0, problem.Plain().c_str());
    Save(path);
    RemoveOldSnapshots(folder, path);
    return path;
}

void CMain::RemoveOldSnapshots(const str& folder, const str& kept) {
    const uint32_t keep = iniData.SnapshotYears;
    for (const TSnapshotEntry& e : ListSnapshots(folder)) {
        if (e.path == kept || !e.name.hasSeed) continue;
        bool old = false;
        if (e.name.seed == mSeed)
            old = keep != 0 && e.name.year + keep <= mYear;
        else
            old =
                std::find(mEndedSeeds.begin(), mEndedSeeds.end(), e.name.seed) != mEndedSeeds.end();
        if (!old) continue;
        std::error_code ec;
        std::filesystem::remove(e.path.c_str(), ec);
        if (mAfterSnapshotRemoval) mAfterSnapshotRemoval(e.path);
    }
    // Every snapshot of an ended run other than the current one is gone now.
    std::erase_if(mEndedSeeds, [this](uint32_t seed) { return seed != mSeed; });
}

void CMain::SaveLog() {
    try {
        SaveSnapshot();
    } catch (const EFileStreamError& e) {
        mprintf("%s スナップショットを保存できません: %s\n", TimeText().c_str(), e.what());
    }
}
