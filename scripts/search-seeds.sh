#!/usr/bin/env bash
# Runs the layout search with K seeds at once with GNU parallel, on this
# machine's cores or on several machines, then ranks the results.
#
#   bash scripts/search-seeds.sh [options] WORKSPACE [-- EVOLAY-ARGUMENTS...]
#
#   -k K                 number of seeds (default 2): FIRST .. FIRST+K-1
#   --first-seed FIRST   the first seed (default 1)
#   -j N                 runs at once per machine (default: one per core)
#   --sshloginfile FILE  run on the machines listed in FILE (GNU parallel's
#                        format, for example "4/user@host" per line); each
#                        needs Evolay at the path given with --evolay. The
#                        workspace goes out with each job and the run's folder
#                        comes back, by parallel's own transfer (rsync).
#   --out DIR            folder for the runs (default: seeds-<date>-<time>);
#                        must not be inside WORKSPACE
#   --evolay PATH        the program (default: build/default/evolay/window/Evolay)
#   --no-solo            skip the run of the first seed alone that measures
#                        one run's speed (then the mean speed of the K runs
#                        stands for it)
#
# EVOLAY-ARGUMENTS go to every `Evolay --batch` and must make it stop, for
# example `--runs 1` (the default: one whole run per seed) or
# `--generations 50`. Each seed runs in DIR/seed-S, a copy of the workspace
# with its own snapshot folder, log (Evolay.log), end files (zEnd*.vy1), final
# save (last.vy1) and report (report.txt). Printed at the end: the generations
# per hour of one run and of the K runs together, their ratio, and
# `Evolay --rank` over the end files (or, when no run ended, over the saves),
# scored under the workspace's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

die() {
  echo "search-seeds.sh: $*" >&2
  exit 1
}

k=2
first=1
jobs=""
sshloginfile=""
out=""
evolay="$root/build/default/evolay/window/Evolay"
solo=1
workspace=""
while [ $# -gt 0 ]; do
  case $1 in
    -k) k=${2:?-k needs a number}; shift 2 ;;
    --first-seed) first=${2:?--first-seed needs a number}; shift 2 ;;
    -j) jobs=${2:?-j needs a number}; shift 2 ;;
    --sshloginfile) sshloginfile=${2:?--sshloginfile needs a file}; shift 2 ;;
    --out) out=${2:?--out needs a folder}; shift 2 ;;
    --evolay) evolay=${2:?--evolay needs a path}; shift 2 ;;
    --no-solo) solo=0; shift ;;
    --) shift; break ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) die "unknown option $1 (see --help)" ;;
    *) [ -z "$workspace" ] || die "one workspace only, not also $1"; workspace=$1; shift ;;
  esac
done
evolay_args=("$@")
[ ${#evolay_args[@]} -gt 0 ] || evolay_args=(--runs 1)

[[ $k =~ ^[1-9][0-9]*$ ]] || die "-k needs a whole number of 1 or more, not \"$k\""
[[ $first =~ ^[0-9]+$ ]] || die "--first-seed needs a whole number, not \"$first\""
[ -z "$jobs" ] || [[ $jobs =~ ^[1-9][0-9]*$ ]] || die "-j needs a whole number, not \"$jobs\""
[ -n "$workspace" ] || die "which workspace? (see --help)"
[ -f "$workspace/Evolay.ini" ] || die "no Evolay.ini in \"$workspace\""
command -v parallel >/dev/null || die "GNU parallel is missing (Debian package parallel)"
[ -z "$sshloginfile" ] || [ -f "$sshloginfile" ] || die "no ssh login file \"$sshloginfile\""
[ -n "$sshloginfile" ] || [ -x "$evolay" ] || die "no program at \"$evolay\" (build it, or give --evolay)"
evolay=$(realpath -m "$evolay")
workspace=$(realpath "$workspace")
out=$(realpath -m "${out:-seeds-$(date +%Y%m%d-%H%M%S)}")
case $out/ in "$workspace"/*) die "the output folder must not be inside the workspace" ;; esac
[ ! -e "$out" ] || [ -z "$(ls -A "$out")" ] || die "\"$out\" exists and is not empty"
mkdir -p "$out"

# The workspace as one file for the jobs: its files, without the results of
# searches run in it before.
tar -C "$workspace" --exclude=./tmp --exclude='zEnd*.vy1' --exclude=./Evolay.log \
  -cf "$out/workspace.tar" .
cp "$root/scripts/search-seed-job.sh" "$out/"
cd "$out"

if [ "$solo" = 1 ]; then
  echo "one run alone (seed $first) ..."
  bash search-seed-job.sh "solo-seed-$first" "$evolay" "$first" "${evolay_args[@]}" ||
    die "the run alone failed; see $out/solo-seed-$first/errors.txt"
fi

seeds=$(seq "$first" $((first + k - 1)))
parallel_args=(-q --joblog jobs.log)
[ -z "$jobs" ] || parallel_args+=(-j "$jobs")
if [ -n "$sshloginfile" ]; then
  parallel_args+=(--sshloginfile "$(realpath "$sshloginfile")" --workdir ...
    --transferfile workspace.tar --transferfile search-seed-job.sh
    --return 'seed-{}' --cleanup)
fi
echo "$k runs (seeds $first..$((first + k - 1))) with GNU parallel ..."
failed=0
parallel "${parallel_args[@]}" bash search-seed-job.sh 'seed-{}' "$evolay" '{}' \
  "${evolay_args[@]}" ::: $seeds || failed=$?
[ "$failed" = 0 ] || echo "search-seeds.sh: $failed of the runs failed (see jobs.log and seed-*/errors.txt)" >&2

# Speed: generations per hour of one run, of the K runs together (from the
# first run's start to the last run's end, so parallel's own start-up does not
# count), and the ratio.
awk -v k="$k" -v solo="$solo" '
  FILENAME ~ /^solo-/ { one = $3 / ($2 - $1) * 3600; next }
  {
    total += $3; each += $3 / ($2 - $1) * 3600; n++
    if (n == 1 || $1 < first) first = $1
    if (n == 1 || $2 > last) last = $2
  }
  END {
    if (!solo) one = n ? each / n : 0
    all = n ? total / (last - first) * 3600 : 0
    printf "generations per hour: one run %.1f%s, %d runs at once %.1f", one,
           solo ? "" : " (mean of the runs)", k, all
    if (one > 0) printf ", ratio %.2f", all / one
    printf "\n"
  }' $( [ "$solo" = 1 ] && echo "solo-seed-$first/timing.txt") seed-*/timing.txt

# The winner, scored under the workspace's settings.
mkdir -p rank
tar -C rank -xf workspace.tar
shopt -s nullglob
results=(seed-*/zEnd*.vy1)
[ ${#results[@]} -gt 0 ] || results=(seed-*/last.vy1)
[ ${#results[@]} -gt 0 ] || die "no run left a layout file"
(cd rank && "$evolay" --rank "${results[@]/#/../}")
rank_code=$?
[ "$failed" = 0 ] || exit 1
exit "$rank_code"
