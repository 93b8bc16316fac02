#!/usr/bin/env bash
# Builds the libFuzzer targets (the clang "fuzz" preset: ASan + UBSan, built
# from a CP932-literal mirror of the sources) and runs each for a given time,
# two at a time, then prints per target the inputs tried and the findings.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 120; TARGET is a name such as strs_load
# (default: every built target). Each target starts from its kept inputs in
# fuzz/corpus/<name>/ and grows a working corpus in build/fuzz/run/<name>/;
# a crash, sanitizer report, broken property, leak or hang is written there
# as findings/crash-* (or leak-*, timeout-*, oom-*) with the log beside it.
# After the fuzzing, every input of the working corpus is run once more with
# the costly checks that plain fuzzing leaves out (log: thorough.log).
# Keep a fixed finding's input in fuzz/corpus/<name>/ so that the replay
# tests of the normal and sanitizer builds run it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-120}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-2}

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

bin=build/fuzz/fuzz
run=build/fuzz/run
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do
    [ -x "$f" ] && [ -f "$f" ] && targets+=("${f##*/fuzz_}")
  done
fi

# Temporary input files are written per execution: keep them in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local name=$1 seconds=$2 bin=$3 run=$4
  local dir=$run/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  touch "$dir/started"
  local max_len=4096
  case $name in strs_load) max_len=12000 ;; esac
  "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/findings/" \
    "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1 || true
  # Then every input of the grown corpus once more with the costly checks
  # that plain fuzzing leaves out (fuzz::Thorough).
  WB_FUZZ_THOROUGH=1 "$bin/fuzz_$name" -runs=0 -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/findings/" "$dir/corpus" "fuzz/corpus/$name" >"$dir/thorough.log" 2>&1 || true
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$bin" "$run"

status=0
printf '\n%-14s %12s %8s  %s\n' target inputs seconds findings
for name in "${targets[@]}"; do
  dir=$run/$name
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  found=$(find "$dir/findings" -type f -newer "$dir/started" -printf '%f ' 2>/dev/null)
  if [ -z "$runs" ] || [ -n "$found" ]; then status=1; fi
  printf '%-14s %12s %8s  %s\n' "$name" "${runs:-?}" "$seconds" "${found:-none}"
done
exit $status
