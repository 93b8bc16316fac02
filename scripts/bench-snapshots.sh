#!/usr/bin/env bash
# How much the snapshot folder holds during a long search: runs the batch mode
# (the window's driver at full speed, Power 100 %) on a scratch copy of the demo
# workspace for SECONDS, measures the bytes in its snapshot folder tmp/ every
# few seconds, and prints the generations per hour, the bytes the snapshots
# would take if none were removed, the most the folder held, and both
# extrapolated to a day.
#
#   bash scripts/bench-snapshots.sh [SECONDS] [KEEP]
#
# SECONDS: how long to run (default 300). KEEP: the SnapshotYears setting
# (default: the demo's Evolay.ini, which leaves the program's default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
evolay=$root/build/default/evolay/window/Evolay
seconds=${1:-300}
keep=${2:-}
[ -x "$evolay" ] || { echo "bench-snapshots.sh: build Evolay first ($evolay)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-snapshots.XXXXXX")
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$root"/demo/Evolay.ini "$root"/demo/save.log "$root"/demo/freq0*.txt "$work"/
[ -z "$keep" ] || printf 'SnapshotYears=%s\r\n' "$keep" >>"$work/Evolay.ini"

cd "$work"
"$evolay" --batch --quiet --seed 1 >/dev/null 2>errors.txt &
pid=$!
start=$(date +%s)
most=0
while :; do
  sleep 5
  now=$(date +%s)
  bytes=$(du -sb tmp 2>/dev/null | cut -f1 || echo 0)
  [ "$bytes" -gt "$most" ] && most=$bytes
  generations=$(grep -c -E ' Year [0-9]+ --------' Evolay.log 2>/dev/null || true)
  printf '%4ds  generations %4s  tmp/ %9d bytes  %3d files\n' $((now - start)) "$generations" \
    "$bytes" "$(ls tmp | grep -c '^save' || true)"
  [ $((now - start)) -ge "$seconds" ] && break
done
kill "$pid"
wait "$pid" 2>/dev/null || true
elapsed=$(( $(date +%s) - start ))

generations=$(grep -c -E ' Year [0-9]+ --------' Evolay.log || true)
snapshot=$(ls -S tmp/save* | head -1 | xargs stat -c %s)
python3 - "$elapsed" "$generations" "$snapshot" "$most" <<'EOF'
import sys
elapsed, generations, snapshot, most = map(int, sys.argv[1:])
per_hour = generations * 3600 / elapsed
unbounded_day = per_hour * 24 * 2 * snapshot  # two snapshots per generation
print(f"ran {elapsed} s: {generations} generations, {per_hour:.0f} per hour; one snapshot {snapshot} bytes")
print(f"without removal: {per_hour * 2 * snapshot / 1e6:.1f} MB per hour, {unbounded_day / 1e6:.0f} MB per day")
print(f"with removal: the folder held at most {most / 1e6:.2f} MB (bounded by the kept generations,")
print(f"  not by time); a day's run holds the same: {most / 1e6:.2f} MB, "
      f"{most / 50e6 * 100:.0f} % of 50 MB")
EOF
