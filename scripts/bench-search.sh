#!/usr/bin/env bash
# Speed of the layout evaluation on the demo workspace. Runs engine_bench
# (the engine beside the plain reference scorer) and prints, per text set,
# trial swaps and full scores per second for both and their ratios (targets:
# trial swap 20x, full score 5x), and, from search_benchmark, the time of one
# batch generation.
#
# With a second Evolay binary (for example one built from an older commit) it
# also runs `Evolay --batch --seed 1 --generations 1` with both binaries side
# by side on copies of demo/, `rounds` times, prints the CPU times (user +
# system) and their ratio, and checks that both wrote the same layout file.
#
#   bash scripts/bench-search.sh [build-dir] [older-Evolay [rounds]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
older=${2:-}
rounds=${3:-2}
bench="$build/evolay/engine/engine_bench"
search_bench="$build/evolay/search/search_benchmark"
evolay="$build/evolay/app/Evolay"
if [ ! -x "$bench" ] || [ ! -x "$search_bench" ]; then
  echo "bench-search.sh: no engine_bench or search_benchmark in $build (build them first: cmake --build $build --target engine_bench search_benchmark Evolay)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$work/bench.json" \
  --benchmark_out_format=json >/dev/null 2>"$work/bench.err" || { cat "$work/bench.err" >&2; exit 1; }
"$search_bench" --benchmark_filter=BM_BatchGeneration --benchmark_out="$work/search.json" \
  --benchmark_out_format=json >/dev/null 2>"$work/search.err" || { cat "$work/search.err" >&2; exit 1; }

python3 - "$work/bench.json" "$work/search.json" <<'PY'
import json, sys
runs = {b["name"]: b for f in sys.argv[1:] for b in json.load(open(f))["benchmarks"]}
names = {"0": "demo (its line limits)", "1": "demo (all lines)", "20000": "synthetic 20,000 entries"}
def rate(name):
    b = runs[name]
    return b["items_per_second"]
print("CPU-time rates (per second), engine vs reference scorer:")
for kind, target in (("TrialSwap", 20), ("FullScore", 5)):
    for arg, label in names.items():
        e, o = rate(f"BM_{kind}_Engine/{arg}"), rate(f"BM_{kind}_Oracle/{arg}")
        mark = "" if arg != "0" else ("  (target %dx: %s)" % (target, "met" if e / o >= target else "NOT met"))
        print(f"  {kind:9s} {label:26s} engine {e:12.0f}  oracle {o:10.0f}  ratio {e / o:6.1f}x{mark}")
g = runs["BM_BatchGeneration/iterations:3"]
unit = {"ms": 1e-3, "s": 1.0, "us": 1e-6, "ns": 1e-9}[g["time_unit"]]
print(f"  one batch generation on demo/: {g['cpu_time'] * unit:.2f} s CPU, {g['real_time'] * unit:.2f} s wall "
      f"({g['steps']:.0f} steps)")
PY

if [ -n "$older" ]; then
  if [ ! -x "$evolay" ] || [ ! -x "$older" ]; then
    echo "bench-search.sh: need $evolay and $older" >&2
    exit 1
  fi
  evolay=$(realpath "$evolay")
  older=$(realpath "$older")
  echo "Batch generation (Evolay --batch --seed 1 --generations 1 on demo/), CPU seconds:"
  cpu() {  # runs one binary in a fresh copy of demo/ and prints its CPU seconds
    local dir="$work/$1"
    rm -rf "$dir" && cp -r demo "$dir"
    local TIMEFORMAT='%U %S'
    { time ( cd "$dir" && "$2" --batch --seed 1 --generations 1 --save out.vy1 --snapshot-dir snap \
        >log.txt ); } 2>"$dir/time.txt" || { echo "bench-search.sh: $2 failed" >&2; exit 1; }
    awk '{printf "%.2f", $1 + $2}' "$dir/time.txt"
  }
  for ((r = 1; r <= rounds; r++)); do
    a=$(cpu older "$older")
    b=$(cpu newer "$evolay")
    same=$(cmp -s "$work/older/out.vy1" "$work/newer/out.vy1" && echo "identical layout files" || echo "LAYOUT FILES DIFFER")
    awk -v a="$a" -v b="$b" -v r="$r" -v s="$same" \
      'BEGIN { printf "  round %d: older %.2f s, this build %.2f s, ratio %.1fx (target 10x), %s\n", r, a, b, a / b, s }'
  done
fi
