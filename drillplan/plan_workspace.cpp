/*
 * Loads a workspace's settings, evaluation texts and measured pair samples, and runs the `keymodel
 * next` command on them. RunNextCommand checks its arguments first, silences the memo channel,
 * then loads the working folder through LoadPlanWorkspace, which parses Evolay.ini into the global
 * iniData via ReadIni. The --every-line reload reads that same iniData afterwards, so it must come
 * after the load. The plan's drills go to out and its status line to err, so out can be piped as a
 * plain list of pairs.
 */
#include "drillplan/plan_workspace.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "corelib/channels.h"
#include "corelib/input_file.h"
#include "engine/settings.h"
#include "formlib/memo.h"
#include "keymodel/key_time_file.h"

namespace {

// An empty dir or a file starting with '/' returns file as given; otherwise the two are joined, so
// "ws" and "a.txt" give "ws/a.txt".
str InFolder(const str& dir, const str& file) {
    if (dir.empty() || (!file.empty() && file[0] == '/')) return file;
    return dir + "/" + file;
}

}  // namespace

const char* const NEXT_USAGE =
    "Usage: keymodel next N [--seed S] [--every-line]\n"
    "Prints the N key pairs to drill next, one a line as the two key characters\n"
    "(each drill is three samples of the pair, as Tapclock takes them): the pairs\n"
    "that decide most about which layout is best. Reads Evolay.ini, its key-time\n"
    "file (none yet: an empty table) and its evaluation texts in the working\n"
    "folder; the plan's status goes to standard error, \"enough\" when more drilling\n"
    "would not change the layout (then no pair is printed).\n"
    "  --seed S      repeatable plans (default: from the clock)\n"
    "  --every-line  every line of the evaluation texts, not the ini's limits\n";

bool LoadPlanWorkspace(const str& dir, TPlanWorkspace& ws, std::FILE* err) {
    const str iniPath = InFolder(dir, "Evolay.ini");
    strs iniLines;
    // iniLines is not used further: this load reports an unreadable Evolay.ini on err and fails
    // before ReadIni parses it.
    if (!LoadInput(iniLines, iniPath, err)) return false;
    ReadIni(iniPath);
    ws.samples.Clear();
    for (uint32_t i = 0; i < iniData.sampleCount; ++i) {
        const SampleSpec& s = iniData.sample[i];
        const str path = InFolder(dir, s.file);
        // A text that cannot be added is reported with errno and skipped; only an empty sample set
        // makes the load fail below.
        if (ws.samples.Add(path, s.maxLines, s.weight) != 0) ReportCannotOpen(err, path, errno);
    }
    if (ws.samples.empty()) {
        std::fprintf(err, "keymodel: %s names no evaluation text that could be read\n",
                     iniPath.c_str());
        return false;
    }
    ws.keyTimePath = KeyTimeFilePath(iniData.tapclockFile, dir);
    strs lines;
    const TKeyTimeRead read = ReadKeyTimeFile(ws.keyTimePath, lines, TEstimates::AsUnmeasured);
    // A nonzero read status counts as no file yet; measured is then built from whatever lines the
    // read left, which the header treats as an empty table.
    ws.keyTimeMissing = read.status != 0;
    ws.measured = ReadPairSamples(lines);
    return true;
}

int RunNextCommand(int argc, const char* const* args, std::FILE* out, std::FILE* err) {
    long n = -1;
    bool hasSeed = false, everyLine = false;
    unsigned long long seed = 0;
    // The first argument not starting with '-' is N; a second such argument, or an unknown option,
    // is rejected as unexpected.
    for (int i = 0; i < argc; ++i) {
        const std::string a = args[i];
        char* end = nullptr;
        if (a == "--seed" && i + 1 < argc) {
            errno = 0;
            seed = std::strtoull(args[++i], &end, 10);
            // Rejects trailing characters, an out-of-range value (errno) and an empty argument,
            // for which strtoull would otherwise return 0.
            if (*end || errno || !*args[i]) {
                std::fprintf(err, "keymodel next: --seed takes a whole number, not %s\n%s", args[i],
                             NEXT_USAGE);
                return 1;
            }
            hasSeed = true;
        } else if (a == "--every-line") {
            everyLine = true;
        } else if (n < 0 && !a.empty() && a[0] != '-') {
            n = std::strtol(a.c_str(), &end, 10);
            // N may be 0 and at most 100000.
            if (*end || n < 0 || n > 100000) {
                std::fprintf(err, "keymodel next: N must be a number of drills, not %s\n%s",
                             a.c_str(), NEXT_USAGE);
                return 1;
            }
        } else {
            std::fprintf(err, "keymodel next: unexpected %s\n%s", a.c_str(), NEXT_USAGE);
            return 1;
        }
    }
    if (n < 0) {
        std::fprintf(err, "keymodel next: how many drills? (N)\n%s", NEXT_USAGE);
        return 1;
    }
    // The engine reports its settings and table builds on the memo channel;
    // out holds the drills only.
    TNullMemo quiet;
    const TMemoBinding binding(&quiet);
    TPlanWorkspace ws;
    if (!LoadPlanWorkspace("", ws, err)) return 1;
    // Rebuilds the texts from the iniData left by the load, with no line limit; file names are
    // used as written, relative to the working folder, and a text that cannot be added is skipped
    // without a report.
    if (everyLine) {
        ws.samples.Clear();
        for (uint32_t i = 0; i < iniData.sampleCount; ++i)
            ws.samples.Add(iniData.sample[i].file, UINT32_MAX, iniData.sample[i].weight);
    }
    if (ws.keyTimeMissing)
        std::fprintf(err, "keymodel next: no key-time file %s yet: planning from an empty table\n",
                     ws.keyTimePath.c_str());
    TPlanOptions options;
    options.seed = hasSeed ? seed : static_cast<unsigned long long>(std::time(nullptr));
    const TDrillPlan plan = PlanDrills(ws.samples, ws.measured, static_cast<unsigned>(n), options);
    for (const std::string& d : plan.drills) std::fprintf(out, "%s\n", d.c_str());
    // The status line is printed even when the plan holds no drill, as when it reports "enough".
    std::fprintf(err, "%s\n", PlanStatus(plan).c_str());
    return 0;
}
