#!/usr/bin/env bash
# Runs sound_bench (play-to-mixed latency at start, after a reopen and in steady play) on
# each backend: SDL's dummy driver, PulseAudio with a null sink, PipeWire's PulseAudio
# service with a null sink (through SDL's PulseAudio driver) and the same PipeWire server
# through SDL's own PipeWire driver. The servers run in private runtime folders.
# Usage: bench/sound/sound_backends.sh [build-dir] [--quick] [backend...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
quick=
if [ "${1:-}" = --quick ]; then quick=--quick; shift; fi
backends=("$@")
((${#backends[@]})) || backends=(dummy pulseaudio pipewire-pulse pipewire)
source "$here/sound_servers.sh"
trap stop_backend EXIT
for backend in "${backends[@]}"; do
  echo "== $backend"
  start_backend "$backend"
  sleep 1
  "$build/bench/sound/sound_bench" "$build" $quick 2>/dev/null
  stop_backend
done
