#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the includes against the layers, configures,
# builds and runs every test through CTest: the normal build first, then the AddressSanitizer +
# UBSan build of the same tests. Last it builds the libFuzzer targets (the clang fuzz preset) without
# running them, so that a change that breaks their build shows here; their kept inputs are replayed
# by the tests of the first two builds, and scripts/fuzz.sh fuzzes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset"
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
