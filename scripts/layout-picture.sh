#!/usr/bin/env bash
# Draws the demo's best layout: a short batch search with a fixed seed on a
# scratch copy of demo/ (the same run every time), then kanaexport writes the
# pictures docs/demo-layout.svg and docs/demo-layout.png. The run's BEST
# section is kept as kanaexport/testdata/demo_best.vy1, the layout the Mozc
# typing test types with.
#
# Usage: scripts/layout-picture.sh [GENERATIONS]   (default 2)
# Expects the programs built (cmake --preset default && cmake --build --preset default).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
generations=${1:-2}
evolay=$root/build/default/evolay/window/Evolay
kanaexport=$root/build/default/kanaexport/kanaexport
for p in "$evolay" "$kanaexport"; do
  [ -x "$p" ] || { echo "layout-picture.sh: $p is not built" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/layout-picture.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$root"/demo/Evolay.ini "$root"/demo/save.log "$root"/demo/freq0*.txt "$scratch"/
cd "$scratch"
echo "layout-picture.sh: searching for $generations generations (seed 1) in $scratch"
"$evolay" --batch --seed 1 --generations "$generations" --snapshot-dir "$scratch/tmp" \
  --save run.vy1 >search.log

# Only the BEST section: the layout, without the run's population.
sed -n '/^<BEST>\r\?$/,/^<\/BEST>\r\?$/p' run.vy1 >"$root/kanaexport/testdata/demo_best.vy1"
mkdir -p "$root/docs"
"$kanaexport" --format svg -o "$root/docs/demo-layout.svg" run.vy1
"$kanaexport" --format png -o "$root/docs/demo-layout.png" run.vy1
echo "layout-picture.sh: wrote docs/demo-layout.svg, docs/demo-layout.png and" \
  "kanaexport/testdata/demo_best.vy1"
