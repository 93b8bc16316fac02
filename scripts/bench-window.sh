#!/usr/bin/env bash
# Speed of Evolay's window against its batch mode on the demo workspace: the
# window's driver at Power 100% (steps per second), as many steps run as the
# batch mode runs them, in alternating rounds, their ratio (target: at least
# 0.90), one view redraw, and the share of the time and of one core the window
# takes at track bar position 1 (target: about 10 %). Runs on Qt's offscreen
# platform unless QT_QPA_PLATFORM says otherwise. Wall-clock figures need an
# otherwise idle machine; the load average is printed with them.
#
#   bash scripts/bench-window.sh [build-dir] [seconds-per-round [rounds]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
seconds=${2:-2}
rounds=${3:-5}
bench=$(realpath -m "$build/evolay/window/evolay_window_bench")
if [ ! -x "$bench" ]; then
  echo "bench-window.sh: no $bench (build it first: cmake --build $build --target evolay_window_bench)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp demo/Evolay.ini demo/save.log demo/freq0*.txt "$work"/
cd "$work"
"$bench" "$seconds" "$rounds"
