#!/usr/bin/env bash
# Speed of the layout evaluation on the demo workspace. Runs engine_bench
# (the engine beside the plain reference scorer) and prints, per text set,
# trial swaps and full scores per second for both and their ratios (targets:
# trial swap 20x, full score 5x), and, from search_benchmark, the time of one
# batch generation.
#
# With an older build to compare with (a commit, built once into
# build/ref-<commit>, or an Evolay binary) it also prints, side by side in
# this one run:
#   - trial swaps per CPU second on the demo with every line, older
#     engine_bench against this one (target: 1,000,000 per second);
#   - `Evolay --batch --seed 1 --generations 1` on copies of demo/, with its
#     line limits and with every line, both binaries taking turns `rounds`
#     times: CPU seconds (user + system), wall seconds, the CPU ratio (target
#     with every line: 4x) and whether both wrote the same layout file.
# CPU time is the measure: the machine may be shared, and wall time then
# says more about the neighbours than about the program.
#
#   bash scripts/bench-search.sh [build-dir] [older-commit|older-Evolay [rounds]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=${1:-build/default}
older=${2:-}
rounds=${3:-2}
bench="$build/engine/engine_bench"
search_bench="$build/evolay/search/search_benchmark"
evolay="$build/evolay/window/Evolay"
if [ ! -x "$bench" ] || [ ! -x "$search_bench" ]; then
  echo "bench-search.sh: no engine_bench or search_benchmark in $build (build them first: cmake --build $build --target engine_bench search_benchmark Evolay)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An older commit is built once, from its own tree, into build/ref-<commit>.
older_bench=""
if [ -n "$older" ] && [ ! -f "$older" ]; then
  commit=$(git rev-parse --short "$older^{commit}") || { echo "bench-search.sh: $older is neither a file nor a commit" >&2; exit 1; }
  ref="$root/build/ref-$commit"
  # Older trees build the program in evolay/app, newer ones in evolay/window.
  ref_evolay() {
    local dir
    for dir in window app; do
      [ -x "$ref/build/evolay/$dir/Evolay" ] && { echo "$ref/build/evolay/$dir/Evolay"; return; }
    done
  }
  # Older trees build the engine in evolay/engine, newer ones in engine.
  ref_bench() {
    local dir
    for dir in engine evolay/engine; do
      [ -x "$ref/build/$dir/engine_bench" ] && { echo "$ref/build/$dir/engine_bench"; return; }
    done
  }
  if [ -z "$(ref_evolay)" ] || [ -z "$(ref_bench)" ]; then
    echo "Building $commit into $ref (once) ..."
    mkdir -p "$ref/src"
    git archive "$commit" | tar -x -C "$ref/src"
    cmake -S "$ref/src" -B "$ref/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=g++ >"$ref/configure.log" 2>&1 || { cat "$ref/configure.log" >&2; exit 1; }
    cmake --build "$ref/build" --target Evolay engine_bench -j2 >"$ref/build.log" 2>&1 ||
      { tail -30 "$ref/build.log" >&2; exit 1; }
  fi
  older=$(ref_evolay)
  older_bench=$(ref_bench)
elif [ -n "$older" ]; then
  for guess in "$(dirname "$older")/../../engine/engine_bench" "$(dirname "$older")/../engine/engine_bench"; do
    [ -x "$guess" ] && { older_bench="$guess"; break; }
  done
fi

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

[ -n "$older" ] || exit 0
if [ ! -x "$evolay" ] || [ ! -x "$older" ]; then
  echo "bench-search.sh: need $evolay and $older" >&2
  exit 1
fi
evolay=$(realpath "$evolay")
older=$(realpath "$older")

if [ -n "$older_bench" ]; then
  echo "Trial swaps on the demo with every line, per CPU second (older and this build side by side):"
  for ((r = 1; r <= rounds; r++)); do
    for who in older newer; do
      b=$bench
      [ $who = older ] && b=$older_bench
      "$b" --benchmark_filter='BM_TrialSwap_Engine/1$' --benchmark_min_time=1 --benchmark_format=json \
        >"$work/swap-$who.json" 2>/dev/null
    done
    python3 - "$work/swap-older.json" "$work/swap-newer.json" "$r" <<'PY'
import json, sys
a, b = (json.load(open(f))["benchmarks"][0]["items_per_second"] for f in sys.argv[1:3])
print(f"  round {sys.argv[3]}: older {a:10.0f}/s, this build {b:10.0f}/s, ratio {b / a:4.1f}x "
      f"(target 1,000,000/s: {'met' if b >= 1e6 else 'NOT met'})")
PY
  done
fi

# The demo workspace as shipped, and with every line of its sample files.
cp -r demo "$work/limits"
cp -r demo "$work/all"
sed -i -E 's/^(sample[0-9]+=[^ ]+) [0-9]+ /\1 100000000 /' "$work/all/Evolay.ini"

cpu() {  # runs one binary in a fresh copy of a workspace; prints "CPU wall" seconds
  local dir="$work/run-$1"
  rm -rf "$dir" && cp -r "$work/$2" "$dir"
  local TIMEFORMAT='%U %S %R'
  { time ( cd "$dir" && "$3" --batch --seed 1 --generations 1 --save out.vy1 --snapshot-dir snap \
      >log.txt ); } 2>"$dir/time.txt" || { echo "bench-search.sh: $3 failed" >&2; exit 1; }
  awk '{printf "%.2f %.2f\n", $1 + $2, $3}' "$dir/time.txt"
}
for set in limits all; do
  if [ $set = limits ]; then
    echo "Batch generation (Evolay --batch --seed 1 --generations 1) on demo/ with its line limits:"
    target=""
  else
    echo "The same on demo/ with every line:"
    target=4
  fi
  for ((r = 1; r <= rounds; r++)); do
    read -r a aw < <(cpu older $set "$older")
    read -r b bw < <(cpu newer $set "$evolay")
    same=$(cmp -s "$work/run-older/out.vy1" "$work/run-newer/out.vy1" && echo "identical layout files" || echo "LAYOUT FILES DIFFER")
    awk -v a="$a" -v b="$b" -v aw="$aw" -v bw="$bw" -v r="$r" -v s="$same" -v t="$target" 'BEGIN {
      mark = t == "" ? "" : sprintf(" (target %dx: %s)", t, a / b >= t ? "met" : "NOT met")
      printf "  round %d: older %.2f s CPU (%.1f s wall), this build %.2f s CPU (%.1f s wall), ratio %.1fx%s, %s\n",
        r, a, aw, b, bw, a / b, mark, s }'
  done
done
