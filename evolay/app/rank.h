// Which run won: the best layout of each file (end files, saved runs,
// snapshots, or a file holding one layout section) scored afresh under the
// working directory's Evolay.ini and key times, so that results of many
// seeds compare fairly, also after new key times were measured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corelib/strs.h"
#include "layout/gene.h"

struct TRankEntry {
    std::string file;
    std::string problem;  // empty, or why the file has no place in the ranking
    bool hasRun = false;  // the file has a MAIN section (seed and generation)
    uint32_t seed = 0;
    uint32_t year = 0;
    Gene best{};  // scored under the current settings when problem is empty
};

// Reads the file's best layout (ReadRunFile: a whole run or a bare layout
// section) and scores it (the settings must be loaded). Any other file gets
// the reader's problem text, a layout that is not alive and consistent the
// problem "no layout".
TRankEntry RankFile(const std::string& path);

// The files' entries: those with a layout by score, lowest first (equal
// scores in the given order), then the others in the given order.
std::vector<TRankEntry> RankFiles(const std::vector<std::string>& files);

// The table: a heading, then per entry its rank (or "-"), file, seed,
// generation, score and the finger penalty's share of the score, or the
// problem in place of the figures.
strs RankTable(const std::vector<TRankEntry>& ranked);

// Evolay --rank: loads the settings of the working directory (their problems
// on standard error; none without an evaluation entry), prints the table and
// the winner's drawing. Returns 0, or 1 when the settings have no
// evaluation entry or no file holds a layout.
int RunRank(const std::vector<std::string>& files);
