#!/usr/bin/env bash
# Builds the game alone into build/ (no tests, no libretro core, no benchmarks) and starts it
# from there, where SOUND/, readme.txt and whatsnew.txt sit beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DMONEYFALL_BUILD_DESKTOP=ON -DMONEYFALL_BUILD_LIBRETRO=OFF -DMONEYFALL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target moneyfall
cd build
exec ./moneyfall
