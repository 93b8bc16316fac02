#!/usr/bin/env bash
# Key times from few drills, on simulated typists (testsupport/typist_sim.h:
# per-finger speeds, a weaker hand, awkward keys, favourite rolls, a personal
# factor on every pair, noisy samples with the odd hesitation). For 0 (no key
# times: every pair alike), 100, 225, 450 and 1,089 drills of random pairs (as
# the drill takes them from an empty table) it prints, per way of estimating
# the pairs not drilled and side by side in one run (same drills, same search
# starts, same search length):
#   - the error of the estimates on the pairs not measured;
#   - how much worse, under the typist's true times, the layout searched on
#     the estimates scores than the layout searched with every pair known.
# The search is a short one (random starts climbed by swaps, see
# drillplan/candidate_search.h), on the demo workspace's line limits;
# --every-line uses every line of the evaluation texts as well (slower).
#
#   bash scripts/bench-keymodel.sh [--every-line] [build-dir] [-- drillplan_bench options]
set -euo pipefail
cd "$(dirname "$0")/.."

every=0
if [ "${1:-}" = "--every-line" ]; then
  every=1
  shift
fi
build=build/default
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build=$1
  shift
fi
[ "${1:-}" = "--" ] && shift
bench="$build/drillplan/drillplan_bench"
if ! cmake --build "$build" --target drillplan_bench >/dev/null; then
  echo "bench-keymodel.sh: cannot build drillplan_bench in $build (configure it first: cmake --preset default)" >&2
  exit 1
fi

run() {
  echo "== $*"
  local start=$SECONDS
  "$bench" "$@"
  echo "(took $((SECONDS - start)) s)"
  echo
}

run --workspace demo "$@"
if [ "$every" = 1 ]; then
  run --workspace demo --every-line "$@"
fi
