#!/usr/bin/env bash
# Installs, with apt-get, whatever this Debian 12 machine does not have yet of what the game
# needs to build and run (no option: scripts/run.sh), or of what every part, its tests and the
# test tools need (--test), or its benchmarks (--bench), or the libretro core alone
# (--libretro), or the Debian package (--deb), or the libretro core built for Windows and its
# tests under wine (--windows). Runs as root, or through sudo.
set -euo pipefail

# libpulse-dev: the headers of the library the sound module loads at run time, where it is there.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev libsdl2-mixer-dev
          libpulse-dev fonts-liberation libxcb1-dev libfontconfig-dev qt6-wayland)
if [[ ${1:-} == --libretro ]]; then
  # The libretro core alone (scripts/install-retroarch-core.sh): no Qt, no SDL.
  packages=(build-essential cmake pkg-config retroarch-dev libstb-dev)
fi
if [[ ${1:-} == --windows ]]; then
  # No Qt, no SDL (scripts/build-windows.sh): MinGW-w64 with POSIX threads, wine, GoogleTest's
  # sources (built for Windows in the cross build) and the two header-only libraries.
  packages=(cmake retroarch-dev libstb-dev googletest g++-mingw-w64-x86-64-posix wine wine64)
fi
if [[ ${1:-} == --test || ${1:-} == --bench ]]; then
  # The tests and the soak bench build on GoogleTest; the libretro core on libretro's header
  # and stb_image.
  packages+=(libgtest-dev retroarch-dev libstb-dev)
fi
if [[ ${1:-} == --test ]]; then
  # The test command compiles through ccache.
  packages+=(ccache)
  # The end-to-end tests drive the real program on a virtual X server, bare and under a
  # window manager, and on a headless Wayland compositor (through a Qt plugin of the tests,
  # built on Qt's platform interface); the install test validates the desktop entry, the
  # metainfo and the manual page.
  packages+=(xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream man-db openbox
             wmctrl weston qt6-base-private-dev)
  # The icons are drawn again from their SVG source by assets/tools/render_icon.sh.
  packages+=(librsvg2-bin)
  # The libretro core's smoke test runs it in the real RetroArch.
  packages+=(retroarch)
  # The sound tests run a private PulseAudio server with a null sink and read it with pactl.
  packages+=(pulseaudio pulseaudio-utils)
  # The browser version's end-to-end tests: Debian's Chromium, driven from Node by
  # puppeteer-core (installed with npm ci from tests/web/package-lock.json).
  packages+=(emscripten nodejs chromium)
  # A Node.js from elsewhere brings its own npm; Debian's npm goes with Debian's Node.js only.
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ ${1:-} == --web ]]; then
  # The browser version: Debian's Emscripten (with the Node.js its optimizer runs on) and
  # python3 for laying out the site; nothing of the desktop.
  packages=(emscripten nodejs python3 cmake)
fi
if [[ ${1:-} == --bench ]]; then
  # bench/cpu and bench/sound run the program on a virtual X server against private
  # PulseAudio and PipeWire servers (PipeWire with its session manager and a session bus).
  packages+=(xvfb xdotool pulseaudio pulseaudio-utils pipewire-bin pipewire-pulse wireplumber
             dbus-daemon)
fi
if [[ ${1:-} == --deb ]]; then
  # The Debian package: CPack finds its dependencies with dpkg-shlibdeps, lintian checks it.
  packages+=(dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

as_root=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root: run as root or install sudo." >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
