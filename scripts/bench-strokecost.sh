#!/usr/bin/env bash
# Compares strokecost pricing standard input with `wc -l` reading the same
# input: a 100 MB stream of key strings (lines of 5 to 40 Dvorak keys) priced
# with a key-time file of every key pair. Prints both times (best of three
# runs) and their ratio; the target is a ratio of at most 10.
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
            n = rng.randint(0, 12)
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

# Best wall-clock time of three runs, in seconds.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s%N)
    "$@" < "$work/keys.txt" > /dev/null
    end=$(date +%s%N)
    local t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

size=$(stat -c %s "$work/keys.txt")
wc_ns=$(best_of_three wc -l)
sc_ns=$(best_of_three "$bin" "$work/save.log")
awk -v size="$size" -v w="$wc_ns" -v s="$sc_ns" 'BEGIN {
  printf "input: %.1f MB\n", size / 1e6
  printf "wc -l:      %.3f s\n", w / 1e9
  printf "strokecost: %.3f s\n", s / 1e9
  printf "ratio strokecost / wc -l: %.1f (target <= 10)\n", s / w
}'
