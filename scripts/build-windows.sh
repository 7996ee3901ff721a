#!/usr/bin/env bash
# Cross-builds the libretro core for 64-bit Windows (moneyfall_libretro.dll) with Debian's
# MinGW-w64 into build-windows/, and runs the device core's tests and the libretro tests there
# under wine. Installs, with apt-get, whatever of that this Debian 12 machine does not have yet
# (as root, or through sudo). The wine prefix lives in build-windows/wine.
set -euo pipefail
cd "$(dirname "$0")/.."

# cmake, retroarch-dev (libretro.h) and libstb-dev (stb_image.h): the native build's packages.
# googletest: GoogleTest's sources, built for Windows inside the cross build.
packages=(cmake retroarch-dev libstb-dev googletest g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  as_root=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root: run as root or install sudo." >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMONEYFALL_LIBRETRO_ONLY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target moneyfall_libretro core_test files_test libretro_test

# The prefix is made once, before the tests start wine several at a time; no display is used
# and nothing is written outside the build folder.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY=
export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wine wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log" >&2; exit 1; }
  wineserver --wait
fi
# One wine server for all the tests, instead of one started per test program.
wineserver --persistent=10
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
