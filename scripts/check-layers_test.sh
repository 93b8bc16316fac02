#!/usr/bin/env bash
# Runs scripts/check-layers.sh on a small made-up tree: the clean tree passes silently, and each
# planted include against the layers fails with its own line. Run by CTest (check_layers_test).
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

clean="$scratch/clean"
put() {  # put <file> <lines...>: writes the file below the clean tree
  mkdir -p "$(dirname "$clean/$1")"
  local file=$1
  shift
  printf '%s\n' "$@" >"$clean/$file"
}
put CMakeLists.txt \
  'set(WB_LIBRARY_DIRS base testsupport base/qt lib)' \
  'set(WB_PROGRAM_DIRS lib/cli prog prog/window tool  # a comment' \
  '    )' \
  'set(WB_TEST_DIRS tests fuzz)' \
  'set(WB_DIRS ${WB_LIBRARY_DIRS} ${WB_PROGRAM_DIRS} ${WB_TEST_DIRS})' \
  'set(WB_GUI_DIRS base/qt prog/window)'
put base/a.h '#pragma once'
put base/a.cpp '#include "base/a.h"' '#include <vector>'
put base/a_test.cpp '#include "base/a.h"' '#include "testsupport/t.h"'
put lib/l.h '#include "base/a.h"'
put lib/l.cpp '#include "l.h"' '#include "lib/l.h"'
put lib/l_fixture.h '#include "testsupport/t.h"'
put testsupport/t.h '#include "base/a.h"'
put base/qt/q.h '#include "base/a.h"'
put prog/p.h '#include "base/qt/q.h"'
put prog/p_bench.cpp '#include "prog/p.h"' '#include "testsupport/t.h"'
put prog/window/w.h '#include "prog/p.h"' '#include "../p.h"'
put tool/t.h '#include "lib/l.h"'
put lib/cli/c.h '#include "lib/l.h"' '#include "../l.h"'
put fuzz/fuzz_tool.cpp '#include "tool/t.h"' '#include "prog/p.h"' '#include "testsupport/t.h"'
put tests/whole.cpp '#include "tool/t.h"' '#include "lib/cli/c.h"' '#include "testsupport/t.h"'

failures=0
fail() {
  echo "check_layers_test: $*" >&2
  failures=$((failures + 1))
}

if ! out=$(bash "$check" "$clean" 2>&1); then
  fail "the clean tree fails:"$'\n'"$out"
elif [ -n "$out" ]; then
  fail "the clean tree prints: $out"
fi

# <file that gets the include> | <include> | <expected line, empty when it passes>
# (the include becomes the file's last line)
cases=(
  'base/a.cpp|"lib/l.h"|base/a.cpp:3: base includes lib/l.h of lib'
  'base/a.cpp|"../lib/l.h"|base/a.cpp:3: base includes lib/l.h of lib'
  'base/qt/q.h|"lib/l.h"|base/qt/q.h:2: base/qt includes lib/l.h of lib'
  'lib/l.cpp|"prog/p.h"|lib/l.cpp:3: lib includes prog/p.h of prog'
  'lib/l.cpp|"cli/c.h"|lib/l.cpp:3: lib includes lib/cli/c.h of lib/cli'
  'lib/l.cpp|"testsupport/t.h"|lib/l.cpp:3: lib includes testsupport/t.h of testsupport'
  'prog/p.h|"testsupport/t.h"|prog/p.h:2: prog includes testsupport/t.h of testsupport'
  'prog/p.h|"prog/window/w.h"|prog/p.h:2: prog includes prog/window/w.h of prog/window'
  'tool/t.h|"prog/p.h"|tool/t.h:2: tool includes prog/p.h of prog'
  'tool/t.h|"lib/cli/c.h"|tool/t.h:2: tool includes lib/cli/c.h of lib/cli'
  'prog/window/w.h|"../../tool/t.h"|prog/window/w.h:3: prog/window includes tool/t.h of tool'
  'fuzz/fuzz_tool.cpp|"prog/window/w.h"|'
  'tests/whole.cpp|"prog/window/w.h"|'
  'tests/whole.cpp|"fuzz/fuzz_tool.cpp"|tests/whole.cpp:4: tests includes fuzz/fuzz_tool.cpp of fuzz'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$row"
  tree="$scratch/planted"
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  echo "#include $include" >>"$tree/$file"
  if out=$(bash "$check" "$tree" 2>/dev/null); then
    if [ -n "$expected" ]; then
      fail "#include $include in $file passes"
    fi
  elif [ -z "$expected" ]; then
    fail "#include $include in $file fails: $out"
  elif [ "$out" != "$expected" ]; then
    fail "#include $include in $file prints"$'\n'"$out"$'\n'"instead of"$'\n'"$expected"
  fi
done

# Without the plan the check cannot judge anything and says so.
for list in WB_PROGRAM_DIRS WB_LIBRARY_DIRS; do
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  sed -i "/set($list/,/)/d" "$tree/CMakeLists.txt"
  if bash "$check" "$tree" >/dev/null 2>&1; then
    fail "a tree without $list passes"
  fi
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check_layers_test: clean tree passes, ${#cases[@]} planted includes judged as expected"
