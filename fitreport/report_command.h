// The fit report as a command: reads the layouts and texts named by the
// user, reports them under the working directory's settings (Evolay.ini, its
// key-time file and samples) and prints the chosen format. Evolay's
// --rank --report runs it; the window's Import prints the text lines.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "fitreport/fit_report.h"
#include "layout/gene.h"

enum class TReportFormat { Text, Json, Tsv };

struct TReportRequest {
    TReportFormat format = TReportFormat::Text;
    bool compare = false;              // two layouts side by side (text format)
    std::vector<std::string> texts;    // half-width kana texts to report on
    std::vector<std::string> layouts;  // layout files, snapshots, sections
};

// Reads a whole text file of half-width kana (Shift-JIS, as narrowconv writes
// it); false with the reason when it cannot be read or holds a byte of a
// double-byte character (full-width Shift-JIS or UTF-8).
bool ReadReportText(const std::string& path, std::string& text, std::string& problem);

// The report of layout on the loaded samples and on each text (the texts'
// bytes with their names), priced with the key-time table of the settings.
TFitReport MakeReport(const str& name, const Gene& layout, const CKeyStringTable& table,
                      const std::vector<std::pair<str, std::string>>& texts);

// The pair times of the loaded settings as strokecost reads them: the
// key-time file's lines, or the model's estimates under PairEstimate=model.
void LoadReportTable(CKeyStringTable& table);

// The line that says which pricing the report used and how many pairs were
// measured; under the model also how uncertain the layout's score is.
str ReportPricingLine(Gene& layout);

// The text lines of the report of layout on the loaded samples, or on the
// text file textPath when it is not empty (then the samples are left out):
// what the window's Import prints. A text that cannot be read gives one line
// that says so.
strs ReportLines(const str& name, const Gene& layout, const str& textPath);

// The whole command: loads the settings of the working directory (their
// problems on err), reads the texts and layouts and prints the reports (or
// the comparison) on out. Returns 0; 1 when the settings have no evaluation
// entry, a text cannot be read, a layout file holds no layout (the others
// are still reported), or --compare was not given two layouts.
int RunFitReport(const TReportRequest& request, std::FILE* out, std::FILE* err);
