#!/usr/bin/env bash
# Takes a screenshot of a window program on the demo workspace under a virtual X server.
#
# Usage: scripts/screenshot.sh PROGRAM OUT.png [SECONDS] [-- COMMAND...]
#   PROGRAM  Evolay, Tapclock, tapview or Kanadojo (started through scripts/open-demo.sh)
# Environment: WB_SHOT_LANG, the locale of the window (default C.UTF-8: English);
#   WB_SHOT_SCREEN, the virtual screen's size (default 1280x1024); QT_SCALE_FACTOR,
#   when set, scales the window as on a high-density screen (2: twice the pixels).
#   SECONDS  how long the program runs before the picture is taken (default 3)
#   COMMAND  optional: run inside the X session after the program has started and
#            before the picture is taken (for example "xdotool key Down Right"; the
#            program's window has the keyboard focus); DISPLAY is set for it, and
#            WB_SHOT_WINDOW holds the window's id.
# The picture shows the program's top-level window only, cropped to it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: scripts/screenshot.sh PROGRAM OUT.png [SECONDS] [-- COMMAND...]}
out=${2:?usage: scripts/screenshot.sh PROGRAM OUT.png [SECONDS] [-- COMMAND...]}
seconds=${3:-3}
shift $(( $# >= 3 ? 3 : $# ))
[ "${1:-}" = "--" ] && shift
case "$out" in /*) ;; *) out=$PWD/$out ;; esac

bash "$root/scripts/install-deps.sh"
workspace=$(mktemp -d "${TMPDIR:-/tmp}/$program-shot.XXXXXX")
# The windows remember sizes and options per user: a fresh settings folder
# gives every picture the windows' first-start state.
export XDG_CONFIG_HOME=$workspace/.config
export WB_SHOT_PROGRAM=$program WB_SHOT_OUT=$out WB_SHOT_SECONDS=$seconds WB_SHOT_ROOT=$root \
  WB_SHOT_WORKSPACE=$workspace
# Fixed fonts and no desktop theme, so that reruns give the same picture.
# The windows speak English under C.UTF-8 and Japanese under ja_JP.UTF-8
# (WB_SHOT_LANG=ja_JP.UTF-8).
export QT_QPA_PLATFORM=xcb LANG=${WB_SHOT_LANG:-C.UTF-8}
xvfb-run -a -s "-screen 0 ${WB_SHOT_SCREEN:-1280x1024}x24" bash -c '
  set -euo pipefail
  bash "$WB_SHOT_ROOT/scripts/open-demo.sh" "$WB_SHOT_PROGRAM" "$WB_SHOT_WORKSPACE" &
  pid=$!
  sleep "$WB_SHOT_SECONDS"
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  # There is no window manager to give the window the keyboard: do it here,
  # so that keys typed by COMMAND (xdotool key ...) reach the program.
  xdotool windowfocus --sync "$window"
  if [ $# -gt 0 ]; then WB_SHOT_WINDOW=$window "$@"; fi
  sleep 0.5
  import -window "$window" "$WB_SHOT_OUT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' screenshot "$@"
echo "screenshot.sh: wrote $out" >&2
