// Parsing of Evolay's command line.
#include "evolay/app/evolay_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "corelib/program_dir.h"

namespace {

// A whole decimal number 0..4294967295, nothing else.
bool ParseU32(const char* text, uint32_t& value) {
    // Null and empty text are refused before any parsing, so a missing value never reads as 0.
    if (!text || !*text) return false;
    // The digit-only scan rejects what strtoull would otherwise accept, such as leading spaces, a
    // sign (a "-1" would wrap to a huge value) or trailing letters.
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    // strtoull sets errno only on failure, so it is cleared first; otherwise an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    unsigned long long v = std::strtoull(text, nullptr, 10);
    // ERANGE catches digit strings beyond unsigned long long, and the bound catches the 32-bit
    // overflow in between: "4294967295" passes, while "4294967296" gives v = 4294967296 and is
    // refused.
    if (errno == ERANGE || v > 0xFFFFFFFFull) return false;
    // The output is written only on success, so a refused text leaves the caller's value
    // unchanged.
    value = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

// Builds the help text anew at each call, splicing in the document name and the builder command
// from program_dir. ParseEvolayArgs returns it alone for --help and appends it after every error
// message.
std::string EvolayUsage() {
    return "Usage: Evolay [--snapshot-dir DIR]\n"
           "       Evolay --batch [--seed N] [--generations G] [--runs R] [--load FILE]\n"
           "              [--save FILE] [--snapshot-dir DIR] [--log FILE] [--quiet]\n"
           "              [--allow-default-times]\n"
           "       Evolay --rank FILE...\n"
           "       Evolay --rank --report [--json|--tsv] [--text FILE]... FILE...\n"
           "       Evolay --rank --compare [--text FILE]... FILE1 FILE2\n"
           "       Evolay --help\n"
           "\n"
           "Without arguments Evolay opens its window in the current working directory:\n"
           "the search runs while the CPU share control is above 0, the views show the\n"
           "population and the best layout, the menus save, open and analyse layouts.\n"
           "It keeps its snapshots in \"tmp\" in the working directory, or in DIR.\n"
           "\n"
           "With --batch it searches a kana layout with the genetic driver, without a\n"
           "window and without a display, in the current working directory. It reads\n"
           "Evolay.ini there and the key-time and sample files it names, writes\n"
           "snapshots (save<seed>_<year>_<state>.log) to the folder \"tmp\" in the\n"
           "working directory and end files (zEnd<seed>.vy1) to the working directory.\n"
           "Of the running run the snapshots of the newest SnapshotYears generations\n"
           "(Evolay.ini, default 10, 0 keeps all) are kept. One process writes a\n"
           "snapshot folder at a time: a second one is refused (exit code 1). When it\n"
           "stops it prints the best layout as a keyboard of kana with its score and\n"
           "finger shares.\n"
           "The score is the time in ms to type the weighted evaluation texts with the\n"
           "key times, plus the finger penalty: lower is better.\n"
           "\n"
           "Every key of Evolay.ini (its meaning, unit, default and effect), the kana\n"
           "fixed on their keys and how the score is made:\n"
           "  " +
           WorkbenchDocument("evolay-ini.md") +
           "\n"
           "A workspace from your own text: " +
           WorkspaceBuilderCommand() +
           " --help.\n"
           "\n"
           "Progress: when standard output is a terminal, one status line there shows\n"
           "the generation, the phase and how far into it, the best score and its age\n"
           "in generations, steps per second, the elapsed time and the end files\n"
           "written; the driver's progress lines are appended to the log file\n"
           "\"Evolay.log\" in the working directory. Otherwise (a pipe, a file) the\n"
           "progress lines go to standard output.\n"
           "\n"
           "  --batch             run the search without a window (required for the\n"
           "                      options below)\n"
           "  --seed N            seed of the first run, 0..4294967295 (default: the\n"
           "                      millisecond tick count)\n"
           "  --generations G     stop right after the start of the first improve\n"
           "                      phase whose generation is at least G (0: once the\n"
           "                      random population is made and ranked)\n"
           "  --runs R            stop right after the R-th end file of this process\n"
           "                      was written (1 or more; the later runs' seeds are\n"
           "                      drawn by the driver, so the same command writes the\n"
           "                      same end files); the final report shows the best\n"
           "                      layout of the run that ended last. Without\n"
           "                      --generations and --runs the search runs until\n"
           "                      interrupted; with both, the first one reached stops\n"
           "  --load FILE         continue the run saved in FILE (.vy1 or snapshot); a\n"
           "                      file that holds no whole run is refused\n"
           "  --save FILE         save the run to FILE when it stops\n"
           "  --snapshot-dir DIR  write the snapshots to DIR instead of ./tmp (also\n"
           "                      for the window)\n"
           "  --log FILE          append the progress lines to FILE (also when they go\n"
           "                      to standard output)\n"
           "  --quiet             print only the final report; the progress lines go\n"
           "                      to the log file\n"
           "  --allow-default-times\n"
           "                      search even when the key-time file is missing or\n"
           "                      holds no valid line (every key pair then costs the\n"
           "                      same default time); without it the batch mode\n"
           "                      refuses to search\n"
           "  --help              show this text\n"
           "\n"
           "With --rank FILE... it reads the best layout of each file (end files, saved\n"
           "runs, snapshots, a file holding one layout section), scores it under the\n"
           "working directory's Evolay.ini and key times, and prints a table sorted by\n"
           "score (file, seed, generation, score, share of the finger penalty in it),\n"
           "then the winner drawn as the batch mode draws a layout. A file without a\n"
           "layout is listed as such. Exit code 1 when no file holds a layout.\n"
           "\n"
           "With --rank --report it prints, for each file's layout, how it fits: time\n"
           "and strokes per kana (all, shifted, voiced, small kana), the share of\n"
           "strokes per finger and hand against the finger targets, hand alternation,\n"
           "same-finger pairs and the home row, the 20 costliest kana sequences, and\n"
           "the score and penalty share as --rank prints them; on the workspace's\n"
           "samples and on each --text FILE (half-width kana in Shift-JIS, as\n"
           "narrowconv writes it; a text's time is what strokecost prints for its\n"
           "lines' key strings).\n"
           "  --report            the fit report (text)\n"
           "  --json, --tsv       the report as JSON or tab-separated values (UTF-8)\n"
           "  --text FILE         also report on this text (may be given again)\n"
           "  --compare           two layouts side by side: every figure of both and\n"
           "                      the difference (second minus first)\n"
           "\n"
           "Ctrl+C or SIGTERM stops at the next step boundary, saving first to the\n"
           "--save file or else to a snapshot, and names the file that continues the\n"
           "run; a second one ends the program at once. A run saved with --save\n"
           "and continued with --load writes the same files as the run that never\n"
           "stopped. Exit code 0 after a stop, 1 for a bad command line or a file\n"
           "that cannot be read or written.\n";
}

// Resets opt and message, then reads argv[1..] into opt and checks which options combine. It
// returns -1 when the program should go on in the mode set in opt (window, rank or batch), 0 with
// the usage in message for --help, and 1 with an error plus the usage in message. Options are read
// left to right; a repeated value option keeps its last value.
int ParseEvolayArgs(int argc, const char* const* argv, TEvolayOptions& opt, std::string& message) {
    // Resetting opt means a value left by an earlier call never leaks into this result.
    opt = TEvolayOptions();
    message.clear();
    // No arguments at all, including an argc of 0, opens the window with the default snapshot
    // folder.
    if (argc <= 1) {
        opt.window = true;
        return -1;
    }
    auto fail = [&](const std::string& error) {
        message = "Evolay: " + error + "\n\n" + EvolayUsage();
        return 1;
    };
    // This flag only matters inside the rank branch; before --rank a "--" is an unknown argument.
    bool endOfOptions = false;  // "--" after --rank: every later argument is a file
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only arguments starting with "--" are split at their first '='. For example "--seed=5"
        // gives arg "--seed" and value "5", and "--text=a=b" gives value "a=b". A single-dash
        // "-h=x" is not split and ends up as an unknown argument.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        // Without an inline value, the next argv element is taken as the value whatever it looks
        // like, so "--log --quiet" logs to a file named "--quiet". It returns false only when the
        // option is the last argument.
        auto takeValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
            } else {
                if (i + 1 >= argc) return false;
                out = argv[++i];
            }
            return true;
        };
        // Once --rank has been seen, every later argument comes here. Words without a leading
        // "--", even "-h", become file names, and only the report options and --help pass on to
        // the general branch.
        if (opt.rank) {
            if (arg.rfind("--", 0) == 0 && !endOfOptions) {
                // "--=x" is not the end of options: it has an inline value and falls through to
                // the refusal below.
                if (arg == "--" && !hasInlineValue) {
                    endOfOptions = true;
                    continue;
                }
                // Each of these four turns the report on. A repeated format is accepted, but
                // mixing them fails: "--json --json" passes, while "--json --tsv" is refused.
                if (arg == "--report" || arg == "--compare" || arg == "--json" || arg == "--tsv") {
                    if (hasInlineValue) return fail(arg + " takes no value");
                    opt.report = true;
                    if (arg == "--compare") opt.compare = true;
                    if (arg == "--json" || arg == "--tsv") {
                        // Stores the bare word "json" or "tsv", with the dashes stripped.
                        const std::string format = arg.substr(2);
                        if (!opt.reportFormat.empty() && opt.reportFormat != format)
                            return fail("--json and --tsv exclude each other");
                        opt.reportFormat = format;
                    }
                    continue;
                }
                if (arg == "--text") {
                    std::string text;
                    // The file may be given inline or as the next argument. An empty name such as
                    // "--text=" is refused, and each occurrence adds one more text.
                    if (!takeValue(text) || text.empty()) return fail("--text needs a file name");
                    opt.report = true;
                    opt.reportTexts.push_back(text);
                    continue;
                }
                // --help after --rank falls through to the general branch, which sets opt.help;
                // any other "--" word is refused here.
                if (arg != "--help")
                    return fail("--rank takes file names and the report's options, not \"" + arg +
                                "\"");
            } else {
                // The untouched argv element is stored rather than the split arg, so a file named
                // "--a=b" given after "--" keeps its whole name.
                opt.rankFiles.push_back(argv[i]);
                continue;
            }
        }
        // "-h" is accepted only before --rank; after it, the same word is a file name.
        if (arg == "--help" || arg == "-h") {
            if (hasInlineValue) return fail("--help takes no value");
            opt.help = true;
        } else if (arg == "--batch" || arg == "--quiet" || arg == "--rank" ||
                   arg == "--allow-default-times") {
            if (hasInlineValue) return fail(arg + " takes no value");
            if (arg == "--batch")
                opt.batch = true;
            else if (arg == "--quiet")
                opt.quiet = true;
            else if (arg == "--allow-default-times")
                opt.allowDefaultTimes = true;
            else
                opt.rank = true;
        } else if (arg == "--seed" || arg == "--generations" || arg == "--runs") {
            std::string text;
            if (!takeValue(text)) return fail(arg + " needs a number");
            uint32_t v = 0;
            // The same range applies to all three options. --generations 0 is allowed, while
            // --runs 0 passes the parse and is refused just below.
            if (!ParseU32(text.c_str(), v))
                return fail(arg + " needs a whole number from 0 to 4294967295, not \"" + text +
                            "\"");
            if (arg == "--seed") {
                opt.hasSeed = true;
                opt.seed = v;
            } else if (arg == "--runs") {
                if (v == 0) return fail("--runs needs at least 1");
                opt.hasRuns = true;
                opt.runs = v;
            } else {
                opt.hasGenerations = true;
                opt.generations = v;
            }
        } else if (arg == "--load" || arg == "--save" || arg == "--snapshot-dir" ||
                   arg == "--log") {
            std::string text;
            if (!takeValue(text)) return fail(arg + " needs a file name");
            // A value given as "--log=" or as an empty next argument reaches this check and is
            // refused.
            if (text.empty()) return fail(arg + " needs a non-empty name");
            if (arg == "--load")
                opt.loadFile = text;
            else if (arg == "--save")
                opt.saveFile = text;
            else if (arg == "--log")
                opt.logFile = text;
            else
                opt.snapshotDir = text;
        } else {
            // The full original argument is quoted, including any "=value" part.
            return fail("unknown argument \"" + std::string(argv[i]) + "\"");
        }
    }
    // Help wins over every later check, for example "--rank --help" with no files, but any error
    // already met in the loop returned 1 first.
    if (opt.help) {
        message = EvolayUsage();
        return 0;
    }
    if (opt.rank) {
        // Batch options can only have been read before --rank, since the rank branch refuses them
        // afterwards. Catching them here makes --rank exclusive of them wherever they appear.
        if (opt.batch || opt.hasSeed || opt.hasGenerations || opt.hasRuns || opt.quiet ||
            opt.allowDefaultTimes || !opt.loadFile.empty() || !opt.saveFile.empty() ||
            !opt.snapshotDir.empty() || !opt.logFile.empty())
            return fail(
                "--rank takes only file names and the report's options, after all "
                "other options");
        if (opt.rankFiles.empty()) return fail("--rank needs at least one file");
        // For example "--rank --compare a b c" fails here, while "--rank --compare a b" passes.
        if (opt.compare && opt.rankFiles.size() != 2)
            return fail("--compare needs exactly two files");
        return -1;
    }
    // The only non-batch command line besides no arguments is a bare --snapshot-dir, which opens
    // the window with that snapshot folder.
    if (!opt.batch && !opt.snapshotDir.empty() && !opt.hasSeed && !opt.hasGenerations &&
        !opt.hasRuns && !opt.quiet && opt.loadFile.empty() && opt.saveFile.empty() &&
        opt.logFile.empty()) {
        opt.window = true;  // the window with another snapshot folder
        return -1;
    }
    // Any other option given without --batch, for example "--seed 5" alone, is refused.
    if (!opt.batch)
        return fail(
            "these options are for the batch mode; start it with --batch, or without "
            "arguments for the window");
    // In batch mode the options are not checked against each other here; --load with --save, or
    // --generations with --runs, all pass.
    return -1;
}
