#!/usr/bin/env bash
# The Debian package as CPack makes it from this build: it holds the
# programs, manual pages, desktop entries, icons, metainfo, completions, demo
# and documents under /usr and nothing else; it declares the libraries and
# the fonts the programs need; dpkg installs it into a scratch root and
# removes it again without a trace; lintian finds no error in it.
# Skipped (exit 77) without cpack's helpers (dpkg-deb, dpkg-shlibdeps).
#
#   bash package_test.sh BUILD-FOLDER
set -uo pipefail
build=$(realpath "$1")

for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! (cd "$build" && cpack -B "$scratch/out" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}

# The file list: everything under /usr, the wanted files there.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's:^\./:/:; s:/$::' | sort >"$scratch/files"
outside=$(grep -v -e '^/$' -e '^/usr$' -e '^/usr/' "$scratch/files")
[ -z "$outside" ] || fail "files outside /usr: $outside"
programs=(Evolay Tapclock tapview Kanadojo strokecost tapgrid tapjoin foldfix foldfix2 gramsub narrowconv
          pickslice gramcount kanaexport)
wanted=(/usr/share/doc/kana-workbench/copyright /usr/share/doc/kana-workbench/changelog.Debian.gz
        /usr/share/doc/kana-workbench/README.md /usr/share/kana-workbench/demo/Evolay.ini
        /usr/share/kana-workbench/scripts/search-seeds.sh
        /usr/share/metainfo/io.github.kanaworkbench.metainfo.xml
        /usr/share/bash-completion/completions/Evolay
        /usr/share/bash-completion/completions/kanaexport)
for p in "${programs[@]}" kana-new-workspace; do
  wanted+=("/usr/bin/$p" "/usr/share/man/man1/$p.1.gz")
done
wanted+=(/usr/share/bash-completion/completions/kana-new-workspace
         /usr/share/doc/kana-workbench/kanaexport/README.md
         /usr/share/doc/kana-workbench/evolay-ini.md /usr/share/kana-workbench/layouts/gojuon.vy1)
for p in Evolay Tapclock tapview Kanadojo; do
  wanted+=("/usr/share/applications/io.github.kanaworkbench.$p.desktop"
           "/usr/share/icons/hicolor/scalable/apps/io.github.kanaworkbench.$p.svg")
done
for f in "${wanted[@]}"; do
  grep -qxF "$f" "$scratch/files" || fail "the package lacks $f"
done
grep -q "$build\|/build/" <(dpkg-deb -c "$deb") && fail "the package holds build paths"

# What it declares.
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6svg6 libstdc++6 qt6-qpa-plugins fonts-ipafont-mincho \
         fonts-ipafont-gothic; do
  grep -q "\b$d\b" <<<"$depends" || fail "Depends does not name $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = kana-workbench ] || fail "the package is not called kana-workbench"
version=$(dpkg-deb -f "$deb" Version)
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/kana-workbench/changelog.Debian.gz |
            gzip -dc | sed -n '1s/.*(\(.*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's last entry is $changelog, the package $version"

# Install and remove with dpkg, into a root of its own (the dependencies are
# those of the real system, so they are not checked there).
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --force-depends --force-not-root --force-bad-path --log=/dev/null)
if "${dpkg_root[@]}" -i "$deb" >"$scratch/dpkg.log" 2>&1; then
  [ -x "$root/usr/bin/Evolay" ] || fail "dpkg -i did not install /usr/bin/Evolay"
  "${dpkg_root[@]}" --purge kana-workbench >>"$scratch/dpkg.log" 2>&1 || fail "dpkg --purge failed"
  left=$(cd "$root" && find . -path ./var -prune -o ! -type d -print)
  [ -z "$left" ] || fail "dpkg --purge left files: $left"
else
  cat "$scratch/dpkg.log"
  fail "dpkg -i failed"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || {
    cat "$scratch/lintian.log"
    fail "lintian finds errors"
  }
  cat "$scratch/lintian.log"
else
  echo "note: lintian is missing, the package was not checked with it"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "package test passed: $(basename "$deb"), $(wc -l <"$scratch/files") entries"
