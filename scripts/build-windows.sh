#!/usr/bin/env bash
# Cross-builds the libretro core for 64-bit Windows (moneyfall_libretro.dll) with Debian's
# MinGW-w64 into build-windows/, and runs the device core's tests and the libretro tests there
# under wine. Installs, with apt-get, whatever of that this Debian 12 machine does not have yet
# (as root, or through sudo). The wine prefix lives in build-windows/wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows

build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DMONEYFALL_BUILD_LIBRETRO=ON \
  -DMONEYFALL_BUILD_DESKTOP=OFF -DMONEYFALL_BUILD_STORE=OFF -DMONEYFALL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

# The prefix is made once, before the tests start wine several at a time; no display is used
# and nothing is written outside the build folder.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY=
export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wine wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log" >&2; exit 1; }
  wineserver --wait
fi
# One wine server of this prefix for all the tests, ended with the script: a server that
# shuts down while a test starts resets the test's connection. One left by an interrupted
# run is ended first.
wineserver --kill 2>/dev/null || true
wineserver --persistent
trap 'wineserver --kill' EXIT
# Wine's own service processes start with the first program and live as long as the server;
# started here, they hold none of ctest's output pipes open.
wine cmd /c exit >"$build/wine-session.log" 2>&1
# Now and then wine fails to start a test's program at all (it ends at once, printing
# nothing): a test that fails is run once more before it counts, here only.
(cd "$build" && ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2)
