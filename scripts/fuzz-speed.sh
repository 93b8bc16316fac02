#!/usr/bin/env bash
# How fast each libFuzzer target runs: builds the fuzz preset, runs every
# target (or the ones named) alone for a few seconds from its kept inputs and
# prints the inputs tried per wall-clock second and per second of CPU time the
# fuzzer used. The second figure holds up better on a busy machine. Nothing is
# kept: the working corpus and findings go to a temporary folder.
#
#   bash scripts/fuzz-speed.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 20. The aim is at least 1,000 inputs a second
# for every target, so that an hour of fuzzing tries millions of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
[ $# -gt 0 ] && shift

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

bin=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do
    [ -x "$f" ] && [ -f "$f" ] && targets+=("${f##*/fuzz_}")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

slow=0
printf '%-14s %10s %8s %10s %12s\n' target inputs seconds inputs/s "inputs/cpu-s"
for name in "${targets[@]}"; do
  dir=$work/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  max_len=4096
  case $name in strs_load) max_len=12000 ;; esac
  TIMEFORMAT='%R %U %S'
  { time "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/findings/" \
      "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1 || true; } 2>"$dir/time"
  read -r real user sys <"$dir/time"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  runs=${runs:-0}
  awk -v n="$name" -v runs="$runs" -v real="$real" -v user="$user" -v sys="$sys" \
    'BEGIN { cpu = user + sys; wall = real > 0 ? runs / real : 0; per = cpu > 0 ? runs / cpu : 0
             printf "%-14s %10d %8.1f %10.0f %12.0f\n", n, runs, real, wall, per }'
  if [ "$runs" -lt $((seconds * 1000)) ]; then slow=1; fi
done
[ $slow -eq 0 ] || echo "fuzz-speed.sh: some targets tried fewer than 1,000 inputs a second" >&2
