#!/usr/bin/env bash
# Builds everything into build/ and runs every test; then builds the device core, the stores
# and the libretro core with AddressSanitizer and UndefinedBehaviorSanitizer and runs their
# tests; then the Debian package; then cross-builds the libretro core for Windows and runs its
# tests under wine. Every part is switched on by name: build/ may have been configured by
# scripts/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)
# Every build below compiles through ccache, kept in build-ccache/: the Debian package's and the
# sanitizer's builds then reuse what the first compiled alike, and a second run is quick.
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_DIR=$PWD/build-ccache CCACHE_BASEDIR=$PWD \
  CCACHE_NOHASHDIR=true

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DMONEYFALL_BUILD_DESKTOP=ON -DMONEYFALL_BUILD_LIBRETRO=ON -DMONEYFALL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The browser version, end to end in headless Chromium.
scripts/test-web.sh

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMONEYFALL_CORE_ONLY=ON \
  -DMONEYFALL_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

# The Debian package: built, checked by lintian, installed into a private dpkg root, started
# from its menu entry and purged.
scripts/build-deb.sh
tests/install/deb_package_test.sh build-deb/moneyfall_*.deb

scripts/build-windows.sh
