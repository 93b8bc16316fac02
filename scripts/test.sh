#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the includes against the layers, configures,
# builds and runs every test through CTest: the normal build first, then the AddressSanitizer +
# UBSan build of the same tests. Last it builds the libFuzzer targets (the clang fuzz preset) without
# running them, so that a change that breaks their build shows here; their kept inputs are replayed
# by the tests of the first two builds, and scripts/fuzz.sh fuzzes.
#
# The sanitizer build has no benchmarks (every other target is a test or what a test runs). The
# fuzz targets are built unoptimised in build/fuzz-check: the same sources through the same launcher, compiler and
# sanitizers as the fuzz preset, whose optimised build in build/fuzz stays for scripts/fuzz.sh.
# With ccache installed, every build goes through it (CCACHE_DISABLE=1 for a cold measurement).
# At the end, passed or failed, it prints the time of each stage.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

stage_times=()
current=
started=$SECONDS
stage() {
  current=$1
  shift
  local start=$SECONDS
  "$@"
  stage_times+=("$(printf '  %-26s %5d s' "$current" $((SECONDS - start)))")
  current=
}
report() {
  local code=$?
  echo
  echo "test.sh: time of each stage"
  [ ${#stage_times[@]} -eq 0 ] || printf '%s\n' "${stage_times[@]}"
  [ -z "$current" ] || printf '  %-26s %5s   FAILED\n' "$current" ""
  printf '  %-26s %5d s\n' "all" $((SECONDS - started))
  exit "$code"
}
trap report EXIT

stage "set-up (install-deps.sh)" bash scripts/install-deps.sh
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
stage "format check" bash scripts/check-format.sh
stage "layer check" bash scripts/check-layers.sh

build_and_test() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "$@"
}
stage "default: build" build_and_test default
stage "default: tests" ctest --preset default
stage "asan: build" build_and_test asan
stage "asan: tests" ctest --preset asan
fuzz_check() {
  cmake --preset fuzz -B build/fuzz-check -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/fuzz-check --target fuzz_all -j "$jobs"
}
stage "fuzz: build targets" fuzz_check
