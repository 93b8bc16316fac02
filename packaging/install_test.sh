#!/usr/bin/env bash
# What a user gets from `cmake --install`: installs the build into a scratch
# prefix and checks, from there,
# - every program given runs from <prefix>/bin with --help (exit 0, its name in
#   the text) in an empty folder, which it leaves empty, and has its manual page;
# - the desktop entries pass desktop-file-validate, start a program of the
#   prefix and have their icon; the metainfo passes appstreamcli validate and
#   names only desktop entries that were installed;
# - the demo workspace, README, layouts and documents and the bash completions
#   are in place, and the completions complete Evolay's, kanaexport's and keymodel's options;
# - Evolay --help and the installed workspace builder name the installed
#   documents, and the builder makes a workspace with the programs of the
#   prefix in which the command it prints searches.
# Skipped (exit 77) when the validators are missing.
#
#   bash install_test.sh BUILD-FOLDER PROGRAM...
set -uo pipefail
build=$1
shift
programs=("$@")

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The programs, started by name from the prefix, not from the build.
mkdir -p "$scratch/home"
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || { fail "$p is not in $prefix/bin"; continue; }
  run=$scratch/run-$p
  mkdir "$run"
  code=0
  out=$(cd "$run" && env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch/home" \
        QT_QPA_PLATFORM=offscreen timeout 10 "$p" --help 2>&1 </dev/null) || code=$?
  [ "$code" = 0 ] || fail "$p --help exits with $code: $out"
  grep -q -- "$p" <<<"$out" || fail "$p --help does not name the program: $out"
  [ -z "$(ls -A "$run")" ] || fail "$p --help wrote into its working folder: $(ls -A "$run")"
  page=$prefix/share/man/man1/$p.1.gz
  if [ -f "$page" ]; then
    gzip -dc "$page" | grep -q "^\.TH \"$p\" \"1\"" || fail "$page is not the page of $p"
  else
    fail "no manual page $page"
  fi
done

# The Evolay page covers the batch mode and what it works with.
if [ -f "$prefix/share/man/man1/Evolay.1.gz" ]; then
  text=$(MANWIDTH=100 man -l "$prefix/share/man/man1/Evolay.1.gz" 2>/dev/null)
  for term in --batch --runs --rank 'snapshot folder' Evolay.ini; do
    grep -q -- "$term" <<<"$text" || fail "man Evolay does not mention $term"
  done
fi

# Desktop entries: valid, each starting a program of the prefix with its icon.
entries=("$prefix"/share/applications/*.desktop)
[ -e "${entries[0]}" ] || fail "no desktop entries installed"
for entry in "${entries[@]}"; do
  [ -e "$entry" ] || continue
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
  [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -x "$prefix/bin/$exec_name" ] || fail "$entry starts \"$exec_name\", which is not installed"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no icon $icon.svg"
done

# The metainfo: valid, and it names the installed desktop entries.
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [ -e "${metainfo[0]}" ]; then
  out=$(appstreamcli validate --no-net "${metainfo[0]}" 2>&1) || fail "appstreamcli validate: $out"
  for id in $(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}"); do
    [ -f "$prefix/share/applications/$id" ] || fail "the metainfo names $id, which is not installed"
  done
else
  fail "no metainfo installed"
fi

for f in share/kana-workbench/demo/Evolay.ini share/kana-workbench/demo/save.log \
         share/doc/kana-workbench/README.md share/doc/kana-workbench/evolay-ini.md \
         share/doc/kana-workbench/kanaexport/README.md \
         share/kana-workbench/layouts/gojuon.vy1 share/kana-workbench/layouts/jis-kana.vy1; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

# The paths the installed programs name are those of the installation.
doc=$prefix/share/doc/kana-workbench/evolay-ini.md
installed_env=(env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch/home" LANG=C.UTF-8)
evolay_help=$("${installed_env[@]}" "$prefix/bin/Evolay" --help 2>&1)
grep -qF -- "$doc" <<<"$evolay_help" || fail "Evolay --help does not name $doc"
grep -qF -- "kana-new-workspace --help" <<<"$evolay_help" ||
  fail "Evolay --help does not name the installed workspace builder"
grep -q "in the workbench's sources\|scripts/" <<<"$evolay_help" &&
  fail "Evolay --help names the sources: $(grep "sources\|scripts/" <<<"$evolay_help")"

# The workspace builder as installed: a workspace from a small UTF-8 text with the programs of
# the prefix, as the README says, and a short search there with the command it prints.
builder=$prefix/bin/kana-new-workspace
if [ ! -x "$builder" ]; then
  fail "kana-new-workspace is not installed"
elif ! command -v nkf >/dev/null || ! command -v kakasi >/dev/null; then
  echo "note: nkf or kakasi is missing, the workspace builder was not run"
else
  builder_help=$("${installed_env[@]}" "$builder" --help 2>&1)
  grep -qF -- "$doc" <<<"$builder_help" || fail "kana-new-workspace --help does not name $doc"
  grep -qF -- "default: $prefix/bin" <<<"$builder_help" ||
    fail "kana-new-workspace --help does not look for the programs in $prefix/bin"
  work=$scratch/builder
  mkdir -p "$work"
  printf 'かなのはいれつをさがす。\nにほんごのぶんしょうをうつ。\nカタカナもひらがなもある。\n' >"$work/text.txt"
  out=$(cd "$work" && "${installed_env[@]}" kana-new-workspace \
          --key-times "$prefix/share/kana-workbench/demo/save.log" text.txt ws 2>&1) ||
    fail "kana-new-workspace: $out"
  [ -f "$work/ws/AllKey.txt" ] || fail "the workspace has no AllKey.txt"
  grep -qF -- "$doc" "$work/ws/Evolay.ini" || fail "the workspace's Evolay.ini does not name $doc"
  search=$(tail -n 1 <<<"$out")
  [ "$search" = "cd ws && Evolay --batch --seed 1 --generations 50 --save run.vy1" ] ||
    fail "kana-new-workspace ends with \"$search\", not the installed Evolay's command"
  out=$(cd "$work/ws" && "${installed_env[@]}" Evolay --batch --seed 1 --generations 0 2>&1) ||
    fail "Evolay in the built workspace: $out"
fi

# Bash completion, as an interactive shell runs it.
completions=/usr/share/bash-completion/bash_completion
dir=$prefix/share/bash-completion/completions
for name in Evolay kanaexport kana-new-workspace keymodel; do
  [ -f "$dir/$name" ] || fail "no bash completion for $name"
done
# expect_completion WANT WORD...: the candidates for the last WORD of the line.
expect_completion() {
  local want=$1
  shift
  local got
  got=$(bash -c '
    source "$1" >/dev/null 2>&1
    source "$2/$3"
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    "_$1"
    printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' bash "$completions" "$dir" "$@" 2>&1)
  [ "$got" = "$want" ] || fail "completing \"$*\": got \"$got\", want \"$want\""
}
if [ -f "$completions" ]; then
  expect_completion "--batch" Evolay --ba
  expect_completion "--snapshot-dir" Evolay --batch --sn
  expect_completion "--rank" Evolay --ra
  expect_completion "--generations" Evolay --batch --seed 3 --ge
  expect_completion "" Evolay --batch --seed ""
  expect_completion "anthy mozc png svg" kanaexport --format ""
  expect_completion "--format" kanaexport --fo
  expect_completion "fill" keymodel fi
  expect_completion "-o" keymodel fill save.log -
  expect_completion "--every-line --seed" keymodel next 25 -
else
  echo "note: bash-completion is missing, the completions were not tried"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "install test passed: ${#programs[@]} programs in $prefix"
