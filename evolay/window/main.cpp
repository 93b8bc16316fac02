// Evolay: the kana layout search. Without arguments it opens the window;
// with --batch it runs the search, with --rank it ranks finished runs; both
// never start Qt, so they work on a machine without a display.
#include <cstdio>
#include <string>

#include "corelib/terminal.h"
#include "evolay/app/batch.h"
#include "evolay/app/evolay_options.h"
#include "evolay/app/rank.h"
#include "evolay/window/window_main.h"
#include "fitreport/report_command.h"

int main(int argc, char** argv) {
    TEvolayOptions opt;
    std::string message;
    int code = ParseEvolayArgs(argc, argv, opt, message);
    if (code >= 0) {
        std::fputs(message.c_str(), code == 0 ? stdout : stderr);
        return code;
    }
    if (opt.window) return RunWindow(argc, argv, opt.snapshotDir);
    if (opt.rank && opt.report) {
        TReportRequest request;
        request.format = opt.reportFormat == "json"  ? TReportFormat::Json
                         : opt.reportFormat == "tsv" ? TReportFormat::Tsv
                                                     : TReportFormat::Text;
        request.compare = opt.compare;
        request.texts = opt.reportTexts;
        request.layouts = opt.rankFiles;
        return ConsoleMain([&] { return RunFitReport(request, stdout, stderr); });
    }
    if (opt.rank) return ConsoleMain([&] { return RunRank(opt.rankFiles); });
    return ConsoleMain([&] { return RunBatch(opt); });
}
