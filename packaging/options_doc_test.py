#!/usr/bin/env python3
"""Each program's manual page and bash completion name the options its --help names.

Usage: options_doc_test.py SOURCE-DIR NAME=PROGRAM...

The options of a program are those of its --help: the words starting with '-' in its usage
lines (the first line and the indented ones after it) and those that begin a line of its option table. The synopsis
of man/<name>.1.scd must name every one of them. A program with a completion in
packaging/completion/<name> must be offered every one of them (after the options that select a
mode, as a user would type them: `Evolay --rank --<TAB>`), and nothing that --help does not name.
"""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def help_options(program):
    text = subprocess.run([program, "--help"], capture_output=True, text=True,
                          errors="replace", check=True).stdout
    lines = text.splitlines()
    found = set()
    # The usage lines: the first line and the indented lines right after it.
    for i, line in enumerate(lines):
        if i > 0 and not re.match(r"\s+\S", line):
            break
        found.update(OPTION.findall(line))
    # The option table: lines that start with blanks and an option ("  --json, --tsv  ...").
    for line in lines:
        m = re.match(r"\s+((?:--?[A-Za-z][\w-]*(?:, )?)+)", line)
        if m:
            found.update(OPTION.findall(m.group(1)))
    return found


def synopsis_options(scd):
    text = open(scd, encoding="utf-8").read()
    m = re.search(r"^# SYNOPSIS\n(.*?)^# ", text, re.S | re.M)
    if not m:
        raise SystemExit(f"{scd}: no SYNOPSIS section")
    return set(OPTION.findall(m.group(1).replace("*", " ").replace("_", " ")))


def completions(script, name, words, options_only=True):
    """What the completion offers for the command line `name words... <cursor>`."""
    line = " ".join([name] + words)
    cword = len(words)
    quoted = " ".join("'" + w + "'" for w in [name] + words)
    shell = f"""
source {BASH_COMPLETION}
source '{script}'
COMP_WORDS=({quoted}); COMP_CWORD={cword}; COMP_LINE='{line}'; COMP_POINT={len(line)}
registered=$(complete -p {name}); fn=${{registered#*-F }}; fn=${{fn%% *}}
"$fn" {name} '{words[-1]}' '{words[-2] if len(words) > 1 else name}'
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    out = subprocess.run(["bash", "--norc", "-c", shell], capture_output=True, text=True,
                         check=True).stdout
    return {w for w in out.split() if w.startswith("-") or not options_only}


def main():
    source = sys.argv[1]
    failures = []
    for pair in sys.argv[2:]:
        name, program = pair.split("=", 1)
        wanted = help_options(program)
        if not wanted:
            print(f"{name}: --help names no option")
        scd = os.path.join(source, "man", name + ".1.scd")
        missing = sorted(wanted - synopsis_options(scd))
        if missing:
            failures.append(f"man/{name}.1.scd: the synopsis lacks {' '.join(missing)}")
        script = os.path.join(source, "packaging", "completion", name)
        if not os.path.exists(script):
            continue
        if not os.path.exists(BASH_COMPLETION):
            print(f"skipping the completion of {name}: {BASH_COMPLETION} is missing")
            continue
        first = completions(script, name, ["-"])
        offered = set(first)
        # After each option or command word that the first word may be, the options of
        # that mode (file names the completion offers are no modes).
        commands = {w for w in completions(script, name, [""], options_only=False)
                    if not w.startswith("-") and not os.path.exists(w)}
        for option in sorted(first | commands):
            offered |= completions(script, name, [option, "-"])
        missing = sorted(wanted - offered)
        if missing:
            failures.append(f"packaging/completion/{name}: never offers {' '.join(missing)}")
        extra = sorted(offered - wanted - {"--help", "-h"})
        if extra:
            failures.append(f"packaging/completion/{name}: offers {' '.join(extra)}, "
                            "which --help does not name")
        print(f"{name}: {len(wanted)} options in --help, man synopsis and completion checked")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
