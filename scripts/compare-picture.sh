#!/usr/bin/env bash
# The pictures and figures of the README's "Is my layout good?": the demo's
# best layout (kanaexport/testdata/demo_best.vy1, made by
# scripts/layout-picture.sh) beside the 50-sound reference layout
# (layouts/gojuon.vy1) as docs/compare-gojuon.svg and .png, and the ranking
# and comparison of the two on a scratch copy of the demo workspace, printed.
#
# Usage: scripts/compare-picture.sh
# Expects the programs built (cmake --preset default && cmake --build --preset default).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
evolay=$root/build/default/evolay/window/Evolay
kanaexport=$root/build/default/kanaexport/kanaexport
for p in "$evolay" "$kanaexport"; do
  [ -x "$p" ] || { echo "compare-picture.sh: $p is not built" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-picture.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$root"/demo/Evolay.ini "$root"/demo/save.log "$root"/demo/freq0*.txt "$scratch"/
cp "$root"/kanaexport/testdata/demo_best.vy1 "$root"/layouts/*.vy1 "$scratch"/
cd "$scratch"

mkdir -p "$root/docs"
"$kanaexport" --format svg --compare gojuon.vy1 -o "$root/docs/compare-gojuon.svg" demo_best.vy1
"$kanaexport" --format png --compare gojuon.vy1 -o "$root/docs/compare-gojuon.png" demo_best.vy1
echo "compare-picture.sh: wrote docs/compare-gojuon.svg and docs/compare-gojuon.png"
echo
"$evolay" --rank demo_best.vy1 gojuon.vy1 jis-kana.vy1 | sed -n '1,4p'
echo
"$evolay" --rank --compare gojuon.vy1 demo_best.vy1 | sed -n '1,25p'
