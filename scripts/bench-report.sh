#!/usr/bin/env bash
# Times the fit report on about 10 MB of text: Evolay --rank --report --text
# on a scratch copy of the demo workspace, with a text of half-width kana
# drawn line by line from the demo's single-kana frequencies (lines of 5 to
# 60 kana, some voiced with ﾞ and ﾟ). Prints the text's size and the best of
# three runs in wall-clock and CPU seconds; the goal is under 10 s on one core.
#
#   bash scripts/bench-report.sh [path/to/Evolay] [megabytes]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
evolay=${1:-$root/build/default/evolay/window/Evolay}
megabytes=${2:-10}
if [ ! -x "$evolay" ]; then
  echo "bench-report.sh: no Evolay at $evolay (build it first: cmake --preset default && cmake --build --preset default --target Evolay)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-report.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root"/demo/Evolay.ini "$root"/demo/save.log "$root"/demo/freq0*.txt "$work"/
cp "$root"/layouts/gojuon.vy1 "$work"/

python3 - "$work" "$megabytes" <<'PY'
import random, sys
work, megabytes = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261214)
codes, weights = [], []
for line in open(f"{work}/freq01_dk.txt", "rb"):
    fields = line.split()
    if len(fields) == 2 and len(fields[0]) == 1 and 0xA1 <= fields[0][0] <= 0xDF:
        codes.append(fields[0])
        weights.append(int(fields[1]))
target = megabytes * 1000 * 1000
with open(f"{work}/text.txt", "wb") as f:
    written = 0
    while written < target:
        block = rng.choices(codes, weights, k=1 << 18)
        lines, pos = [], 0
        while True:
            n = rng.randint(5, 60)
            if pos + n > len(block):
                break
            lines.append(b"".join(block[pos:pos + n]))
            pos += n
        data = b"\r\n".join(lines) + b"\r\n"
        f.write(data)
        written += len(data)
PY

cd "$work"
bytes=$(stat -c %s text.txt)
best_wall="" best_cpu=""
for _ in 1 2 3; do
  times=$( { TIMEFORMAT='%R %U %S'; time taskset -c 0 "$evolay" --rank --report --text text.txt gojuon.vy1 >report.txt; } 2>&1 )
  wall=$(echo "$times" | awk '{ print $1 }')
  cpu=$(echo "$times" | awk '{ print $2 + $3 }')
  if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then best_wall=$wall; fi
  if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
done
kana=$(awk '$1 == "all" && NR > 10 { print $2; exit }' report.txt)
echo "fit report on $bytes bytes of text ($kana kana), one core: best of 3 runs $best_wall s wall-clock, $best_cpu s CPU (goal: under 10 s)"
