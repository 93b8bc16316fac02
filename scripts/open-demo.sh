#!/usr/bin/env bash
# Opens a window program on a scratch copy of the demo workspace demo/.
#
# Usage: scripts/open-demo.sh PROGRAM [FOLDER]
#   PROGRAM  Evolay, Tapclock, tapview or Kanadojo
#   FOLDER   the workspace to create (default: a new folder under $TMPDIR or /tmp)
# The program is taken from build/default (built first when missing). Tapclock gets
# no key-time file: the demo's save.log is synthetic and holds shifted keys too, so a
# drill starts from an empty table of the 33 unshifted keys' pairs instead. Kanadojo
# practises the demo's best layout (kanaexport/testdata/demo_best.vy1) on
# demo/practice.txt, with the demo's save.log for the expected speeds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  Evolay) binary=$root/build/default/evolay/window/Evolay ;;
  Tapclock) binary=$root/build/default/tapclock/window/Tapclock ;;
  tapview) binary=$root/build/default/tapview/window/tapview ;;
  Kanadojo) binary=$root/build/default/kanadojo/window/Kanadojo ;;
  *) echo "usage: scripts/open-demo.sh Evolay|Tapclock|tapview|Kanadojo [FOLDER]" >&2; exit 2 ;;
esac
if [ ! -x "$binary" ]; then
  (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default --target "$program")
fi

workspace=${2:-$(mktemp -d "${TMPDIR:-/tmp}/$program-demo.XXXXXX")}
mkdir -p "$workspace"
cp "$root"/demo/Evolay.ini "$root"/demo/freq0*.txt "$root"/demo/All*.txt "$workspace"/
if [ "$program" != Tapclock ]; then
  cp "$root"/demo/save.log "$workspace"/
fi
echo "open-demo.sh: starting $program in $workspace" >&2
cd "$workspace"
if [ "$program" = Kanadojo ]; then
  cp "$root"/kanaexport/testdata/demo_best.vy1 "$root"/demo/practice.txt "$workspace"/
  exec "$binary" --keytime save.log demo_best.vy1 practice.txt
fi
exec "$binary"
