// The generation driver of the layout search. CMain owns a population of 256
// layouts, the best layout of the run, two rankings, the generation counter
// and a state machine whose every step does a small, bounded piece of work
// (one random layout, one trial swap, one duplicate test or one child).
// Step() performs one step; Run() is the endless loop of steps and yields
// that the worker fiber runs; CRunController (run_controller.h) runs steps
// up to a limit or a stop request. Save/Load/SaveLog keep a whole run in a layout
// file (layout_file.h). The driver uses the program's globals: iniData,
// textSample, the pair-time table and rng.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "corelib/str.h"
#include "corelib/ui_text.h"
#include "engine/swap_pricer.h"
#include "evolay/search/gene_fiber.h"
#include "evolay/search/layout_file.h"
#include "layout/gene.h"

inline constexpr unsigned PARENT_MAX = 128;  // ranks that may become parents

// Display numbers of the view beyond the ranks and indices 0..255.
inline constexpr uint32_t VIEW_BEST = 256;    // only the best layout so far
inline constexpr uint32_t VIEW_FOLLOW = 257;  // the layout under work

// The improve phase's pivot key before one is chosen, and its best partner
// key before one is found (values of the state words, see CMain::Pivot).
inline constexpr uint32_t NO_PIVOT = 255;
inline constexpr uint32_t NO_PARTNER = 0xFFFFFFFF;

// Mark colours (0x00BBGGRR) of the key under improvement.
inline constexpr uint32_t MARK_PIVOT = 0x00FFFF;
inline constexpr uint32_t MARK_BEST_PARTNER = 0xFFFF00;
inline constexpr uint32_t MARK_SETTLED = 0xC0C0C0;

struct TRunFile;
class TSnapshotLock;

// Labels of the summary lines under a drawing (Gene::DrawSummaryLabels):
// the width of the view they must end within (0: no labels) and one text per
// line in the window's language (CP932; empty: the Japanese ones).
struct TSummaryLabels {
    int width = 0;
    strs texts;
};

// A rank 0..n-1 from two draws of rng: k comes with probability
// (2n - 1 - 2k) / n^2, so low ranks are favoured. n must be at least 1.
uint32_t Triangular(uint32_t n);

// The run's saved part (mBest, mGene, mRank, mComment, mSeed, mYear, mState,
// mData, mRunSeconds) is the record the layout file holds (TRunRecord,
// layout_file.h).
class CMain : public CGeneFiber, public TRunRecord {
public:
    RankEntry mDispRank[GENE_MAX];  // ranking shown by the views
    str mStatus;                    // one-line status of the latest step
    uint32_t mMark[KEY_MAX];        // mark colour per key of the layout under improvement

    CMain();

    // The state words of the current phase, kept in mData so that a saved
    // run resumes where it stood: word 0 the cursor (the population index in
    // the init, improve and duplicate phases, the rank in the child phase),
    // word 1 the improve phase's pivot key (NO_PIVOT while none is chosen),
    // word 2 the offset from the pivot of the partner key to try next, word 3
    // the best partner key so far (NO_PARTNER while none), words 4 and 5 the
    // score a trial must beat (low and high half). The others stay 0.
    uint32_t Cursor() const { return mData[0]; }
    void SetCursor(uint32_t c) { mData[0] = c; }
    uint32_t Pivot() const { return mData[1]; }
    void SetPivot(uint32_t key) { mData[1] = key; }
    uint32_t PartnerOffset() const { return mData[2]; }
    void SetPartnerOffset(uint32_t offset) { mData[2] = offset; }
    uint32_t BestPartner() const { return mData[3]; }
    void SetBestPartner(uint32_t key) { mData[3] = key; }
    uint64_t Cutoff() const { return uint64_t(mData[4]) | (uint64_t(mData[5]) << 32); }
    void SetCutoff(uint64_t score) {
        mData[4] = static_cast<uint32_t>(score);
        mData[5] = static_cast<uint32_t>(score >> 32);
    }

    // Resets the run: LoadSettings (Evolay.ini in the working directory, the
    // key-time file, the evaluation texts), rng seeded with seed, every layout
    // and mBest cleared, rankings zeroed, mYear 0, state ST_START, mData zero,
    // mStatus empty, marks cleared. mComment keeps its text.
    void Init(uint32_t seed) override;
    // The endless loop of the worker fiber: every step is followed by Yield.
    // Never returns.
    void Run() override;
    // One step of the current state; a state outside the table does nothing.
    void Step();
    // True when mState is one of the ST_ states, so that Step advances the
    // run; a loaded file may hold any other number, and such a run cannot be
    // continued.
    bool StateKnown() const { return KnownState(mState); }
    static bool KnownState(uint32_t state);

    // Scores every layout (NO_CUTOFF), sorts mRank ascending, copies it to
    // mDispRank, and takes a strictly better top layout into mBest (printing
    // the record message unless mBest was dead).
    void RankAll();
    // Rebuilds mDispRank from the current scores; mRank and mBest unchanged.
    void RefreshDisplayRank();

    // Draws the view into bitmap (driver_draw.cpp): the header (generation,
    // state, state words), the status line, then for VIEW_BEST the best
    // layout, for VIEW_FOLLOW the layout under work (marked in the improve
    // phase), for 0..255 the layouts from that rank (or population index when
    // byIndex) on while another one as tall as the last fits, and for larger
    // numbers nothing more. Returns the y below the last drawing. The summary
    // lines of each layout get the given labels where they have room.
    int Draw(TBitmap* bitmap, uint32_t number, bool byIndex,
             const TSummaryLabels& labels = TSummaryLabels()) const;

    // Writes the whole run to path atomically (CR LF lines); throws
    // EFCreateError naming the file when it cannot be written (the old file
    // stays intact).
    void Save(const str& path);
    // Replaces the run by the file's content; a missing file, section or key
    // leaves the documented defaults (see layout_file.h). Never throws for
    // bad content. Load(ReadRunFile(path)).
    void Load(const str& path);
    // Replaces the run by the lines of a file read with ReadRunFile
    // (run_file.h), whatever its kind; the callers that open a run take only
    // files for which file.IsRun() holds.
    void Load(const TRunFile& file);
    // Writes the snapshot of the run (SnapshotFileName(mSeed, mYear, mState),
    // snapshot_folder.h) into the snapshot folder; a failure is reported on
    // mprintf and the run goes on.
    void SaveLog();
    // Writes the same snapshot atomically and returns its path; throws
    // EFCreateError naming the file when it cannot be written, also when
    // another process holds the folder's lock. After writing it removes,
    // oldest first, the snapshots of this run older than the newest
    // iniData.SnapshotYears generations (0 keeps all), and those of the runs
    // whose end file this object wrote; the one just written, end files,
    // saves and the snapshots of other runs stay.
    str SaveSnapshot();

    // The folder snapshots go to, absolute: the one set here, else "tmp" in
    // the working directory, so that every workspace keeps its own.
    void SetSnapshotFolder(const str& folder) { mSnapshotFolder = folder; }
    str SnapshotFolder() const;
    // Takes the lock of the snapshot folder (creating it) for the life of
    // this object, so that no other process writes it. Empty on success,
    // else the problem (naming the folder, and how to choose another).
    TUiText LockSnapshotFolder();
    // Called after each removal of an old snapshot with its path (a seam
    // for tests that stop the process there).
    std::function<void(const str& removed)> mAfterSnapshotRemoval;
    // Name of the end file of a run with the given seed ("zEnd%06d.vy1").
    static str EndFileName(uint32_t seed);

    // How many improve phases have started in this object (BeginYear calls);
    // CRunController stops right after one whose mYear reaches its limit.
    uint64_t YearsBegun() const { return mYearsBegun; }
    // How many runs have ended in this object (ST_END steps), and how many of
    // their end files were written.
    uint64_t RunsEnded() const { return mRunsEnded; }
    uint64_t EndFilesWritten() const { return mEndFilesWritten; }
    // The time-of-day text at the front of progress messages; replaceable so
    // that tests see fixed texts.
    std::function<str()> mTimeText;

private:
    void StepStart();
    void StepInit();
    void StepImprove();
    void StepDupCheck();
    void StepChildren();
    void Finish();
    void BeginYear();
    void StartLayout();
    void EndImprove();
    void StartChildren();
    // Draws ranks among 0..127 with Triangular until one holds an alive
    // layout; only called when AnyAliveParent() holds.
    uint32_t DrawParentRank();
    bool AnyAliveParent() const;
    void ZeroData();
    void ClearMarks();
    str TimeText() const;

    void RemoveOldSnapshots(const str& folder, const str& kept);

    str mSnapshotFolder;
    std::shared_ptr<TSnapshotLock> mSnapshotLock;
    std::vector<uint32_t> mEndedSeeds;  // runs whose end file was written
    uint64_t mYearsBegun = 0;
    uint64_t mRunsEnded = 0;
    uint64_t mEndFilesWritten = 0;
    CSwapPricer mSwapPricer;  // prices the improve phase's trial swaps
};
