#include "layout/run_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "corelib/tostr.h"
#include "sub/sub.h"

namespace {

// True when line is tag (upper case) compared upper-cased. Tags are ASCII,
// so a line holding a double-byte character never matches either way.
bool IsTag(const str& line, const str& tag) {
    if (line.size() != tag.size()) return false;
    for (size_t i = 0; i < line.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != tag[i]) return false;
    return true;
}

// GetSection from the first line; true when the section opens.
bool Opens(const strs& lines, const str& name, strs& body) {
    int start = 0;
    GetSection(body, lines, name, &start);
    return start < static_cast<int>(lines.size()) && IsTag(lines[start], "<" + name + ">");
}

// A problem of a file, worded to follow its name.
TUiText Problem(const char* source, std::initializer_list<TUiText> args = {}) {
    return TUiText("TRunFile", source, args);
}

// Whether the section is whole in lines, searched from `from` on as
// GetSection does; `from` moves to its closing line when it closed. Empty
// when whole, else the problem.
TUiText CheckSection(const strs& lines, const str& name, int& from) {
    strs body;
    int start = from;
    int end = -1;
    GetSection(body, lines, name, &start, &end);
    const TUiText section = TUiText::Verbatim(name);
    if (start >= static_cast<int>(lines.size()) || !IsTag(lines[start], "<" + name + ">"))
        return Problem(WB_TRANSLATE_NOOP("TRunFile", "is incomplete: the %1 section is missing"),
                       {section});
    if (end < 0)
        return Problem(WB_TRANSLATE_NOOP("TRunFile", "is incomplete: the %1 section is cut"),
                       {section});
    from = end;
    if (body.empty())
        return Problem(WB_TRANSLATE_NOOP("TRunFile", "is incomplete: the %1 section is empty"),
                       {section});
    return TUiText();
}

// The problem of a file that holds one layout.
TUiText OneLayout() {
    return Problem(WB_TRANSLATE_NOOP("TRunFile", "holds one layout, not a whole run"));
}

bool HasKeyLine(const strs& lines) {
    for (const str& line : lines) {
        str key, value;
        if (SplitKeyValue(key, value, line) && key == "KEY") return true;
    }
    return false;
}

}  // namespace

str GeneSectionName(unsigned j) {
    // "GENE%08X" without a format call: a layout file names 256 sections,
    // and reading one looks each of them up.
    char name[] = "GENE00000000";
    for (int i = 11; i >= 4; --i, j >>= 4) name[i] = "0123456789ABCDEF"[j & 15];
    return str(name, sizeof name - 1);
}

TRunFile ReadRunLines(strs lines) {
    TRunFile r;
    // The layout is taken from the lines as read, as Import and the export
    // have always taken it; the run from the lines without comments, as
    // CMain::Load reads it.
    GetSection(r.layout, lines, "BEST");
    if (r.layout.empty()) r.layout = lines;
    StripComments(lines);
    r.lines = std::move(lines);

    if (r.lines.empty()) {
        r.kind = TRunFileKind::NotRunFile;
        r.SetProblem(Problem(WB_TRANSLATE_NOOP("TRunFile", "is empty")));
        return r;
    }

    strs main;
    r.hasMain = Opens(r.lines, "MAIN", main);
    for (const str& line : main) {
        str key, value;
        if (!SplitKeyValue(key, value, line)) continue;
        if (key == "MCOMMENT")
            r.comment = value;
        else if (key == "MSEED")
            r.seed = FromStr<uint32_t>(value);
        else if (key == "MYEAR")
            r.year = FromStr<uint32_t>(value);
        else if (key == "MSTATE")
            r.state = FromStr<uint32_t>(value);
        else if (key == "KEYTIMES")
            r.keyTimes = value;
    }

    strs best;
    const bool hasBest = Opens(r.lines, "BEST", best);
    strs firstGene;
    if (!r.hasMain && hasBest && !Opens(r.lines, GeneSectionName(0), firstGene)) {
        // A BEST section alone: the best layout copied out of a run (the
        // reference layouts are written so).
        int bestFrom = 0;
        const TUiText problem = CheckSection(r.lines, "BEST", bestFrom);
        r.kind = problem.empty() ? TRunFileKind::BareLayout : TRunFileKind::Incomplete;
        r.SetProblem(problem.empty() ? OneLayout() : problem);
        return r;
    }
    if (!r.hasMain && !hasBest) {
        if (HasKeyLine(r.lines)) {
            r.kind = TRunFileKind::BareLayout;
            r.SetProblem(OneLayout());
        } else {
            r.kind = TRunFileKind::NotRunFile;
            r.SetProblem(Problem(WB_TRANSLATE_NOOP("TRunFile", "is not a run file")));
        }
        return r;
    }

    // The sections are found as CMain::Load finds them: MAIN and BEST from
    // the first line, each gene section from the closing line of the one
    // before.
    int mainFrom = 0, bestFrom = 0, from = 0;
    TUiText problem = CheckSection(r.lines, "MAIN", mainFrom);
    if (problem.empty()) problem = CheckSection(r.lines, "BEST", bestFrom);
    for (unsigned j = 0; j < GENE_MAX && problem.empty(); ++j)
        problem = CheckSection(r.lines, GeneSectionName(j), from);
    r.kind = problem.empty() ? TRunFileKind::Run : TRunFileKind::Incomplete;
    r.SetProblem(problem);
    return r;
}

TRunFile ReadRunBytes(std::string_view bytes) { return ReadRunLines(SplitLines(bytes)); }

TRunFile ReadRunFile(const str& path) {
    strs lines;
    if (lines.load(path) != 0) {
        TRunFile r;
        if (errno == EISDIR) {
            r.kind = TRunFileKind::Folder;
            r.SetProblem(Problem(WB_TRANSLATE_NOOP("TRunFile", "is a folder")));
        } else {
            r.kind = TRunFileKind::CannotRead;
            r.SetProblem(Problem(WB_TRANSLATE_NOOP("TRunFile", "cannot be read: %1"),
                                 {TUiText::Verbatim(std::strerror(errno))}));
        }
        return r;
    }
    return ReadRunLines(std::move(lines));
}
