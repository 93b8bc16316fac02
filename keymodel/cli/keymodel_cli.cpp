/*
 * Runs the keymodel command line. RunKeymodel looks up argv[1] in KEYMODEL_COMMANDS and passes the
 * remaining arguments and the two streams to show, fill or next. Show and fill both start with
 * Load, which picks the key-time file (the given path, else the one Evolay.ini names, else
 * save.log), reads it with estimated lines turned into unmeasured pairs, counts the lines that are
 * no key-time line and fits a CPairModel on the samples. Show prints the fitted effects as
 * factors. Fill writes the model's complete table to a different file. Next hands its arguments
 * unchanged to the drill planner.
 */
#include "keymodel/cli/keymodel_cli.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "corelib/input_file.h"
#include "corelib/terminal.h"
#include "drillplan/plan_workspace.h"
#include "formlib/fcreate_error.h"
#include "formlib/inifile.h"
#include "keymodel/key_time_file.h"
#include "keymodel/pair_model.h"
#include "keytime/key_time_line.h"

// main prints this when the command line asks for help, before RunKeymodel is called, so
// RunKeymodel never sees --help.
const char* const KEYMODEL_HELP =
    "Usage: keymodel show [KEYTIMEFILE]\n"
    "       keymodel fill [KEYTIMEFILE] -o OUTFILE\n"
    "       keymodel next N [--seed S] [--every-line]\n"
    "       keymodel --help\n"
    "\n"
    "The key-time model estimates the time of every pair of the 33 unshifted\n"
    "keys from the pairs that were measured: a speed of each key as first and as\n"
    "second key, effects of the finger pair and of the kind of pair (other hand,\n"
    "same finger, same key, row jumps, inward and outward rolls, scissors), fitted\n"
    "on a log scale and shrunk toward a prior that ships with the program. A\n"
    "measured pair is pulled toward the model the fewer samples it has.\n"
    "\n"
    "KEYTIMEFILE is a key-time file (lines \"<key><key> <count> <total ms>\", as\n"
    "Tapclock writes save.log); without it the file that Evolay.ini in the\n"
    "current folder names (Tapclock=), else save.log.\n"
    "\n"
    "  show  prints the measured pairs and samples, the fitted effects as factors\n"
    "        with their priors, and the error of the estimates on held-out\n"
    "        measured pairs (5-fold cross-validation).\n"
    "  fill  writes OUTFILE (replaced; never the input itself): every line of a\n"
    "        measured pair unchanged, and every pair of the 33 keys that was not\n"
    "        measured as \"<key><key> 1 <ms> estimate\". Programs that price read\n"
    "        the estimate as a mean; Tapclock and tapjoin read such a line as an\n"
    "        unmeasured pair, so an estimate never counts as a sample (not even\n"
    "        in a sum of tapjoin --sum).\n"
    "  next  in a workspace folder (Evolay.ini, its evaluation texts and key-time\n"
    "        file, none yet being an empty table): prints the N key pairs to\n"
    "        drill next, one a line as the two key characters, each drill being\n"
    "        three samples of the pair as Tapclock takes them. First the pairs\n"
    "        that pin down the model (every key, every kind of pair), then those\n"
    "        that decide most about which layout is best; a pair may come again.\n"
    "        The plan's status goes to standard error: how well the best\n"
    "        layout's score is known (+-%), or \"enough\" when more drilling would\n"
    "        no longer change the layout (then no pair is printed).\n"
    "  --seed S      next: the same S gives the same plan (default: the clock)\n"
    "  --every-line  next: every line of the evaluation texts, not the ini's\n"
    "                line limits\n"
    "\n"
    "Evolay prices with the same estimates when Evolay.ini says PairEstimate=model.\n"
    "Exit code 0; 1 for a wrong command line, a key-time file that cannot be read\n"
    "or holds no key-time line, an OUTFILE that cannot be written, or (next) an\n"
    "Evolay.ini that cannot be read or names no evaluation text that can.\n";

namespace {

// The key-time file read and fitted, or the reason it could not be.
struct TLoaded {
    // The file that was actually read, after KeymodelKeyTimeFile resolved it; fill compares its
    // output name with this.
    str path;
    CPairModel model;
    size_t unread = 0;     // lines with text that are no key-time line
    size_t estimates = 0;  // estimated lines (read as unmeasured)
};

// Reads estimates AsUnmeasured so that they add no sample to the fit: a filled file filled again
// gives the same table. Fails only when the file cannot be opened, or when it has lines with text
// and none of them parses; err then holds the reason.
bool Load(const str& given, TLoaded& l, std::FILE* err) {
    l.path = KeymodelKeyTimeFile(given);
    strs lines;
    const TKeyTimeRead r = ReadKeyTimeFile(l.path, lines, TEstimates::AsUnmeasured);
    if (r.status != 0) {
        ReportCannotOpen(err, l.path, r.error);
        return false;
    }
    l.estimates = r.estimates;
    size_t read = 0;
    for (const str& line : lines) {
        TPairLine64 f;
        // A line like "ae 0 0" parses, so an unmeasured pair counts as read and not as unread.
        if (ScanPairLine64(line, f)) {
            ++read;
        } else if (line.find_first_not_of(" \t\r") != str::npos) {
            ++l.unread;
        }
    }
    // An empty file, or one with only blank lines, has read == 0 and unread == 0 and passes; the
    // model then rests on the prior alone, and Show says so.
    if (read == 0 && l.unread != 0) {
        std::fprintf(err,
                     "keymodel: %s holds no key-time line (\"<key><key> <count> <total ms>\"); "
                     "is it a key-time file?\n",
                     l.path.c_str());
        return false;
    }
    // When some lines parse, the ones that do not are skipped with a warning and do not cause a
    // failure.
    if (l.unread != 0)
        std::fprintf(err, "keymodel: %s: %zu lines are no key-time line and were skipped\n",
                     l.path.c_str(), l.unread);
    // The lines reach the fit with every estimate already rewritten as "ab 0 0".
    l.model.Fit(ReadPairSamples(lines));
    return true;
}

// The effects are fitted on a log scale; exp turns a log value into a multiplier of the time. For
// example, 0.1 becomes about 1.105, which prints as +10.5 % through (Factor - 1) * 100.
double Factor(double log) { return std::exp(log); }

int Show(const TKeymodelArgs& a) {
    if (a.args.size() > 1) {
        std::fputs("keymodel: show takes at most one key-time file\n", a.err);
        return 1;
    }
    TLoaded l;
    if (!Load(a.args.empty() ? str() : a.args[0], l, a.err)) return 1;
    const CPairModel& m = l.model;
    std::FILE* out = a.out;
    std::fprintf(out, "key-time file: %s\n", l.path.c_str());
    // MODEL_KEYS squared is the number of ordered pairs: 33 keys give 1089.
    std::fprintf(out, "measured: %zu of %d pairs of the 33 keys, %llu samples", m.MeasuredPairs(),
                 MODEL_KEYS * MODEL_KEYS, static_cast<unsigned long long>(m.MeasuredSamples()));
    if (l.estimates) std::fprintf(out, " (%zu estimated lines not counted)", l.estimates);
    std::fputs("\n", out);
    if (m.MeasuredPairs() == 0)
        std::fputs("no pair is measured: every estimate is the prior's\n", out);

    // A result with pairs == 0 is the model's way of saying that it did not cross-validate.
    const TCrossValidation cv = m.CrossValidate();
    if (cv.pairs == 0) {
        std::fputs("cross-validated error: too few measured pairs (fewer than 10)\n", out);
    } else {
        std::fprintf(out,
                     "cross-validated error on held-out measured pairs (%d folds, %zu pairs): "
                     "%.1f %% mean absolute, rms log %.3f (of which the pairs' own sample "
                     "noise about %.3f)\n",
                     cv.folds, cv.pairs, cv.meanAbsPercent, cv.rmsLog, cv.noiseLog);
    }
    // Each sd on the log scale is printed as a plus-or-minus percentage of the time. For example,
    // an sd of 0.2 gives exp(0.2) - 1, which prints as +-22.1 %.
    std::fprintf(out,
                 "pair spread around the model: +-%.1f %%; one sample: +-%.0f %% (assumed); "
                 "mean uncertainty of a pair time: +-%.1f %%\n",
                 (Factor(m.PairSd()) - 1) * 100, (Factor(m.Noise().sampleSd) - 1) * 100,
                 (Factor(m.MeanSdLog()) - 1) * 100);

    // The order of the effects, as the indexing here reads it: [0] the base time, then MODEL_KEYS
    // first-key effects, MODEL_KEYS second-key effects, 64 finger-pair effects (8 by 8), and last
    // the 8 kinds of pair.
    const std::vector<TModelEffect> effects = m.Effects();
    std::fprintf(out, "\neffects as factors of the time (prior in brackets, +- one sd):\n");
    // The base effect is printed in ms, not as a factor.
    std::fprintf(out, "  %-16s %7.0f ms (%.0f)\n", effects[0].name.c_str(),
                 Factor(effects[0].value), Factor(effects[0].prior));
    // Kinds first: they say most about the typist; then keys, finger pairs.
    const size_t kinds = effects.size() - 8;
    for (size_t i = kinds; i < effects.size(); ++i)
        std::fprintf(out, "  %-16s %7.3f (%.3f) +-%.3f\n", effects[i].name.c_str(),
                     Factor(effects[i].value), Factor(effects[i].prior), effects[i].sd);
    const str& keys = CPairModel::Keys();
    for (int which = 0; which < 2; ++which) {
        std::fprintf(out, "  %s key:\n", which == 0 ? "first" : "second");
        for (int k = 0; k < MODEL_KEYS; ++k) {
            // For example, the second key (which = 1) with k = 0 is effects[34].
            const TModelEffect& e = effects[1 + which * MODEL_KEYS + k];
            // Four keys per output line, with a line end after the last key. With 33 keys that
            // gives eight full lines and one line holding a single key.
            std::fprintf(out, "    %c %.3f (%.3f)%s", keys[k], Factor(e.value), Factor(e.prior),
                         k % 4 == 3 || k + 1 == MODEL_KEYS ? "\n" : "  ");
        }
    }
    std::fputs("  finger pairs (first key's finger down, second across):\n       ", out);
    static const char* const FINGERS[8] = {"L1", "R1", "L2", "R2", "L3", "R3", "L4", "R4"};
    for (const char* f : FINGERS) std::fprintf(out, " %6s", f);
    std::fputs("\n", out);
    // Row x is the first key's finger and column y the second's. For example, x = 1 and y = 2 read
    // effects[1 + 66 + 10] = effects[77].
    for (int x = 0; x < 8; ++x) {
        std::fprintf(out, "    %s ", FINGERS[x]);
        for (int y = 0; y < 8; ++y)
            std::fprintf(out, " %6.3f", Factor(effects[1 + 2 * MODEL_KEYS + x * 8 + y].value));
        std::fputs("\n", out);
    }
    return 0;
}

// -o may appear before or after the input, and a later -o replaces an earlier one. The first other
// argument is the input, and any further argument is refused.
int Fill(const TKeymodelArgs& a) {
    str input, output;
    for (size_t i = 0; i < a.args.size(); ++i) {
        if (a.args[i] == "-o") {
            if (i + 1 == a.args.size()) {
                std::fputs("keymodel: fill: -o needs the file to write\n", a.err);
                return 1;
            }
            output = a.args[++i];
        } else if (input.empty()) {
            input = a.args[i];
        } else {
            std::fprintf(a.err, "keymodel: fill: unexpected argument %s\n", a.args[i].c_str());
            return 1;
        }
    }
    if (output.empty()) {
        std::fputs("keymodel: fill needs -o OUTFILE\n", a.err);
        return 1;
    }
    TLoaded l;
    if (!Load(input, l, a.err)) return 1;
    // Fill would otherwise replace the file it has just read, and its measured lines with it.
    if (output == l.path) {
        std::fprintf(a.err,
                     "keymodel: fill: -o names the key-time file itself (%s); write the filled "
                     "table to another file\n",
                     output.c_str());
        return 1;
    }
    const strs lines = l.model.FillLines();
    try {
        // The write is atomic. When it fails, the EFCreateError message is shown and an existing
        // OUTFILE stays as it was.
        WriteKeyTimeFile(output, KeyTimeText(lines));
    } catch (const EFCreateError& e) {
        std::fprintf(a.err, "keymodel: %s\n", e.what());
        return 1;
    }
    size_t estimated = 0;
    // IsEstimateLine returns a bool, which adds as 0 or 1.
    for (const str& line : lines) estimated += IsEstimateLine(line);
    std::fprintf(a.out, "%s: %zu lines, %zu pairs estimated (marked \"%s\"), %zu measured\n",
                 output.c_str(), lines.size(), estimated, ESTIMATE_MARK, l.model.MeasuredPairs());
    return 0;
}

// The pointers point into a.args, which lives until RunNextCommand returns. argv here starts after
// the word "next".
int Next(const TKeymodelArgs& a) {
    std::vector<const char*> args;
    for (const str& s : a.args) args.push_back(s.c_str());
    return RunNextCommand(static_cast<int>(args.size()), args.data(), a.out, a.err);
}

}  // namespace

// RunKeymodel compares argv[1] with each name exactly, with strcmp, and the first entry that
// matches runs.
const std::vector<TKeymodelCommand> KEYMODEL_COMMANDS = {
    {"show", Show},
    {"fill", Fill},
    {"next", Next},
};

str KeymodelKeyTimeFile(const str& given) {
    if (!given.empty()) return given;
    const TMemIniFile ini("Evolay.ini");  // a missing file reads as empty
    // When the ini names no Tapclock file, KeyTimeFileOfIni gives "" and KeyTimeFilePath falls
    // back to save.log in the working folder.
    return KeyTimeFilePath(KeyTimeFileOfIni(ini));
}

int RunKeymodel(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // An argc below 2 means the program name alone, with no subcommand.
    if (argc < 2) {
        std::fputs("keymodel: which command? keymodel show | fill | next (keymodel --help)\n", err);
        return 1;
    }
    for (const TKeymodelCommand& c : KEYMODEL_COMMANDS) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        TKeymodelArgs a;
        // The subcommand gets only the words after its own name.
        for (int i = 2; i < argc; ++i) a.args.emplace_back(argv[i]);
        a.out = out;
        a.err = err;
        return c.run(a);
    }
    std::fprintf(err, "keymodel: unknown command %s (keymodel --help)\n", argv[1]);
    return 1;
}
