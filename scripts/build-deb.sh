#!/usr/bin/env bash
# Builds the Debian package of the desktop program into build-deb/ and checks it with lintian.
# The program is built in build-deb/build for the layout Debian gives games: /usr, the launcher
# in /usr/games, the program itself in /usr/lib/games/moneyfall.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --deb
from=build-deb/build
cmake -S . -B "$from" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DMONEYFALL_BUILD_DESKTOP=ON -DMONEYFALL_BUILD_LIBRETRO=OFF -DMONEYFALL_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DMONEYFALL_INSTALL_APPDIR=lib/games/moneyfall "$@" >/dev/null
cmake --build "$from" -j"$(nproc)" --target moneyfall moneyfall_sound_module moneyfall_gamepad_module
mkdir -p build-deb
rm -f build-deb/moneyfall_*.deb
cpack --config "$from/CPackConfig.cmake" -B "$PWD/build-deb" >build-deb/cpack.log ||
  { cat build-deb/cpack.log; exit 1; }
rm -rf build-deb/_CPack_Packages
deb=$(ls build-deb/moneyfall_*.deb)
# Errors fail the build; warnings are printed for whoever packages next.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "$deb"
