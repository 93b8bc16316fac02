#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds the release build
# (preset default) and packs it with CPack into build/default/packages/,
# then shows what lintian says about it. Prints the package's path last.
#
#   bash scripts/package.sh            # then, as root: dpkg -i <the .deb>
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"
out=$PWD/build/default/packages
rm -rf "$out"
(cd build/default && cpack -B "$out" >/dev/null 2>&1)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/*.deb)
if command -v lintian >/dev/null; then
  # Errors fail the script; warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb" || {
    echo "package.sh: lintian found errors in $deb" >&2
    exit 1
  }
fi
echo "$deb"
