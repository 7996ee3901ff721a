#!/usr/bin/env bash
# Runs the core in the real RetroArch on a private Xvfb server, has it load a save state of a
# game in play (the LOAD_STATE command on its standard input), and checks RetroArch's
# screenshot against the frames the test frontend gets from the core running on from the same
# state: the picture must be one of them, pixel for pixel.
# Usage: retroarch_smoke_test.sh CORE STATE_MAKER
set -euo pipefail
core=$1
state_maker=$2
frames=240

source "$(dirname "$0")/retroarch_session.sh"

mkdir -p "$work/config" "$work/saves" "$work/states" "$work/cores"
# RetroArch reads the info file (it says the core saves states) only for a core in its cores
# folder, and writes a cache there.
cp "$core" "$(dirname "$core")/moneyfall_libretro.info" "$work/cores/"
"$state_maker" save "$work/states/Moneyfall.state"

# Everything the servers and RetroArch keep goes into the work folder: the GL library finds
# its shader cache through XDG_CACHE_HOME or the user's entry in the password file, not $HOME.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work


cat >"$work/config/retroarch.cfg" <<CFG
audio_driver = "null"
audio_enable = "false"
video_driver = "gl"
video_vsync = "false"
video_gpu_screenshot = "false"
savefile_directory = "$work/saves"
savestate_directory = "$work/states"
screenshot_directory = "$work"
config_save_on_exit = "false"
pause_nonactive = "false"
stdin_cmd_enable = "true"
menu_driver = "rgui"
libretro_directory = "$work/cores"
libretro_info_path = "$work/cores"
CFG

# RetroArch reads the command at its first frames (slot 0 is "Moneyfall.state").
echo LOAD_STATE | \
  timeout 120 retroarch -c "$work/config/retroarch.cfg" -L "$work/cores/$(basename "$core")" --verbose \
  --max-frames=$frames --max-frames-ss --max-frames-ss-path="$work/shot.png" \
  >"$work/retroarch.log" 2>&1 || { cat "$work/retroarch.log"; echo "RetroArch failed"; exit 1; }

[[ -f $work/shot.png ]] || { cat "$work/retroarch.log"; echo "no screenshot"; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.png")
[[ $size == 662x375 ]] || { echo "screenshot is $size, not 662x375"; exit 1; }

[[ -n ${MONEYFALL_KEEP_SHOT:-} ]] && cp "$work/shot.png" "$MONEYFALL_KEEP_SHOT"
convert "$work/shot.png" -depth 8 "rgb:$work/shot.rgb"
"$state_maker" match "$work/states/Moneyfall.state" "$work/shot.rgb" $frames || {
  grep -iE "state|error" "$work/retroarch.log"
  exit 1
}
