#!/usr/bin/env bash
# Times the corpus tools against standard tools on the same generated input:
# narrowconv against `iconv -f CP932 -t UTF-8` (one pass over a Shift-JIS
# text) and pickslice against `shuf -n` (a random sample of about half the
# lines). Prints the times and the ratios (tool time / reference time).
# Targets: narrowconv within 3x of iconv, pickslice within 2x of shuf.
#
# Usage: scripts/bench-corpus.sh [BUILD_DIR] [MEGABYTES]   (defaults: build/default, 120)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
megabytes=${2:-120}
for tool in narrowconv pickslice; do
  [ -x "$build/$tool/$tool" ] || { echo "bench-corpus.sh: build $tool first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One megabyte of varied Shift-JIS lines (hiragana, katakana, kanji, ASCII,
# punctuation; 10 to 120 characters each), repeated to the wanted size.
python3 - "$work/block.txt" <<'PY'
import random, sys
rng = random.Random(1)
hira = [chr(c) for c in range(0x3041, 0x3094)]
kata = [chr(c) for c in range(0x30A1, 0x30F7)]
kanji = list('日本語文字変換入力配列試験時間指定場合表示設定実行出力情報検索機能説明')
ascii_ = list('abcdefghijklmnopqrstuvwxyz0123456789 -_./')
punct = list('、。「」・ー　')
pools = [(hira, 50), (kata, 15), (kanji, 20), (ascii_, 10), (punct, 5)]
choices = [p for p, w in pools for _ in range(w)]
out = []
size = 0
while size < 1 << 20:
    line = ''.join(rng.choice(rng.choice(choices)) for _ in range(rng.randint(10, 120)))
    data = line.encode('cp932') + b'\r\n'
    out.append(data)
    size += len(data)
open(sys.argv[1], 'wb').write(b''.join(out))
PY
for _ in $(seq "$megabytes"); do cat "$work/block.txt"; done > "$work/input.txt"
bytes=$(stat -c %s "$work/input.txt")
lines=$(wc -l < "$work/input.txt")
echo "input: $bytes bytes, $lines lines of Shift-JIS text"

# "wall cpu" seconds of a command (cpu = user + system), best of three runs by
# wall time (the first run also warms the file cache). On a busy machine the
# cpu figures are the steadier ones.
seconds() {
  local best="" bestcpu="" out real cpu
  for _ in 1 2 3; do
    out=$( { TIMEFORMAT='%R %U %S'; time "$@" ; } 2>&1 >/dev/null | tail -n 1)
    real=${out%% *}
    cpu=$(echo "$out" | awk '{ print $2 + $3 }')
    if [ -z "$best" ] || awk -v t="$real" -v b="$best" 'BEGIN { exit !(t < b) }'; then
      best=$real
      bestcpu=$cpu
    fi
  done
  echo "$best $bestcpu"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

run_iconv() { iconv -f CP932 -t UTF-8 "$work/input.txt" > "$work/iconv.out"; }
run_narrowconv() { "$build/narrowconv/narrowconv" "$work/input.txt" "$work/narrow.out" 2>/dev/null; }
half_bytes=$((bytes / 2))
half_lines=$((lines / 2))
run_shuf() { shuf -n "$half_lines" < "$work/input.txt" > "$work/shuf.out"; }
run_pickslice() { "$build/pickslice/pickslice" "$half_bytes" < "$work/input.txt" > "$work/pick.out"; }

read -r w_iconv c_iconv <<< "$(seconds run_iconv)"
read -r w_narrow c_narrow <<< "$(seconds run_narrowconv)"
read -r w_shuf c_shuf <<< "$(seconds run_shuf)"
read -r w_pick c_pick <<< "$(seconds run_pickslice)"

printf '%-28s %8s %8s\n' "" "wall s" "cpu s"
printf '%-28s %8.3f %8.3f\n' "iconv -f CP932 -t UTF-8" "$w_iconv" "$c_iconv"
printf '%-28s %8.3f %8.3f\n' "narrowconv" "$w_narrow" "$c_narrow"
printf '%-28s %8.3f %8.3f\n' "shuf -n $half_lines" "$w_shuf" "$c_shuf"
printf '%-28s %8.3f %8.3f   (%d of %d bytes written)\n' "pickslice $half_bytes" "$w_pick" "$c_pick" \
  "$(stat -c %s "$work/pick.out")" "$bytes"
echo "narrowconv / iconv: wall $(ratio "$w_narrow" "$w_iconv"), cpu $(ratio "$c_narrow" "$c_iconv")   (target <= 3)"
echo "pickslice / shuf:   wall $(ratio "$w_pick" "$w_shuf"), cpu $(ratio "$c_pick" "$c_shuf")   (target <= 2)"
