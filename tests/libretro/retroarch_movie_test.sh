#!/usr/bin/env bash
# Records a movie of the core in the real RetroArch on a private Xvfb server while keys are
# pressed in its window (Enter: the mode button; the arrows: start and move), replays it, and
# requires the replay's last frame to be the recording's, pixel for pixel. RetroArch 1.14
# writes every input answer twice, so the replay runs with the core's option for its movies.
# Usage: retroarch_movie_test.sh CORE
set -euo pipefail
core=$1
frames=600

source "$(dirname "$0")/retroarch_session.sh"

mkdir -p "$work/config/retroarch/config/Moneyfall" "$work/saves" "$work/states" "$work/cores"
cp "$core" "$(dirname "$core")/moneyfall_libretro.info" "$work/cores/"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work

# The recording runs at the core's 60 frames a second so that the keys land inside it.
cat >"$work/config/retroarch.cfg" <<CFG
audio_driver = "null"
audio_enable = "false"
video_driver = "gl"
video_vsync = "false"
vrr_runloop_enable = "true"
video_gpu_screenshot = "false"
savefile_directory = "$work/saves"
savestate_directory = "$work/states"
screenshot_directory = "$work"
config_save_on_exit = "false"
pause_nonactive = "false"
menu_driver = "rgui"
libretro_directory = "$work/cores"
libretro_info_path = "$work/cores"
CFG
options=$work/config/retroarch/config/Moneyfall/Moneyfall.opt

# The replay needs no keys: it runs as fast as it can.
echo 'vrr_runloop_enable = "false"' >"$work/config/unthrottled.cfg"

run() {  # run MOVIE_FLAG SCREENSHOT [RETROARCH_OPTION...]
  timeout 60 retroarch -c "$work/config/retroarch.cfg" "${@:3}" -L "$work/cores/$(basename "$core")" --verbose "$1" \
    "$work/movie.bsv" --max-frames=$frames --max-frames-ss --max-frames-ss-path="$2" \
    >>"$work/retroarch.log" 2>&1
}

echo 'moneyfall_movie_replay = "off"' >"$options"
run -R "$work/recorded.png" &
retroarch_pid=$!
window=
# A loaded machine (the tests run side by side) may take many seconds to show the window.
for _ in $(seq 600); do
  window=$(xdotool search --name RetroArch 2>/dev/null | head -1) && [[ -n $window ]] && break
  sleep 0.05
done
[[ -n $window ]] || { cat "$work/retroarch.log"; echo "no RetroArch window"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3
for key in Return Right Right Left Right Left Left; do
  xdotool keydown "$key"; sleep 0.12; xdotool keyup "$key"; sleep 0.25
done
wait "$retroarch_pid" || { cat "$work/retroarch.log"; echo "recording failed"; exit 1; }
retroarch_pid=

# The movie must hold pressed keys, or the replay has nothing to differ on.
python3 - "$work/movie.bsv" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
magic, _, _, state_size = struct.unpack("<4I", data[:16])
body = data[16 + state_size:]
answers = struct.unpack("<%dh" % (len(body) // 2), body)
if magic != 0x31565342 or not any(answers):
    sys.exit("the movie holds no input")
PY

echo 'moneyfall_movie_replay = "on"' >"$options"
run -P "$work/replayed.png" --appendconfig="$work/config/unthrottled.cfg" || { cat "$work/retroarch.log"; echo "replay failed"; exit 1; }

for shot in recorded replayed; do
  [[ -f $work/$shot.png ]] || { cat "$work/retroarch.log"; echo "no $shot screenshot"; exit 1; }
done
differing=$(compare -metric AE "$work/recorded.png" "$work/replayed.png" null: 2>&1 || true)
[[ $differing == 0 ]] || {
  [[ -n ${MONEYFALL_KEEP_SHOT:-} ]] && cp "$work/recorded.png" "$work/replayed.png" "$MONEYFALL_KEEP_SHOT"
  echo "the replay's last frame differs from the recording's in $differing pixels"
  exit 1
}
