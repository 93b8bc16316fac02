#!/usr/bin/env bash
# Rebuilds the frequency files and the synthetic key-time file of the demo
# workspace demo/ from the Japanese manual pages that Debian ships in
# manpages-ja, through the whole corpus pipeline:
#
#   roff sources -> plain text (demo/tools/strip-roff.sed) -> Shift-JIS (iconv)
#   -> kanji to hiragana readings (kakasi) -> half-width kana (narrowconv)
#   -> n-gram counts freq01..06.txt (gramcount) -> folded files (foldfix)
#
# Usage: scripts/build-demo.sh [BUILD_DIR]   (default: build/default)
# Needs the built tools in BUILD_DIR and the packages manpages-ja, kakasi and
# python3 (scripts/install-deps.sh installs them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
demo=$root/demo
mandir=/usr/share/man/ja

for tool in narrowconv gramcount foldfix; do
  if [ ! -x "$build/$tool/$tool" ]; then
    echo "build-demo.sh: $build/$tool/$tool not found; build first (cmake --build --preset default)" >&2
    exit 1
  fi
done
for cmd in iconv kakasi python3; do
  command -v "$cmd" >/dev/null || { echo "build-demo.sh: $cmd is missing; run scripts/install-deps.sh as root" >&2; exit 1; }
done
[ -d "$mandir" ] || { echo "build-demo.sh: $mandir is missing; install manpages-ja" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "1/6 extracting the text of the manual pages in $mandir"
find "$mandir" -type f -name '*.gz' | LC_ALL=C sort | while read -r page; do
  zcat "$page" | sed -f "$demo/tools/strip-roff.sed"
done > "$work/corpus-utf8.txt"

echo "2/6 converting to Shift-JIS"
# -c drops the few characters that CP932 cannot hold.
iconv -c -f UTF-8 -t CP932 "$work/corpus-utf8.txt" > "$work/corpus-sjis.txt"

echo "3/6 replacing kanji by their hiragana readings"
kakasi -isjis -osjis -JH < "$work/corpus-sjis.txt" > "$work/corpus-kana.txt"

echo "4/6 converting to half-width kana"
# Its progress line is only of use on a terminal; errors are shown on failure.
"$build/narrowconv/narrowconv" "$work/corpus-kana.txt" "$work/corpus-hw.txt" 2> "$work/narrowconv.err" ||
  { cat "$work/narrowconv.err" >&2; exit 1; }

echo "5/6 counting n-grams and folding them"
(cd "$work" && "$build/gramcount/gramcount" corpus-hw.txt && "$build/foldfix/foldfix")

for f in freq01_dk.txt freq02_foldfix.txt freq03_fxrk.txt freq04_fxrk.txt freq05_fxrk.txt freq06_fxrk.txt; do
  cp "$work/$f" "$demo/$f"
done

echo "6/6 generating the synthetic key-time file"
python3 "$demo/tools/gen_keytime.py" "$demo/save.log"

echo "corpus: $(wc -c < "$work/corpus-sjis.txt") bytes of Shift-JIS text, $(wc -c < "$work/corpus-hw.txt") bytes of half-width kana"
echo "demo files written to $demo"
