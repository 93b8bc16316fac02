#!/usr/bin/env bash
# Types words with an exported layout in the real Mozc: installs the romaji
# table of LAYOUT with `kanaexport --install-mozc` into a scratch $HOME, starts
# Mozc's server there, sends the key strokes of each word through
# mozc_emacs_helper (one S-expression request per line, one reply line each)
# and compares the text Mozc commits on Enter with the word.
# mozc_server refuses to run as root, so as root both run as "nobody".
#
# Usage: mozc_typing_test.sh KANAEXPORT LAYOUT
# Exit 0 passed, 1 failed, 77 skipped (Mozc not installed).
set -euo pipefail

kanaexport=$1
layout=$2
server=/usr/lib/mozc/mozc_server
helper=$(command -v mozc_emacs_helper || true)
if [ ! -x "$server" ] || [ -z "$helper" ]; then
  echo "SKIPPED: Mozc is not installed (Debian packages mozc-server and emacs-mozc-bin;" \
    "scripts/install-deps.sh installs them)"
  exit 77
fi

# Words of the layout in demo_best.vy1 and their key strings: an unshifted
# kana, shifted kana of both hands (prefix t for the left hand, e for the
# right), voiced and semi-voiced kana (mark after the kana), a mark after a
# kana without a voiced form, and punctuation keys.
# The layout: unshifted keys ' , . p y f g c r l / a o e u i d h t n s - ; q j k x
# b m w v z \ give あ と る す こ ま の ん れ ゅ む ふ て ★ し か う い ☆ ゛ っ ー り た
# ょ は さ き く 、 。 ゜ ・; shifted: > な, Y ほ, E よ, A ぃ (left, after t), T に,
# ? 「, _ 」 (right, after e).
words=(
  "it. かな"           # pending か ends at the prefix t; left-hand shifted な
  "insyd がっこう"     # か゛ -> が; pending こ and う
  "kzc ぱん"           # は゜ -> ぱ
  "dnta ゔぃ"          # う゛ -> ゔ, then the fixed ぃ on A
  "ettyc にほん"       # right-hand shifted に (e t), left-hand shifted ほ (t y)
  "teh よい"           # the prefix t followed by the other prefix key e
  "cn ん゛"            # a mark after a kana without a voiced form
  "p-kz-v すーぱー。"  # punctuation keys
  "e/'e-\\ 「あ」・"    # shifted brackets, the quote and backslash keys
  "www. 、、、る"      # raw keys spelling "www." stay kana
)

run_as=()
if [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/kanaexport-mozc.XXXXXX")
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/.config"

HOME=$home "$kanaexport" --install-mozc "$layout"
[ -s "$home/.config/mozc/config1.db" ] || { echo "FAIL: no config1.db written"; exit 1; }
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  chmod 755 "$home"
fi

mozc_env=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home")
"${run_as[@]}" "${mozc_env[@]}" "$server" &
server_pid=$!
for _ in $(seq 100); do
  [ -e "$home/.config/mozc/.session.ipc" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "FAIL: mozc_server ended at start"; exit 1; }
  sleep 0.1
done
[ -e "$home/.config/mozc/.session.ipc" ] || { echo "FAIL: mozc_server did not come up"; exit 1; }

# One request per key (its character code), Enter after each word.
requests=$home/requests
{
  echo "(1 CreateSession)"
  n=2
  for entry in "${words[@]}"; do
    keys=${entry%% *}
    for ((i = 0; i < ${#keys}; i++)); do
      printf '(%d SendKey 1 %d)\n' "$n" "'${keys:i:1}"
      n=$((n + 1))
    done
    printf '(%d SendKey 1 enter)\n' "$n"
    n=$((n + 1))
  done
} >"$requests"
chmod 644 "$requests"
replies=$("${run_as[@]}" "${mozc_env[@]}" timeout 30 "$helper" <"$requests")
if ! grep -q '(emacs-event-id . 1)(emacs-session-id . 1)' <<<"$replies"; then
  echo "FAIL: no Mozc session 1:"
  echo "$replies" | head -5
  exit 1
fi

mapfile -t committed < <(grep -o '(result . ((type . string)(value . "[^"]*")' <<<"$replies" |
  sed 's/.*(value . "\(.*\)")$/\1/')
status=0
for ((w = 0; w < ${#words[@]}; w++)); do
  keys=${words[w]%% *}
  want=${words[w]#* }
  got=${committed[w]-<nothing>}
  if [ "$got" = "$want" ]; then
    echo "ok: typed $keys, Mozc committed $got"
  else
    echo "FAIL: typed $keys, Mozc committed $got, expected $want"
    status=1
  fi
done
[ ${#committed[@]} -eq ${#words[@]} ] || { echo "FAIL: ${#committed[@]} commits for ${#words[@]} words"; status=1; }
exit $status
