#!/usr/bin/env bash
# Runs the layout search with K seeds at once with GNU parallel, on this
# machine's cores or on several machines, then ranks the results.
#
#   bash search-seeds.sh [options] WORKSPACE [-- EVOLAY-ARGUMENTS...]
#
#   -k K                 number of seeds (default 2): FIRST .. FIRST+K-1
#   --first-seed FIRST   the first seed (default 1)
#   -j N                 runs at once per machine (default: one per core)
#   --sshloginfile FILE  run on the machines listed in FILE (GNU parallel's
#                        format, for example "4/user@host" per line); each
#                        needs ssh without a password, rsync, GNU parallel and
#                        Evolay at the path given with --evolay. The workspace
#                        goes out with each job and the run's folder comes
#                        back, by parallel's own transfer (rsync).
#   --remote-dir DIR     the folder the jobs run in on those machines (default:
#                        a fresh folder under ~/.parallel/tmp per job, removed
#                        after it)
#   --out DIR            folder for the runs (default: seeds-<date>-<time>);
#                        must not be inside WORKSPACE
#   --evolay PATH        the program (default: Evolay on the PATH, else the
#                        one of the build in build/default)
#   --no-solo            skip the run of the first seed alone that measures
#                        one run's speed (then the mean speed of the K runs
#                        stands for it)
#
# EVOLAY-ARGUMENTS go to every `Evolay --batch` and must make it stop, for
# example `--runs 1` (the default: one whole run per seed) or
# `--generations 50`. Each seed runs in DIR/seed-S, a copy of the workspace
# with its own snapshot folder, log (Evolay.log), end files (zEnd*.vy1), final
# save (last.vy1) and report (report.txt); DIR/seed-S/timing.txt marks a
# finished seed. Printed at the end: the generations per hour of one run and
# of the runs of this call together, their ratio, and `Evolay --rank` over the
# end files (or, when no run ended, over the saves), scored under the
# workspace's settings.
#
# Seeds that did not finish (a run failed, a machine dropped out) are named
# with the machine they ran on, and the exit code is 1. Run the same command
# again to finish them: with DIR holding an earlier call's runs, the finished
# seeds are kept and only the others run, on the workspace as the first call
# copied it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

die() {
  echo "search-seeds.sh: $*" >&2
  exit 1
}

k=2
first=1
jobs=""
sshloginfile=""
remote_dir=...
out=""
evolay=""
solo=1
workspace=""
while [ $# -gt 0 ]; do
  case $1 in
    -k) k=${2:?-k needs a number}; shift 2 ;;
    --first-seed) first=${2:?--first-seed needs a number}; shift 2 ;;
    -j) jobs=${2:?-j needs a number}; shift 2 ;;
    --sshloginfile) sshloginfile=${2:?--sshloginfile needs a file}; shift 2 ;;
    --remote-dir) remote_dir=${2:?--remote-dir needs a folder}; shift 2 ;;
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
if [ -z "$evolay" ]; then
  evolay=$(command -v Evolay || echo "$here/../build/default/evolay/window/Evolay")
fi

[[ $k =~ ^[1-9][0-9]*$ ]] || die "-k needs a whole number of 1 or more, not \"$k\""
[[ $first =~ ^[0-9]+$ ]] || die "--first-seed needs a whole number, not \"$first\""
[ -z "$jobs" ] || [[ $jobs =~ ^[1-9][0-9]*$ ]] || die "-j needs a whole number, not \"$jobs\""
[ -n "$workspace" ] || die "which workspace? (see --help)"
[ -f "$workspace/Evolay.ini" ] || die "no Evolay.ini in \"$workspace\""
command -v parallel >/dev/null || die "GNU parallel is missing (Debian package parallel)"
[ -z "$sshloginfile" ] || [ -f "$sshloginfile" ] || die "no ssh login file \"$sshloginfile\""
[ -n "$sshloginfile" ] || [ -x "$evolay" ] || die "no program at \"$evolay\" (install it, or give --evolay)"
[ -z "$sshloginfile" ] || [[ $evolay == /* ]] || die "--evolay needs a full path with --sshloginfile"
[ -n "$sshloginfile" ] || evolay=$(realpath -m "$evolay")
# The program for this machine's runs (the run alone, the ranking): with
# machines of their own, the --evolay path if it is here too, else the PATH's.
local_evolay=$evolay
[ -x "$local_evolay" ] || local_evolay=$(command -v Evolay || true)
workspace=$(realpath "$workspace")
out=$(realpath -m "${out:-seeds-$(date +%Y%m%d-%H%M%S)}")
case $out/ in "$workspace"/*) die "the output folder must not be inside the workspace" ;; esac

# call.txt holds the EVOLAY-ARGUMENTS of the first call, one a line; a later
# call on the same folder must give the same ones.
call=$(printf '%s\n' "${evolay_args[@]}")
if [ -f "$out/call.txt" ] && [ -f "$out/workspace.tar" ]; then
  [ "$(cat "$out/call.txt")" = "$call" ] ||
    die "\"$out\" holds runs made with the Evolay arguments $(tr '\n' ' ' <"$out/call.txt")- give the same ones to go on there"
  resumed=1
else
  [ ! -e "$out" ] || [ -z "$(ls -A "$out")" ] || die "\"$out\" exists and is not empty"
  mkdir -p "$out"
  # The workspace as one file for the jobs: its files, without the results of
  # searches run in it before.
  tar -C "$workspace" --exclude=./tmp --exclude='zEnd*.vy1' --exclude=./Evolay.log \
    -cf "$out/workspace.tar" .
  printf '%s\n' "$call" >"$out/call.txt"
  resumed=0
fi
cp "$here/search-seed-job.sh" "$out/"
cd "$out"

# A seed is finished when its folder holds timing.txt with Evolay's exit code
# 0. The job writes timing.txt last, and a returned folder is put in place
# only once it has come back whole (rsync --delay-updates).
finished() {
  [ -f "$1/timing.txt" ] && [ "$(awk '{ print $4 }' "$1/timing.txt")" = 0 ]
}

if [ "$solo" = 1 ] && [ -z "$local_evolay" ]; then
  echo "search-seeds.sh: no Evolay on this machine, so no run alone" >&2
  solo=0
fi
if [ "$solo" = 1 ] && ! finished "solo-seed-$first"; then
  echo "one run alone (seed $first) ..."
  bash search-seed-job.sh "solo-seed-$first" "$local_evolay" "$first" "${evolay_args[@]}" ||
    die "the run alone failed; see $out/solo-seed-$first/errors.txt"
fi

all_seeds=$(seq "$first" $((first + k - 1)))
todo=()
for s in $all_seeds; do
  finished "seed-$s" || todo+=("$s")
done
if [ "$resumed" = 1 ]; then
  echo "going on in $out: $((k - ${#todo[@]})) of $k seeds finished before"
fi

failed=0
if [ ${#todo[@]} -gt 0 ]; then
  # What an unfinished seed left here (a failed run, a folder half returned) goes.
  for s in "${todo[@]}"; do rm -rf "seed-$s"; done
  parallel_args=(-q --joblog jobs.log)
  [ -z "$jobs" ] || parallel_args+=(-j "$jobs")
  if [ -n "$sshloginfile" ]; then
    parallel_args+=(--sshloginfile "$(realpath "$sshloginfile")" --workdir "$remote_dir"
      --transferfile workspace.tar --transferfile search-seed-job.sh
      --return 'seed-{}' --cleanup --rsync-opts '-rlDzR --delay-updates')
  fi
  echo "${#todo[@]} runs (seeds ${todo[*]}) with GNU parallel ..."
  parallel "${parallel_args[@]}" bash search-seed-job.sh 'seed-{}' "$evolay" '{}' \
    "${evolay_args[@]}" ::: "${todo[@]}" || failed=1
fi

# Which seeds did not finish, and where they ran (jobs.log: sequence number,
# machine, ..., exit value, signal; the sequence number counts the seeds of
# this call from 1).
unfinished=()
for s in $all_seeds; do
  finished "seed-$s" || unfinished+=("$s")
done
if [ ${#unfinished[@]} -gt 0 ]; then
  echo "search-seeds.sh: ${#unfinished[@]} of $k seeds did not finish: ${unfinished[*]}" >&2
  if [ -f jobs.log ]; then
    awk -F '\t' -v seeds="${todo[*]}" -v left=" ${unfinished[*]} " '
      BEGIN { n = split(seeds, seed, " ") }
      NR > 1 && index(left, " " seed[$1] " ") {
        host = $2 == ":" ? "this machine" : $2
        why = $8 != 0 ? "signal " $8 : "exit code " $7
        if ($7 == 255 && $2 != ":") why = why " (the machine could not be reached or dropped out)"
        printf "  seed %s on %s: %s\n", seed[$1], host, why
      }' jobs.log >&2
  fi
  echo "search-seeds.sh: run the same command again to finish them (the finished seeds are kept)" >&2
  failed=1
fi

# Speed: generations per hour of one run, of the runs of this call together
# (from the first run's start to the last run's end, so parallel's own
# start-up does not count), and the ratio.
timings=()
for s in "${todo[@]}"; do
  ! finished "seed-$s" || timings+=("seed-$s/timing.txt")
done
if [ ${#timings[@]} -gt 0 ]; then
  solo_timing=()
  [ "$solo" = 0 ] || solo_timing=("solo-seed-$first/timing.txt")
  awk -v k="${#timings[@]}" -v solo="$solo" '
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
    }' "${solo_timing[@]}" "${timings[@]}"
fi

# The winner among the finished seeds, scored under the workspace's settings.
rm -rf rank
mkdir rank
tar -C rank -xf workspace.tar
results=()
for s in $all_seeds; do
  ! finished "seed-$s" || for f in "seed-$s"/zEnd*.vy1; do [ ! -f "$f" ] || results+=("$f"); done
done
if [ ${#results[@]} -eq 0 ]; then
  for s in $all_seeds; do
    ! finished "seed-$s" || [ ! -f "seed-$s/last.vy1" ] || results+=("seed-$s/last.vy1")
  done
fi
[ ${#results[@]} -gt 0 ] || die "no run left a layout file"
[ -n "$local_evolay" ] || die "no Evolay on this machine to rank the results with"
rank_code=0
(cd rank && "$local_evolay" --rank "${results[@]/#/../}") || rank_code=$?
[ "$failed" = 0 ] || exit 1
exit "$rank_code"
