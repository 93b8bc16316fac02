/*
 * Finds the running program through the /proc/self/exe link and takes its folder and name from
 * that path. It then picks where the program may write: its own folder when that is writable and
 * not named bin, otherwise a per-user state folder under XDG_STATE_HOME or HOME/.local/state,
 * created when missing. The For variants take the folder and name as arguments, so the choice can
 * run without the real program path. The remaining functions tell users where documents and the
 * workspace builder are, depending on whether the program sits in a bin folder.
 */
#include "corelib/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "corelib/strutil.h"

namespace {

// Creates each prefix that ends before a '/', then the whole path, so parents exist before
// children: for "/a/b" it tries "/a", then "/a/b". Starting at 1 means the bare root "/" is never
// attempted. A component that already exists is accepted, and the final stat rejects a path whose
// last component exists but is not a folder.
bool MakeFolders(const str& path) {
    if (path.empty()) return false;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            str part = path.substr(0, i);
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

str StateFolderFor(const str& programName) {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    str base;
    // Only an absolute XDG_STATE_HOME is used; a relative or empty one falls back to HOME, and
    // without a HOME the result is empty.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return str();
        base = str(home) + "/.local/state";
    }
    str folder = base + "/" + programName;
    // The folder is returned only when it exists as a folder after MakeFolders; the empty string
    // is how callers learn it could not be made.
    return MakeFolders(folder) ? folder : str();
}

}  // namespace

str ProgramPath() {
    char buf[PATH_MAX];
    // readlink adds no NUL, so the returned byte count n sizes the string; a failure (-1) or an
    // empty link gives the empty path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return str();
    return str(buf, static_cast<std::size_t>(n));
}

str ProgramFolder() {
    str path = ProgramPath();
    // "/usr/bin/tool" gives "/usr/bin", a program directly under the root gives "/", and an empty
    // or slash-free path gives ".".
    std::size_t slash = path.rfind('/');
    if (slash == str::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

str ProgramName() {
    // When the file name comes back empty, "program" is used, so the state folder still gets a
    // named last component.
    const str name = FileNameOf(ProgramPath());
    return name.empty() ? str("program") : name;
}

str StateFolder() { return StateFolderFor(ProgramName()); }

str WritableFolderFor(const str& programFolder, const str& programName) {
    // An installed program (in some prefix's bin folder) never writes beside
    // itself, even when the folder is writable, as /usr/bin is for root.
    if (FileNameOf(programFolder) != "bin" && access(programFolder.c_str(), W_OK | X_OK) == 0)
        return programFolder;
    return StateFolderFor(programName);
}

str WritableFolder() { return WritableFolderFor(ProgramFolder(), ProgramName()); }

str WorkingFolderNote(const str& programName) {
    char buf[PATH_MAX];
    const char* folder = getcwd(buf, sizeof buf) ? buf : "?";
    return "working folder: " + str(folder) + " (to work in another folder, start " + programName +
           " there: cd FOLDER && " + programName + ")";
}

namespace {

bool IsBinFolder(const str& folder) {
    // Matches the root "/bin" or any folder whose last four bytes are "/bin"; a bare "bin" without
    // a slash does not match here.
    return folder == "/bin" || (folder.size() > 4 && folder.substr(folder.size() - 4) == "/bin");
}

}  // namespace

str WorkbenchDocumentFor(const str& programFolder, const str& name) {
    if (!IsBinFolder(programFolder)) return "docs/" + name + " in the workbench's sources";
    // Drops the trailing "/bin", so "/usr/bin" gives the prefix "/usr" and "/bin" gives the empty
    // prefix, which puts the document under "/share/doc".
    const str prefix = programFolder.substr(0, programFolder.size() - 4);
    return prefix + "/share/doc/kana-workbench/" + name;
}

str WorkbenchDocument(const str& name) { return WorkbenchDocumentFor(ProgramFolder(), name); }

str WorkspaceBuilderCommand() {
    return IsBinFolder(ProgramFolder()) ? str("kana-new-workspace")
                                        : str("scripts/new-workspace.sh");
}
