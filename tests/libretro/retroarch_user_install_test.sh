#!/usr/bin/env bash
# The --user install with a new user whose RetroArch reads its cores from "system" folders of
# the test's own: RetroArch saves a setting changed while the core is loaded at quit (no
# settings file for this core alone stops it, and an earlier install's is removed), and the
# launcher the install writes lists a core installed into those folders after the install and
# no longer lists one removed since.
# Usage: retroarch_user_install_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/retroarch_session.sh"
fail() { echo "FAILED: $*" >&2; exit 1; }

export HOME=$work/person XDG_CONFIG_HOME=$work/person/.config XDG_CACHE_HOME=$work/person/.cache
export XDG_DATA_HOME=$work/person/.local/share XDG_RUNTIME_DIR=$work/person/run
mkdir -p "$XDG_CONFIG_HOME/retroarch" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
config=$XDG_CONFIG_HOME/retroarch/retroarch.cfg
launcher=$HOME/.local/bin/retroarch

# Another core as a package would install it: a copy of this one under another name, with an
# info file naming it.
system=$work/system
mkdir -p "$system/cores" "$system/info"
add_system_core() {  # add_system_core NAME DISPLAY_NAME
  cp "$build/src/libretro/moneyfall_libretro.so" "$system/cores/$1_libretro.so"
  sed -e "s/^display_name = .*/display_name = \"$2\"/" -e "s/^corename = .*/corename = \"$1\"/" \
    "$source_folder/src/libretro/moneyfall_libretro.info" >"$system/info/$1_libretro.info"
}
add_system_core early "Early Core"
# The system's settings, their folders moved to the test's.
sed -e "s|^libretro_directory = .*|libretro_directory = \"$system/cores\"|" \
    -e "s|^libretro_info_path = .*|libretro_info_path = \"$system/info\"|" \
    /etc/retroarch.cfg >"$config"
# What an earlier install left: this core's Controls set to one port, in a file for it alone.
mkdir -p "$XDG_CONFIG_HOME/retroarch/config/Moneyfall"
echo 'input_max_users = "1"' >"$XDG_CONFIG_HOME/retroarch/config/Moneyfall/Moneyfall.cfg"

"$source_folder/scripts/install-retroarch-core.sh" --user --from "$build" >/dev/null
[[ -x $launcher ]] || fail "no launcher at $launcher"
[[ ! -e $XDG_CONFIG_HOME/retroarch/config/Moneyfall/Moneyfall.cfg ]] ||
  fail "the earlier install's settings file for the core is still there"
grep -q "^Exec=$launcher" "$XDG_DATA_HOME/applications/retroarch.desktop" ||
  fail "the menu entry does not start the launcher"

# The runs' own settings, in the user's settings themselves: RetroArch 1.14 saves nothing at
# quit when started with --appendconfig, as with a core's own settings file. No sound, a plain
# menu, commands read from the standard input, the settings saved at quit.
put() {  # put KEY VALUE: the setting's lines replaced by one
  sed -i "/^$1 = /d" "$config"
  printf '%s = "%s"\n' "$1" "$2" >>"$config"
}
put audio_driver null
put audio_enable false
put video_driver gl
put video_vsync false
put menu_driver rgui
put stdin_cmd_enable true
put config_save_on_exit true

# The display names of the cores RetroArch lists, one a line, sorted.
listed_cores() {
  listed_cores_json "$XDG_CONFIG_HOME/retroarch/info" | python3 -c '
import json, sys
print("\n".join(sorted(core["display_name"] for core in json.load(sys.stdin)["items"])))'
}
start_menu() {  # start_menu NAME: RetroArch through the launcher, without a core
  timeout 120 "$launcher" --max-frames=10 >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; fail "$1: RetroArch did not start"; }
}

start_menu first
[[ $(listed_cores) == $'Early Core\nMoneyfall Simulator' ]] ||
  fail "first start lists: $(listed_cores | tr '\n' ',')"
# A core installed after the install is listed; one removed is no longer.
add_system_core later "Later Core"
rm "$system/cores/early_libretro.so" "$system/info/early_libretro.info"
start_menu later
[[ $(listed_cores) == $'Later Core\nMoneyfall Simulator' ]] ||
  fail "after a core was installed and another removed, RetroArch lists: $(listed_cores | tr '\n' ',')"

# A setting changed while the core runs is saved at quit: the sound muted (a command on the
# standard input, as the hotkey would).
grep -q '^audio_mute_enable = "true"' "$config" && fail "the sound is already muted in the settings"
(sleep 2; echo MUTE; sleep 2) | timeout 120 "$launcher" -L "$XDG_CONFIG_HOME/retroarch/cores/moneyfall_libretro.so" \
  --max-frames=400 --verbose >"$work/core.log" 2>&1 ||
  { echo "exit statuses ${PIPESTATUS[*]}"; cat "$work/core.log"; fail "RetroArch failed with the core"; }
grep -q "Failed saving config" "$work/core.log" && fail "RetroArch failed to save its settings"
grep -q '^audio_mute_enable = "true"' "$config" || fail "the changed setting was not saved at quit"
# Installing again keeps following the test's system folders.
"$source_folder/scripts/install-retroarch-core.sh" --user --from "$build" >/dev/null
grep -q "^system_cores=$system/cores\$" "$launcher" || fail "a second install changed the folders followed"
echo "listed a core installed later; saved a setting changed with the core loaded"
