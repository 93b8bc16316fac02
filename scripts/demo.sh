#!/usr/bin/env bash
# The first thing to run: installs what is missing (as root on Debian 12),
# builds the one program it runs (Evolay and the libraries under it, not the
# tests or the other programs: scripts/test.sh builds those), copies the demo
# workspace demo/ to a scratch folder and runs the optimizer there in batch
# mode for a few generations (about two minutes of one core), ending with the
# best layout it found.
#
# Usage: scripts/demo.sh [GENERATIONS]   (default 3)
# The demo's key times are synthetic (see demo/README.md).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
generations=${1:-3}
cd "$root"

bash scripts/install-deps.sh
started=$(date +%s)
cmake --preset default >/dev/null
cmake --build --preset default --target Evolay
echo "demo.sh: built Evolay in $(( $(date +%s) - started )) s"

evolay=$root/build/default/evolay/window/Evolay
[ -x "$evolay" ] || { echo "demo.sh: $evolay was not built" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/evolay-demo.XXXXXX")
cp "$root"/demo/Evolay.ini "$root"/demo/save.log "$root"/demo/freq0*.txt "$scratch"/
cd "$scratch"
echo "demo.sh: running Evolay in $scratch for $generations generations (seed 1)"
# Evolay prints its progress and, when it stops, the best layout it found.
"$evolay" --batch --seed 1 --generations "$generations" --snapshot-dir "$scratch/tmp" --save result.vy1
echo
echo "demo.sh: the run is saved in $scratch/result.vy1"
