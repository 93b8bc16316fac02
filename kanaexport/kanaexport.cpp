/*
 * Drives the kanaexport command: ParseOptions turns the command line into an Options record, and
 * RunKanaexport reads the layout with ReadLayout. It then either installs the layout's Mozc table
 * under $HOME or builds one output text. Pictures are built first: a plain layout, a comparison of
 * two layouts or a stroke heat map. A picture goes to the PngWriter or becomes the SVG text, while
 * the Mozc and Anthy texts come from the table functions. Option and read errors are reported on
 * err as exit code 1 before any output is written.
 */
#include "kanaexport/kanaexport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "corelib/atomic_file.h"
#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "fitreport/fit_report.h"
#include "fitreport/report_command.h"
#include "kanaexport/mozc_config.h"
#include "kanaexport/tables.h"
#include "kanatype/layout_picture.h"
#include "layout/read_layout.h"

namespace {

// Printed to out on --help and to err after most command-line errors.
const char USAGE[] =
    "usage: kanaexport [--format mozc|anthy|svg|png] [-o FILE] LAYOUT\n"
    "       kanaexport --format svg|png --compare OTHER [-o FILE] LAYOUT\n"
    "       kanaexport --format svg|png --heat TEXT [-o FILE] LAYOUT\n"
    "       kanaexport --install-mozc LAYOUT\n"
    "LAYOUT is a layout file (.vy1), a snapshot or a bare layout section; the BEST\n"
    "section is used when the file has one.\n"
    "  --format mozc   Mozc romaji table, tab-separated (the default)\n"
    "  --format anthy  kana style file (.sty) for fcitx5-anthy\n"
    "  --format svg    picture of the layout as SVG\n"
    "  --format png    the same picture as PNG (needs -o FILE)\n"
    "  --compare OTHER the picture shows the layout of OTHER (A) above LAYOUT (B) and\n"
    "                  rings every kana that sits on another key in the other one;\n"
    "                  A and B as in Evolay --rank --compare OTHER LAYOUT\n"
    "  --heat TEXT     the picture tints every key by how often it is struck when\n"
    "                  TEXT (half-width kana in Shift-JIS, as narrowconv writes it)\n"
    "                  is typed with the layout\n"
    "  -o FILE         write to FILE instead of standard output\n"
    "  --install-mozc  write the romaji table into $HOME/.config/mozc/config1.db\n"
    "                  (the old file is kept as config1.db.bak); restart Mozc after it\n";

enum class Format { Mozc, Anthy, Svg, Png };

// Filled by ParseOptions in argument order; a later --format, --compare, --heat or -o overwrites
// an earlier one.
struct Options {
    Format format = Format::Mozc;
    // Separates an explicit --format from the default, so that --install-mozc accepts "--format
    // mozc" but rejects any other given format.
    bool formatGiven = false;
    bool installMozc = false;
    str output;
    str layout;
    str compare;  // the other layout of --compare
    str heat;     // the text of --heat
};

// 0 or 1 when the program should end with that code, -1 to go on.
int ParseOptions(int argc, char** argv, Options& o, std::FILE* out, std::FILE* err) {
    // With no arguments at all, the usage goes to err and the exit code is 1.
    if (argc < 2) {
        std::fputs(USAGE, err);
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const str arg = argv[i];
        // Accepts both "--name=VALUE" and "--name VALUE". In the second form it advances i so the
        // value is not taken as the layout. For "--format=svg", n is 8, arg[8] is '=', and argv[i]
        // + 9 is "svg". An option given last with no value yields null and falls through to the
        // unknown-option error.
        const auto value = [&](const char* name) -> const char* {
            const size_t n = std::strlen(name);
            if (arg.compare(0, n, name) == 0 && arg.size() > n && arg[n] == '=')
                return argv[i] + n + 1;
            if (arg == name && i + 1 < argc) return argv[++i];
            return nullptr;
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, out);
            return 0;
        } else if (arg == "--install-mozc") {
            o.installMozc = true;
        } else if (const char* f = value("--format")) {
            const str name = f;
            if (name == "mozc")
                o.format = Format::Mozc;
            else if (name == "anthy")
                o.format = Format::Anthy;
            else if (name == "svg")
                o.format = Format::Svg;
            else if (name == "png")
                o.format = Format::Png;
            else {
                std::fprintf(err, "kanaexport: unknown format '%s' (mozc, anthy, svg or png)\n", f);
                return 1;
            }
            o.formatGiven = true;
        } else if (const char* other =
                       arg.rfind("--compare", 0) == 0 ? value("--compare") : nullptr) {
            o.compare = other;
        } else if (const char* text = arg.rfind("--heat", 0) == 0 ? value("--heat") : nullptr) {
            o.heat = text;
        } else if (const char* path =
                       (arg.rfind("--output", 0) == 0 ? value("--output") : value("-o"))) {
            o.output = path;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(err, "kanaexport: unknown or incomplete option '%s'\n%s", argv[i], USAGE);
            return 1;
        } else if (o.layout.empty()) {
            o.layout = arg;
        } else {
            std::fprintf(err, "kanaexport: more than one layout file given ('%s')\n", argv[i]);
            return 1;
        }
    }
    if (o.layout.empty()) {
        std::fprintf(err, "kanaexport: no layout file given\n%s", USAGE);
        return 1;
    }
    // Checks run in this order, so --install-mozc with --compare gets the picture message below
    // only when no format or -o conflicts first.
    if (o.installMozc && ((o.formatGiven && o.format != Format::Mozc) || !o.output.empty())) {
        std::fputs("kanaexport: --install-mozc writes the Mozc table only; drop --format/-o\n",
                   err);
        return 1;
    }
    if ((!o.compare.empty() || !o.heat.empty()) &&
        (o.installMozc || (o.format != Format::Svg && o.format != Format::Png))) {
        std::fputs("kanaexport: --compare and --heat draw pictures; give --format svg or png\n",
                   err);
        return 1;
    }
    if (!o.compare.empty() && !o.heat.empty()) {
        std::fputs("kanaexport: give --compare or --heat, not both\n", err);
        return 1;
    }
    // A PNG is written through a path, so it cannot go to standard output.
    if (o.format == Format::Png && o.output.empty()) {
        std::fputs("kanaexport: --format png needs -o FILE\n", err);
        return 1;
    }
    // -1 tells RunKanaexport to go on.
    return -1;
}

}  // namespace

int RunKanaexport(int argc, char** argv, std::FILE* out, std::FILE* err, PngWriter png) {
    Options o;
    // Any nonnegative code from ParseOptions ends the run at once: 0 after --help, 1 after an
    // error.
    if (const int code = ParseOptions(argc, argv, o, out, err); code >= 0) return code;
    // Checked before the layout is read, so a build without a PNG writer fails without touching
    // any file.
    if (o.format == Format::Png && png == nullptr) {
        std::fputs("kanaexport: this build has no PNG output (built without Qt)\n", err);
        return 1;
    }

    const TLayoutRead read = ReadLayout(o.layout, TLayoutPolicy::Keys);
    if (!read.Good()) {
        // Each read error is printed as "PATH: " followed by the reader's problem text.
        std::fprintf(err, "kanaexport: %s: ", o.layout.c_str());
        TerminalPrint(err, (read.problem + "\n").c_str());
        return 1;
    }
    // A reference into read, which lives until RunKanaexport returns.
    const Gene& gene = read.gene;

    // The install writes nothing to out; every message goes to err.
    if (o.installMozc) {
        // An unset HOME and an empty HOME are refused alike.
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            std::fputs("kanaexport: HOME is not set; cannot find Mozc's settings\n", err);
            return 1;
        }
        // Exceptions from InstallMozcTable are not caught here.
        const MozcInstall done = InstallMozcTable(home, MozcTable(gene));
        std::fprintf(err, "kanaexport: installed the romaji table of %s into %s\n",
                     o.layout.c_str(), done.configPath.c_str());
        if (!done.backupPath.empty())
            std::fprintf(err, "kanaexport: the old settings are saved as %s\n",
                         done.backupPath.c_str());
        std::fputs(
            "kanaexport: restart the Mozc server for the table to take effect (end the "
            "mozc_server process; it starts again with the next key)\n",
            err);
        return 0;
    }

    // Stays empty for the Mozc and Anthy formats.
    str picture;
    if (o.format == Format::Svg || o.format == Format::Png) {
        if (!o.compare.empty()) {
            // The compared layout is read with the same policy, and its errors name its own path.
            const TLayoutRead other = ReadLayout(o.compare, TLayoutPolicy::Keys);
            if (!other.Good()) {
                std::fprintf(err, "kanaexport: %s: ", o.compare.c_str());
                TerminalPrint(err, (other.problem + "\n").c_str());
                return 1;
            }
            // The first layout named is A, as in Evolay --rank --compare A B.
            picture = CompareSvg(other.gene, FileNameOf(o.compare), gene, FileNameOf(o.layout));
        } else if (!o.heat.empty()) {
            std::string text;
            std::string why;
            // ReadReportText fills either text or why.
            if (!ReadReportText(o.heat, text, why)) {
                std::fprintf(err, "kanaexport: %s: %s\n", o.heat.c_str(), why.c_str());
                return 1;
            }
            // Only the strokes are wanted; an empty table prices nothing.
            const TFitFigures f = TextFigures(gene, CKeyStringTable(), text, FileNameOf(o.heat));
            picture = HeatSvg(gene, f.keyStrokes, FileNameOf(o.heat));
        } else {
            picture = LayoutSvg(gene);
        }
    }
    // PNG output skips WriteFileAtomic; per PngWriter's contract, a failure is thrown rather than
    // returned.
    if (o.format == Format::Png) {
        png(picture, o.output);
        return 0;
    }
    str text;
    // Png has already returned, so the default branch only serves Svg.
    switch (o.format) {
        case Format::Mozc:
            text = MozcTable(gene);
            break;
        case Format::Anthy:
            // The style is named after the file name alone, for example "kanaexport bare.txt".
            text = AnthyStyle(gene, "kanaexport " + FileNameOf(o.layout));
            break;
        default:
            text = picture;
            break;
    }
    if (o.output.empty()) {
        // A short write or a failed flush both count as failure.
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            std::fputs("kanaexport: cannot write to standard output\n", err);
            return 1;
        }
    } else {
        // -o output is written atomically.
        WriteFileAtomic(o.output, text);
    }
    return 0;
}
