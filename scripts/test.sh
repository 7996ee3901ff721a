#!/usr/bin/env bash
# Builds everything into build/ and runs every test; then builds the device core and the
# high-score store with AddressSanitizer and UndefinedBehaviorSanitizer and runs their tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The browser version, end to end in headless Chromium.
scripts/test-web.sh

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMONEYFALL_CORE_ONLY=ON \
  -DMONEYFALL_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")
