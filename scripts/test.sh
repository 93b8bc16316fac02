#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the includes against the layers, configures,
# builds and runs every test through CTest: the normal build first, then the AddressSanitizer +
# UBSan build of the same tests.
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
