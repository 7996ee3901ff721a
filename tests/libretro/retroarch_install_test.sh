#!/usr/bin/env bash
# Installs the core as the README says, for a user and for the system (into a staging folder),
# and starts the real RetroArch with a new user's settings each time: the core must be listed
# by its name with save states on, and a state saved from it must be written.
# Usage: retroarch_install_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/retroarch_session.sh"
fail() { echo "FAILED: $*" >&2; exit 1; }

# What this test changes for RetroArch's run alone: no sound, a plain menu, commands read from
# the standard input, and the settings left as they are at the end.
cat >"$work/test.cfg" <<CFG
audio_driver = "null"
audio_enable = "false"
video_driver = "gl"
video_vsync = "false"
menu_driver = "rgui"
stdin_cmd_enable = "true"
config_save_on_exit = "false"
CFG

# A user with a home of its own and no RetroArch settings yet.
new_user() {
  export HOME=$work/$1 XDG_CONFIG_HOME=$work/$1/.config XDG_CACHE_HOME=$work/$1/.cache
  export XDG_RUNTIME_DIR=$work/$1/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# The core as RetroArch lists it.
listed_core() {
  listed_cores_json "$1" | python3 -c '
import json, sys
for core in json.load(sys.stdin)["items"]:
    if core.get("core_name") == "Moneyfall":
        print(core["display_name"], core["has_info"], core["savestate_support_level"])'
}

# Starts RetroArch as the user now set, without content, lets it list the cores, then starts
# the core and saves a state; checks both.
check_retroarch() {
  local config=$XDG_CONFIG_HOME/retroarch/retroarch.cfg cores infos states
  cores=$(sed -n 's/^libretro_directory = "\(.*\)"$/\1/p' "$config")
  infos=$(sed -n 's/^libretro_info_path = "\(.*\)"$/\1/p' "$config")
  states=$XDG_CONFIG_HOME/retroarch/states
  timeout 60 retroarch --appendconfig="$work/test.cfg" --max-frames=10 >"$work/$1-menu.log" 2>&1 ||
    { cat "$work/$1-menu.log"; fail "$1: RetroArch did not start"; }
  local listed
  listed=$(listed_core "${infos/#\~/$HOME}")
  [[ $listed == "Moneyfall Simulator True 3" ]] ||
    fail "$1: RetroArch lists the core as '$listed', not 'Moneyfall Simulator' with deterministic states"

  (sleep 2; echo SAVE_STATE; sleep 2) | timeout 60 retroarch --appendconfig="$work/test.cfg" \
    -L "${cores/#\~/$HOME}/moneyfall_libretro.so" --max-frames=400 --verbose \
    >"$work/$1-core.log" 2>&1 || { cat "$work/$1-core.log"; fail "$1: RetroArch failed with the core"; }
  grep -qi "does not support save states" "$work/$1-core.log" && fail "$1: save states are off"
  [[ -s $states/Moneyfall.state ]] || { grep -i state "$work/$1-core.log"; fail "$1: no state written"; }
  echo "$1: listed as '$listed'; a state of $(stat -c %s "$states/Moneyfall.state") bytes written"
}

# For a user, with no root rights needed.
new_user person
"$source_folder/scripts/install-retroarch-core.sh" --user --from "$build" >/dev/null
check_retroarch user
# Installing again changes nothing that was there.
folders() {  # every entry of the user's core and info folders, with where each link points
  find "$XDG_CONFIG_HOME/retroarch/cores" "$XDG_CONFIG_HOME/retroarch/info" -printf '%p -> %l\n' | sort
}
before=$(folders)
"$source_folder/scripts/install-retroarch-core.sh" --user --from "$build" >/dev/null
[[ $(folders) == "$before" ]] || fail "a second --user install changed the folders"
grep -c "^libretro_directory = " "$XDG_CONFIG_HOME/retroarch/retroarch.cfg" | grep -qx 1 ||
  fail "the settings name the cores folder more than once"

# For every user: into a staging copy of the system's folders; a new user's settings are the
# system's with those folders moved into the staging one.
DESTDIR=$work/stage "$source_folder/scripts/install-retroarch-core.sh" --system --from "$build" >/dev/null
new_user other
mkdir -p "$XDG_CONFIG_HOME/retroarch"
sed -e "s|^libretro_directory = \"|libretro_directory = \"$work/stage|" \
    -e "s|^libretro_info_path = \"|libretro_info_path = \"$work/stage|" \
    /etc/retroarch.cfg >"$XDG_CONFIG_HOME/retroarch/retroarch.cfg"
check_retroarch system
