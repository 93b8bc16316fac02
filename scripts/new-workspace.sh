#!/usr/bin/env bash
# Makes an Evolay workspace from your own Japanese text in one command:
#
#   scripts/new-workspace.sh [--key-times FILE] [--tools DIR] TEXT... DIR
#
# Installed, the same script is the program kana-new-workspace: it then takes
# the key lists from <prefix>/share/kana-workbench/demo, names the installed
# documents and finds the programs beside itself.
#
# Each TEXT may be UTF-8, EUC-JP or Shift-JIS (nkf tells which). The texts are
# converted to Shift-JIS (iconv), their kanji turned into hiragana readings
# (kakasi), narrowed to half-width kana (narrowconv), counted (gramcount) and
# folded (foldfix); DIR then holds Evolay.ini with sample lines sized to the
# text, the folded frequency files, the half-width text, the key lists for
# Tapclock and tapview, and save.log when --key-times is given. The last line
# printed is the command that searches there.
#
# File names are only ever passed to programs as arguments or redirections,
# never through eval or a shell string.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [ -f "$root/demo/AllKey.txt" ] && [ -f "$root/docs/evolay-ini.md" ]; then
  # In the sources: scripts/ beside demo/ and docs/, the programs in the build.
  me=scripts/new-workspace.sh
  keylists=$root/demo
  ini_doc=$root/docs/evolay-ini.md
  default_tools=$root/build/default
  default_tools_text="build/default of the sources"
  install_hint="run scripts/install-deps.sh as root"
else
  # Installed in <prefix>/bin beside the programs.
  me=$(basename "$0")
  keylists=$root/share/kana-workbench/demo
  ini_doc=$root/share/doc/kana-workbench/evolay-ini.md
  default_tools=$here
  default_tools_text=$here
  install_hint="install it as root: apt-get install nkf kakasi libc-bin"
fi

usage() {
  cat <<EOF
Usage: $me [--key-times FILE] [--tools DIR] TEXT... DIR

Makes the Evolay workspace DIR (a new or empty folder) from Japanese text:
  TEXT...           text files in UTF-8, EUC-JP or Shift-JIS (detected with
                    nkf); converted to Shift-JIS, kanji turned into readings
                    with kakasi, narrowed to half-width kana with narrowconv,
                    counted with gramcount and folded with foldfix
  --key-times FILE  your measured key times (save.log of Tapclock), copied to
                    DIR/save.log; without it DIR/KEY-TIMES.txt says how to
                    measure them (Evolay searches on the key-time model's
                    prior until you do)
  --tools DIR       where the programs are: a build folder or a folder
                    holding them (default: $default_tools_text);
                    otherwise they are looked up in PATH

DIR gets Evolay.ini (sample lines sized to the text; every key is explained
in $ini_doc), freq01_dk.txt, freq02_foldfix.txt,
freq03_fxrk.txt .. freq06_fxrk.txt, text-hw.txt (the half-width kana text,
for Evolay's Import) and the key lists AllKey.txt, AllL.txt, AllR.txt,
AllHomeL.txt and AllHomeR.txt. Needs nkf, iconv and kakasi ($install_hint).
Exit code 0; 1 for a bad command line, a text in another encoding, a text
without kana, or a tool that fails.
EOF
}

die() {
  echo "$me: $*" >&2
  exit 1
}

key_times=
tools=
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --key-times) [ $# -ge 2 ] || die "--key-times needs a file"; key_times=$2; shift 2 ;;
    --key-times=*) key_times=${1#--key-times=}; shift ;;
    --tools) [ $# -ge 2 ] || die "--tools needs a folder"; tools=$2; shift 2 ;;
    --tools=*) tools=${1#--tools=}; shift ;;
    --) shift; args+=("$@"); break ;;
    -?*) die "unknown option $1 (see --help)" ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ ${#args[@]} -lt 2 ]; then
  usage >&2
  exit 1
fi
dir=${args[-1]}
texts=("${args[@]:0:${#args[@]}-1}")

# The programs: in a build folder (<tools>/<name>/<name>), in a plain folder,
# or in PATH.
[ -n "$tools" ] || tools=$default_tools
find_tool() {
  local name=$1 sub=$2
  if [ -f "$tools/$sub/$name" ] && [ -x "$tools/$sub/$name" ]; then
    printf '%s\n' "$tools/$sub/$name"
  elif [ -f "$tools/$name" ] && [ -x "$tools/$name" ]; then
    printf '%s\n' "$tools/$name"
  elif command -v "$name" >/dev/null; then
    command -v "$name"
  else
    die "$name not found in $tools or PATH; build it first (cmake --build --preset default) or give --tools"
  fi
}
narrowconv=$(find_tool narrowconv narrowconv)
gramcount=$(find_tool gramcount gramcount)
foldfix=$(find_tool foldfix foldfix)
evolay=$(find_tool Evolay evolay/window)
for cmd in nkf iconv kakasi; do
  command -v "$cmd" >/dev/null || die "$cmd is missing; $install_hint"
done

for t in "${texts[@]}"; do
  [ -f "$t" ] && [ -r "$t" ] || die "cannot read the text $t"
done
if [ -n "$key_times" ]; then
  [ -f "$key_times" ] && [ -r "$key_times" ] || die "cannot read the key-time file $key_times"
  # A line "<key><key> <count> <total ms>" with samples, as Evolay reads it.
  LC_ALL=C awk '/^..[ \t]+[0-9]+[ \t]+[0-9]+/ { split(substr($0, 3), f, /[ \t]+/); if (f[2] + 0 > 0) found = 1 }
                END { exit !found }' "$key_times" ||
    die "the key-time file $key_times holds no measured pair (lines \"<key><key> <count> <total ms>\")"
fi
if [ -e "$dir" ]; then
  [ -d "$dir" ] || die "$dir exists and is not a folder"
  [ -z "$(ls -A -- "$dir")" ] || die "$dir is not empty; give a new or empty folder"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. Every text to Shift-JIS, after its encoding.
: > "$work/text-sjis.txt"
for t in "${texts[@]}"; do
  guess=$(nkf --guess < "$t")
  case $guess in
    UTF-8*) from=UTF-8 ;;
    EUC-JP*) from=EUC-JP ;;
    Shift_JIS*|CP932*|Windows-31J*) from=CP932 ;;
    ASCII*) from=CP932 ;;  # no kana; the check below says so when no text has any
    *) die "$t is ${guess% (*}, not Japanese text in UTF-8, EUC-JP or Shift-JIS" ;;
  esac
  echo "reading $t (${guess% (*})"
  # -c drops the few characters Shift-JIS (CP932) cannot hold.
  iconv -c -f "$from" -t CP932 < "$t" >> "$work/text-sjis.txt" ||
    die "$t could not be read as $from"
  printf '\r\n' >> "$work/text-sjis.txt"
done

# 2. Kanji to hiragana readings, then half-width kana.
echo "turning kanji into readings (kakasi)"
kakasi -isjis -osjis -JH < "$work/text-sjis.txt" > "$work/text-kana.txt"
echo "narrowing to half-width kana (narrowconv)"
"$narrowconv" "$work/text-kana.txt" "$work/text-hw.txt"
[ -s "$work/text-hw.txt" ] || die "the texts hold no kana; nothing to count"

# 3. Counts and folding, in the work folder.
echo "counting n-grams (gramcount) and folding them (foldfix)"
(cd "$work" && "$gramcount" text-hw.txt && "$foldfix")

# 4. The workspace.
mkdir -p -- "$dir"
samples=(freq01_dk.txt freq02_foldfix.txt freq03_fxrk.txt freq04_fxrk.txt freq05_fxrk.txt
         freq06_fxrk.txt)
for f in "${samples[@]}" text-hw.txt; do
  cp -- "$work/$f" "$dir/$f"
done
for f in AllKey.txt AllL.txt AllR.txt AllHomeL.txt AllHomeR.txt; do
  cp -- "$keylists/$f" "$dir/$f"
done
{
  echo "; Workspace made by $me from: ${texts[*]}"
  echo "; Every key is explained in $ini_doc"
  echo "[Evolay]"
  echo "; the key-time file (Tapclock writes save.log)"
  echo "Tapclock=save.log"
  echo "; price with the key-time model: pairs nobody measured are estimated from"
  echo "; those measured, so a search needs no full drill (remove to price with the"
  echo "; measured times alone)"
  echo "PairEstimate=model"
  echo "; a run ends when its best layout is this many generations old"
  echo "StopYear=200"
  echo "; file, most lines used, weight: every entry of each folded file"
  i=0
  for f in "${samples[@]}"; do
    n=$(wc -l < "$work/$f")
    [ "$n" -gt 0 ] || n=1
    printf 'sample%02d=%s %d 1\n' "$i" "$f" "$n"
    i=$((i + 1))
  done
  echo "; wanted share of the strokes per finger (relative numbers, scaled to 1024)"
  echo "; L/R hand, 1 index, 2 middle, 3 ring, 4 little"
  echo "fingerL1=18"
  echo "fingerR1=18"
  echo "fingerL2=16"
  echo "fingerR2=16"
  echo "fingerL3=11"
  echo "fingerR3=11"
  echo "fingerL4=5"
  echo "fingerR4=5"
  echo "; an overloaded little finger counts four times"
  echo "finger4Penalty=4"
  echo "; penalty = raw time x sum of squared share misses / 100000"
  echo "fingerPenaltyExponent=2"
  echo "fingerPenaltyDenominator=100000"
} | sed 's/$/\r/' > "$dir/Evolay.ini"

# A program is named as the user types it: by its name when that is the one on
# the PATH, else by its path.
as_typed() {
  if [ "$(command -v "$(basename "$1")" 2>/dev/null)" = "$1" ]; then
    basename "$1"
  else
    printf '%s\n' "$1"
  fi
}
tapclock=$tools/tapclock/window/Tapclock
[ -x "$tapclock" ] || tapclock=$tools/Tapclock
[ -x "$tapclock" ] || tapclock=Tapclock
tapclock=$(as_typed "$tapclock")
keymodel=$tools/keymodel/cli/keymodel
[ -x "$keymodel" ] || keymodel=$tools/keymodel
[ -x "$keymodel" ] || keymodel=keymodel
keymodel=$(as_typed "$keymodel")
evolay=$(as_typed "$evolay")
if [ -n "$key_times" ]; then
  cp -- "$key_times" "$dir/save.log"
  echo "key times: $key_times copied to save.log"
else
  sed 's/$/\r/' > "$dir/KEY-TIMES.txt" <<EOF
No key times yet. Evolay prices every layout with your own key-pair times.
Until you measure some, it searches on the key-time model's prior (a typist
in general, PairEstimate=model in Evolay.ini) and says how little it knows.

1. Drill with Tapclock in this folder (it reads AllKey.txt and Evolay.ini here):
     cd $(printf '%q' "$dir") && $(printf '%q' "$tapclock")
   Space starts a drill; type the pair shown three times. Ctrl+S (or AutoSave)
   writes save.log. Tapclock drills the pairs that decide most about your
   layout first: first every key and every kind of pair, then the pairs on
   which the best candidate layouts differ. Its status line says how well
   the best layout's score is known (+-%), and says so plainly once more
   drilling would no longer change the layout. A quarter of an hour of
   drilling already narrows it; a full pass over the 1,089 pairs (one to two
   hours) is not needed. In this folder, $(printf '%q' "$keymodel") next 25
   prints the next 25 drills of the same plan.
2. Search again with the command printed below; Evolay prices with what you
   measured and estimates the rest.
3. Or copy a save.log you measured before into this folder. Join the files of
   two measuring sessions with: tapjoin --sum first.log second.log save.log
EOF
  echo
  tr -d '\r' < "$dir/KEY-TIMES.txt"
fi

lines=$(wc -l < "$work/text-hw.txt")
echo
echo "workspace $dir: $lines lines of half-width kana, $(wc -l < "$work/freq02_foldfix.txt") kana pairs"
echo "search there with:"
printf 'cd %q && %q --batch --seed 1 --generations 50 --save run.vy1\n' "$dir" "$evolay"
