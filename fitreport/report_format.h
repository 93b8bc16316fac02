// The fit report as people and programs read it: text lines for a terminal
// or the window's memo (CP932), a side-by-side comparison of two layouts,
// JSON and tab-separated values for plotting (UTF-8). Every format shows the
// same named figures (ReportFigures).
#pragma once

#include <string>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "fitreport/fit_report.h"

// One figure of a body of text: its name ("all.ms_per_kana", "finger.L1_pct",
// ...) and value; decimals says how many the text formats print.
struct TFigure {
    std::string name;
    double value;
    int decimals;
};

// The figures of one body in report order: per kana group the kana, their
// share of all kana (%), ms and strokes per kana; the total time and
// strokes; the finger and hand shares (%) with their targets; hand
// alternation and same-finger pairs (% of stroke pairs) and the home row (%
// of strokes). A share whose base is 0 is 0.
std::vector<TFigure> ReportFigures(const TFitFigures& f, const int32_t target[8]);

// The finger penalty's share of the score in %, as Evolay --rank prints it
// (0 for a score of 0).
double PenaltyShare(uint64_t score, uint64_t penalty);

// The report of one layout as text lines (CP932, no line ends).
strs ReportText(const TFitReport& r);

// Two layouts side by side: every figure of both reports in two columns
// with the difference (second minus first), then each one's costliest
// sequences. The reports must hold the same bodies in the same order.
strs CompareText(const TFitReport& a, const TFitReport& b);

// All reports as one JSON document (UTF-8, ends with a line break).
std::string ReportJson(const std::vector<TFitReport>& reports);

// All reports as tab-separated values (UTF-8): a heading line, then one line
// per figure "layout corpus figure value kana keys" (kana and keys only for
// the costliest sequences).
std::string ReportTsv(const std::vector<TFitReport>& reports);
