#!/usr/bin/env bash
# Installs, as root on Debian 12, every package the workbench needs to build,
# test, benchmark, fuzz and rebuild its demo data. Idempotent: when everything is
# present it installs nothing and prints nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  g++ clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  mozc-server emacs-mozc-bin
  fonts-ipafont-mincho fonts-ipafont-gothic fontconfig
  locales libc-bin
  manpages-ja kakasi nkf
  python3 parallel
  linux-perf valgrind
  clang-format
  xvfb xauth xdotool imagemagick openbox
  libx11-6 libxtst6
  scdoc desktop-file-utils appstream bash-completion
  dpkg-dev fakeroot lintian
  openssh-server openssh-client rsync procps
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: missing packages: ${missing[*]}" >&2
  echo "install-deps.sh: run this script as root to install them" >&2
  exit 1
fi

echo "install-deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# No package may start its service here: openssh-server is for the tests'
# own server on the loopback address, never for a server on every interface.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' >"$policy"
  chmod 755 "$policy"
  trap 'rm -f "$policy"' EXIT
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
