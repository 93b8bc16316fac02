/*
 * Ranks layout files by scoring each one's best layout again under the loaded settings. RunRank
 * loads the settings and stops when no evaluation text came with them. RankFiles builds each entry
 * with RankFile and sorts them, and RankTable turns them into aligned lines. RunRank then prints
 * the table, the scoring notes and the winner's drawing and score.
 */
#include "evolay/app/rank.h"

#include <algorithm>

#include "corelib/channels.h"
#include "corelib/terminal.h"
#include "corelib/tostr.h"
#include "engine/pair_pricing.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "formlib/memo.h"
#include "layout/layout_text.h"
#include "layout/read_layout.h"

TRankEntry RankFile(const std::string& path) {
    TRankEntry e;
    e.file = path;
    const TLayoutRead read = ReadLayout(path, TLayoutPolicy::Stored);
    // An unreadable file keeps only its name and the reader's problem. Seed, generation and layout
    // stay at their defaults, and RankTable prints just the problem.
    if (read.why == TLayoutProblem::File) {
        e.problem = read.problem;
        return e;
    }
    // These are copied before the Good check, so an entry with the problem "no layout" still has
    // its seed and generation.
    e.hasRun = read.file.hasMain;
    e.seed = read.file.seed;
    e.year = read.file.year;
    e.best = read.gene;
    if (!read.Good()) {
        e.problem = "no layout";
        return e;
    }
    // The stored score was priced with the key times of its day.
    e.best.score = 0;
    e.best.Score(NO_CUTOFF);
    return e;
}

std::vector<TRankEntry> RankFiles(const std::vector<std::string>& files) {
    std::vector<TRankEntry> entries;
    for (const std::string& f : files) entries.push_back(RankFile(f));
    // Entries with a layout come first, lowest score first. Two problem entries compare equal, so
    // stable_sort keeps them in the given order. Example: A (problem), B (score 30), C (score 20)
    // sorts to C, B, A.
    std::stable_sort(entries.begin(), entries.end(), [](const TRankEntry& a, const TRankEntry& b) {
        if (a.problem.empty() != b.problem.empty()) return a.problem.empty();
        return a.problem.empty() && a.best.score < b.best.score;
    });
    return entries;
}

strs RankTable(const std::vector<TRankEntry>& ranked) {
    // Starts at 4, the width of the "file" heading, and grows to the longest file name so that
    // every row's columns line up.
    size_t width = 4;
    for (const TRankEntry& e : ranked) width = std::max(width, e.file.size());
    strs out;
    out.push_back(strfmt("rank  %-*s  %10s  %10s  %16s  %7s", static_cast<int>(width), "file",
                         "seed", "generation", "score", "penalty"));
    int rank = 0;
    for (const TRankEntry& e : ranked) {
        if (!e.problem.empty()) {
            out.push_back(strfmt("-     %-*s  (%s)", static_cast<int>(width), e.file.c_str(),
                                 e.problem.c_str()));
            continue;
        }
        const std::string seed = e.hasRun ? std::to_string(e.seed) : "-";
        const std::string year = e.hasRun ? std::to_string(e.year) : "-";
        // The penalty as a percentage of the score, or 0 for a zero score so nothing is divided by
        // zero. Example: penalty 150 of score 2000 prints 7.50%.
        const double share =
            e.best.score ? 100.0 * static_cast<double>(e.best.penalty) / e.best.score : 0.0;
        out.push_back(strfmt("%-4d  %-*s  %10s  %10s  %16llu  %6.2f%%", ++rank,
                             static_cast<int>(width), e.file.c_str(), seed.c_str(), year.c_str(),
                             static_cast<unsigned long long>(e.best.score), share));
    }
    return out;
}

int RunRank(const std::vector<std::string>& files) {
    // The settings' report of the evaluation texts is for a search, not here.
    TNullMemo discard;
    TMemoBinding binding(&discard);
    for (const str& problem : LoadSettings())
        TerminalPrintf(stderr, "Evolay: %s\n", problem.c_str());
    if (textSample.empty()) return 1;  // the last problem printed says so
    std::vector<TRankEntry> ranked = RankFiles(files);
    for (const str& line : RankTable(ranked)) TerminalPrintf(stdout, "%s\n", line.c_str());
    TerminalPrintf(stdout, "%s; penalty: the finger penalty's share of the score\n", SCORE_UNIT);
    TerminalPrintf(stdout, "%s\n", PricingText().c_str());
    // Problem entries sort last, so a problem at the front means no file had a layout. An empty
    // file list also ends here, after a table that holds only its heading.
    if (ranked.empty() || !ranked.front().problem.empty()) {
        TerminalPrint(stderr, "Evolay: none of the files holds a layout\n");
        return 1;
    }
    TRankEntry& winner = ranked.front();
    TerminalPrintf(stdout, "\nWinner: %s\n", winner.file.c_str());
    PrintLayoutText(stdout, winner.best);
    TerminalPrintf(stdout, "%s\n", ScoreLine(winner.best).c_str());
    if (PairPricing().model)
        TerminalPrintf(stdout, "score uncertain by +-%.1f %% (the model's estimates)\n",
                       ScoreUncertaintyPercent(winner.best));
    TerminalPrint(stdout,
                  "\nHow a layout fits (time and strokes per kana, fingers, costliest kana): "
                  "Evolay --rank --report FILE...\n");
    return 0;
}
