/*
 * Loads the settings, reads each text and layout, and prints their fit reports as text, JSON or
 * TSV. RunFitReport needs a fixed order: LoadSettings first, because SampleReport scores against
 * textSample and copies the finger targets from iniData. Then every text is read, the pricing
 * table is loaded once, and every layout is read and scored. ReportLines does the same for one
 * layout and an optional text, returning the lines instead of printing them.
 */
#include "fitreport/report_command.h"

#include <cerrno>
#include <cstring>

#include "corelib/channels.h"
#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "engine/pair_pricing.h"
#include "engine/settings.h"
#include "engine/text_sample.h"
#include "fitreport/report_format.h"
#include "formlib/memo.h"
#include "layout/read_layout.h"

// On false, problem holds the reason and text may still hold the bytes read so far. An empty file
// is a valid text.
bool ReadReportText(const std::string& path, std::string& text, std::string& problem) {
    text.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        problem = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) != 0) text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    // errno is copied before fclose, which may change it.
    const int error = errno;
    std::fclose(f);
    if (failed) {
        problem = std::string("cannot read: ") + std::strerror(error);
        return false;
    }
    // A byte above 0x7F that is no half-width kana belongs to a double-byte
    // character (full-width Shift-JIS, UTF-8), whose bytes would be read as
    // kana that the text does not hold.
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Example: あ in UTF-8 (E3 81 82) stops at offset 0, since E3 is above 0xDF. In Shift-JIS
        // (B1 82 A0), B1 passes as a kana code, so it stops at offset 1 on 0x82.
        if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) {
            problem = strfmt(
                "is not a text of half-width kana (byte 0x%02X at offset %zu belongs to a "
                "double-byte character: full-width Shift-JIS or UTF-8?); convert it with "
                "narrowconv first",
                b, i);
            return false;
        }
    }
    return true;
}

void LoadReportTable(CKeyStringTable& table) { table.Load(PricingLines()); }

str ReportPricingLine(Gene& layout) {
    // Without a pair-pricing model, the line names the pricing only. With one, it adds the
    // uncertainty of this layout's score.
    if (!PairPricing().model) return PricingText();
    return PricingText() +
           strfmt("; the score is uncertain by +-%.1f %%", ScoreUncertaintyPercent(layout));
}

TFitReport MakeReport(const str& name, const Gene& layout, const CKeyStringTable& table,
                      const std::vector<std::pair<str, std::string>>& texts) {
    // The sample figures always come first in corpora, followed by one entry per text in the given
    // order.
    TFitReport r = SampleReport(name, layout, textSample);
    for (const auto& [textName, bytes] : texts)
        r.corpora.push_back(TextFigures(layout, table, bytes, textName));
    return r;
}

strs ReportLines(const str& name, const Gene& layout, const str& textPath) {
    if (textPath.empty()) {
        // No text is priced here, so an empty table is enough.
        strs lines = ReportText(MakeReport(name, layout, CKeyStringTable(), {}));
        Gene priced = layout;
        lines.push_back(ReportPricingLine(priced));
        return lines;
    }
    std::string bytes, problem;
    // A text that cannot be read turns into a single line, "path: problem", with no report.
    if (!ReadReportText(textPath, bytes, problem)) {
        strs out;
        out.push_back(strfmt("%s: %s", textPath.c_str(), problem.c_str()));
        return out;
    }
    CKeyStringTable table;
    LoadReportTable(table);
    TFitReport r = MakeReport(name, layout, table, {{FileNameOf(textPath), bytes}});
    r.corpora.erase(r.corpora.begin());  // the samples were reported with the layout
    strs lines = ReportText(r);
    lines.push_back(PricingText());
    return lines;
}

int RunFitReport(const TReportRequest& request, std::FILE* out, std::FILE* err) {
    // Checked before the settings load, so a wrong count fails without any other work.
    if (request.compare && request.layouts.size() != 2) {
        std::fprintf(err, "Evolay: --compare needs exactly two layout files, not %zu\n",
                     request.layouts.size());
        return 1;
    }
    {
        // The settings' report of the evaluation texts is for a search.
        TNullMemo discard;
        TMemoBinding binding(&discard);
        for (const str& problem : LoadSettings())
            TerminalPrintf(err, "Evolay: %s\n", problem.c_str());
    }
    // LoadSettings leaves textSample empty when it fails.
    if (textSample.empty()) return 1;  // the last problem printed says so
    std::vector<std::pair<str, std::string>> texts;
    for (const std::string& path : request.texts) {
        std::string bytes, problem;
        // One unreadable text ends the run before any layout is read, so nothing reaches out.
        if (!ReadReportText(path, bytes, problem)) {
            TerminalPrintf(err, "Evolay: %s: %s\n", path.c_str(), problem.c_str());
            return 1;
        }
        texts.emplace_back(FileNameOf(path), std::move(bytes));
    }
    CKeyStringTable table;
    LoadReportTable(table);

    int code = 0;
    std::vector<TFitReport> reports;
    {
        // A layout stored without a score is scored while it is read; the
        // stroke table's first build announces itself on the memo.
        TNullMemo discard;
        TMemoBinding binding(&discard);
        for (const std::string& path : request.layouts) {
            TLayoutRead read = ReadLayout(path, TLayoutPolicy::Stored);
            if (!read.Good()) {
                TerminalPrintf(err, "Evolay: %s: %s\n", path.c_str(), read.problem.c_str());
                // An unreadable layout makes the exit code 1, but the remaining layouts are still
                // reported.
                code = 1;
                continue;
            }
            read.gene.Score(NO_CUTOFF);  // a layout stored without a score is scored
            reports.push_back(MakeReport(path, read.gene, table, texts));
        }
    }
    // With --compare, a layout that failed to read has already been reported on err; nothing is
    // compared.
    if (request.compare && reports.size() != 2) return 1;

    std::string data;
    switch (request.format) {
        case TReportFormat::Json:
            data = ReportJson(reports);
            break;
        case TReportFormat::Tsv:
            data = ReportTsv(reports);
            break;
        // Text output returns here with code. When comparing, one pricing line closes the output;
        // otherwise each report is followed by its own pricing line with the score's uncertainty.
        case TReportFormat::Text: {
            strs lines;
            if (request.compare) {
                lines = CompareText(reports[0], reports[1]);
            } else {
                for (size_t i = 0; i < reports.size(); ++i) {
                    if (i != 0) lines.push_back("");
                    for (const str& line : ReportText(reports[i])) lines.push_back(line);
                    lines.push_back(ReportPricingLine(reports[i].layout));
                }
            }
            if (request.compare) lines.push_back(PricingText());
            for (const str& line : lines) TerminalPrintf(out, "%s\n", line.c_str());
            return code;
        }
    }
    // JSON and TSV are written as one block; a short write or a failed flush returns 1 whatever
    // code was.
    if (std::fwrite(data.data(), 1, data.size(), out) != data.size() || std::fflush(out) != 0) {
        std::fputs("Evolay: cannot write to standard output\n", err);
        return 1;
    }
    return code;
}
