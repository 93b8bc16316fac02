#!/usr/bin/env bash
# Compares strokecost pricing standard input with `wc -l` reading the same
# input: a 100 MB stream of key strings (lines of 5 to 40 Dvorak keys) priced
# with a key-time file in which every key pair is measured (as the drill
# leaves it: it drills the least-measured pairs first). Prints both times (best of three
# runs, wall-clock and CPU) and their ratios; the target is a wall-clock ratio
# of at most 10.
#
#   bash scripts/bench-strokecost.sh [path/to/strokecost] [megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/default/strokecost/strokecost}
megabytes=${2:-100}
if [ ! -x "$bin" ]; then
  echo "bench-strokecost.sh: no strokecost at $bin (build it first: cmake --preset default && cmake --build --preset default --target strokecost)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$megabytes" <<'PY'
import random, sys
work, megabytes = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261213)
keys = "\"<>PYFGCRL?',.pyfgcrl/AOEUIDHTNS_aoeuidhtns-:QJKXBMWVZ|;qjkxbmwvz\\"
with open(f"{work}/save.log", "w", newline="") as f:
    for b in keys:
        for a in keys:
            n = rng.randint(1, 12)
            f.write(f"{a}{b} {n} {n * rng.randint(80, 400)}\r\n")
unshifted = "',.pyfgcrl/aoeuidhtns-;qjkxbmwvz\\"
target = megabytes * 1000 * 1000
with open(f"{work}/keys.txt", "w", newline="") as f:
    written = 0
    while written < target:
        # One draw for a block of keys, then cut into lines of 5 to 40.
        pool = "".join(rng.choices(unshifted, k=1 << 20))
        lines, pos = [], 0
        while True:
            n = rng.randint(5, 40)
            if pos + n > len(pool):
                break
            lines.append(pool[pos:pos + n])
            pos += n
        text = "\n".join(lines) + "\n"
        f.write(text)
        written += len(text)
PY

# Best of three runs: wall-clock seconds and CPU seconds (user + system), so
# that a busy machine shows in the wall-clock figures but not in the CPU ones.
best_of_three() {
  local best_wall="" best_cpu=""
  for _ in 1 2 3; do
    local times wall cpu
    times=$( { TIMEFORMAT='%R %U %S'; time "$@" < "$work/keys.txt" > /dev/null; } 2>&1 )
    wall=$(echo "$times" | awk '{ print $1 }')
    cpu=$(echo "$times" | awk '{ print $2 + $3 }')
    best_wall=$(awk -v a="$wall" -v b="$best_wall" 'BEGIN { print (b == "" || a < b) ? a : b }')
    best_cpu=$(awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  echo "$best_wall $best_cpu"
}

size=$(stat -c %s "$work/keys.txt")
read -r wc_wall wc_cpu <<< "$(best_of_three wc -l)"
read -r sc_wall sc_cpu <<< "$(best_of_three "$bin" "$work/save.log")"
awk -v size="$size" -v ww="$wc_wall" -v wc="$wc_cpu" -v sw="$sc_wall" -v sc="$sc_cpu" 'BEGIN {
  printf "input: %.1f MB\n", size / 1e6
  printf "wc -l:      %.3f s wall, %.3f s cpu\n", ww, wc
  printf "strokecost: %.3f s wall, %.3f s cpu\n", sw, sc
  printf "ratio strokecost / wc -l: %.1f (wall-clock; target <= 10)\n", sw / ww
  if (wc > 0) printf "cpu-time ratio: %.1f\n", sc / wc
}'
