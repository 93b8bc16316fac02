#!/usr/bin/env bash
# The fit report agrees with the rest of the workbench, on the demo workspace:
# - its score of a layout is the score Evolay --batch stored for it;
# - its time and strokes on a text are what strokecost prints for the text's
#   lines turned into key strings through the Mozc table kanaexport writes
#   (an independent road: full-width kana, the table's rules, strokecost);
# - its JSON output parses and tells the same time.
# Usage: agreement_test.sh EVOLAY KANAEXPORT STROKECOST SOURCE_DIR
set -euo pipefail
evolay=$1 kanaexport=$2 strokecost=$3 src=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/fitreport-agreement.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$src"/demo/Evolay.ini "$src"/demo/save.log "$src"/demo/freq0*.txt "$work"/
cp "$src"/fitreport/testdata/agreement.txt "$work"/text.txt
cd "$work"
# strokecost prices with the measured times as they stand; so must the
# report it is compared with (the demo's ini asks for the key-time model).
sed -i '/^PairEstimate=/d' Evolay.ini

"$evolay" --batch --quiet --seed 7 --generations 0 --snapshot-dir "$work/tmp" --save run.vy1 >/dev/null
stored=$(sed -n '/^<BEST>/,/^<\/BEST>/p' run.vy1 | tr -d '\r' | sed -n 's/^score = //p')
layouts=(run.vy1 "$src"/layouts/gojuon.vy1 "$src"/layouts/jis-kana.vy1)
"$evolay" --rank --report --tsv --text text.txt "${layouts[@]}" >report.tsv
"$evolay" --rank --report --json --text text.txt "${layouts[@]}" >report.json

fail=0
reported=$(awk -F'\t' '$1 == "run.vy1" && $3 == "score" {print $4}' report.tsv)
if [ "$reported" != "$stored" ]; then
  echo "score: the report says $reported, Evolay stored $stored" >&2
  fail=1
else
  echo "score of run.vy1: $reported (stored by Evolay --batch: $stored)"
fi

for layout in "${layouts[@]}"; do
  "$kanaexport" "$layout" >table.tsv
  python3 - table.tsv text.txt >keys.txt <<'PY'
import sys, unicodedata
rules = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
direct, composed = {}, {}
for r in rules:
    inp, out, pending = (r + ["", ""])[:3]
    if pending:
        direct[pending] = inp
    elif inp.isascii():
        direct[out] = inp
    else:
        composed[out] = (inp[0], inp[1:])
def keys(c):
    if c in direct:
        return direct[c]
    if c in composed:
        kana, rest = composed[c]
        return direct[kana] + rest
    return ""
marks = {"\u3099": "\u309b", "\u309a": "\u309c"}
for raw in open(sys.argv[2], "rb").read().split(b"\n"):
    line = unicodedata.normalize("NFKC", raw.rstrip(b"\r").decode("cp932"))
    out = []
    for c in line:
        c = marks.get(c, c)
        if "\u30a1" <= c <= "\u30f6":
            c = chr(ord(c) - 0x60)
        out.append(keys(c))
    print("".join(out))
PY
  want_time=$("$strokecost" save.log <keys.txt | awk '{s += $1} END {print s + 0}')
  want_strokes=$(tr -d '\n' <keys.txt | wc -c)
  name=$layout
  got_time=$(awk -F'\t' -v l="$name" '$1 == l && $2 == "text.txt" && $3 == "time_ms" {print $4}' report.tsv)
  got_strokes=$(awk -F'\t' -v l="$name" '$1 == l && $2 == "text.txt" && $3 == "strokes" {print $4}' report.tsv)
  json_time=$(python3 -c '
import json, sys
doc = json.load(open("report.json", encoding="utf-8"))
for l in doc["layouts"]:
    if l["file"] == sys.argv[1]:
        for c in l["corpora"]:
            if c["corpus"] == "text.txt":
                print(c["figures"]["time_ms"])' "$name")
  echo "$(basename "$layout"): text time $got_time ms (JSON $json_time), strokecost $want_time ms;" \
    "strokes $got_strokes, key strings $want_strokes"
  if [ "$got_time" != "$want_time" ] || [ "$json_time" != "$want_time" ] ||
    [ "$got_strokes" != "$want_strokes" ] || [ "$want_time" = 0 ]; then
    echo "  disagreement for $layout" >&2
    fail=1
  fi
done
exit $fail
