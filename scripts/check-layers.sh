#!/usr/bin/env bash
# Fails when a source file includes a header it may not use, and prints each such include as
#   file:line: <folder> includes <header> of <folder>
# The house plan is read from the top CMakeLists.txt (a list may name another as ${NAME}):
# - WB_DIRS lists the folders from the ground up, the libraries first (WB_LIBRARY_DIRS), then the
#   programs' folders (WB_PROGRAM_DIRS), then fuzz/; a folder may include headers of its own folder
#   and of the folders listed before it (a subfolder listed there, like formlib/qt, is a folder of
#   its own).
# - WB_PROGRAM_DIRS lists the folders that build a program or hold a program's own parts. Their
#   headers are for that program only: the folders of the same program (the same first path
#   component, as tapclock and tapclock/window) may include them, and the folders of
#   WB_TEST_DIRS (tests/, fuzz/), which drive every program, may too.
# - testsupport/ is for tests only: only test files may include it, from any folder. Test files
#   are the tests (*_test.cpp), benchmarks (*_bench*.cpp, *benchmark*.cpp), the helpers only tests
#   include (named *_test*.h or *_fixture.h) and everything in the folders of WB_TEST_DIRS.
# Only quoted includes are checked; a name is looked up beside the including file first, then from
# the top folder. Usage: check-layers.sh [<source tree>] (default: this repository).
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
exec python3 - "$root" <<'EOF'
import os
import re
import sys

root = os.path.normpath(sys.argv[1])


def cmake_list(text, name, seen=()):
    """The words of set(<name> ...), with ${OTHER} replaced by the words of OTHER's list."""
    m = re.search(r"set\(\s*" + name + r"\b([^)]*)\)", text)
    if not m or name in seen:
        return None
    body = re.sub(r"#[^\n]*", "", m.group(1))
    words = []
    for word in body.split():
        ref = re.fullmatch(r"\$\{(\w+)\}", word)
        if ref:
            inner = cmake_list(text, ref.group(1), seen + (name,))
            if inner is None:
                sys.exit("check-layers.sh: " + name + " names ${" + ref.group(1) + "}, which is no list")
            words += inner
        else:
            words.append(word)
    return words


with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
    top = f.read()
dirs = cmake_list(top, "WB_DIRS")
programs = cmake_list(top, "WB_PROGRAM_DIRS")
test_dirs = cmake_list(top, "WB_TEST_DIRS") or []
if not dirs or programs is None:
    sys.exit("check-layers.sh: no WB_DIRS or WB_PROGRAM_DIRS in " + os.path.join(root, "CMakeLists.txt"))
rank = {d: i for i, d in enumerate(dirs)}
unknown = [p for p in programs if p not in rank]
if unknown:
    sys.exit("check-layers.sh: WB_PROGRAM_DIRS names folders not in WB_DIRS: " + " ".join(unknown))


def folder_of(path):
    """The longest folder of WB_DIRS that holds path (relative to root), or None."""
    best = None
    for d in dirs:
        if path.startswith(d + "/") and (best is None or len(d) > len(best)):
            best = d
    return best


def is_test(path):
    name = os.path.basename(path)
    return (any(path.startswith(d + "/") for d in test_dirs) or "_test" in name
            or name.endswith("_fixture.h") or "_bench" in name or "benchmark" in name)


include_re = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
violations = 0
sources = []
for d in dirs:
    for here, subdirs, files in os.walk(os.path.join(root, d)):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".inc")):
                sources.append(os.path.relpath(os.path.join(here, name), root))
for src in sorted(set(sources)):
    folder = folder_of(src)
    if folder is None:
        continue
    with open(os.path.join(root, src), encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        m = include_re.match(line)
        if not m:
            continue
        beside = os.path.normpath(os.path.join(os.path.dirname(src), m.group(1)))
        header = beside if os.path.exists(os.path.join(root, beside)) else os.path.normpath(m.group(1))
        other = folder_of(header)
        if other is None or other == folder:
            continue
        if other == "testsupport":
            allowed = is_test(src)
        elif rank[other] > rank[folder]:
            allowed = False
        elif other in programs:
            allowed = folder in test_dirs or other.split("/")[0] == folder.split("/")[0]
        else:
            allowed = True
        if not allowed:
            print(f"{src}:{number}: {folder} includes {header} of {other}")
            violations += 1
if violations:
    print(f"check-layers.sh: {violations} include(s) against the layers (see HACKING.md)",
          file=sys.stderr)
    sys.exit(1)
EOF
