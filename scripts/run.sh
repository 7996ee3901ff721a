#!/usr/bin/env bash
# Builds the game into build/ and starts it from there, where SOUND/, readme.txt and
# whatsnew.txt sit beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target moneyfall
cd build
exec ./moneyfall
