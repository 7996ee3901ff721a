#!/usr/bin/env bash
# Installs the libretro core where RetroArch finds it: listed by name under Load Core, with
# its info file beside the others, so that RetroArch knows it saves states.
#
#   scripts/install-retroarch-core.sh --system   for every user, into the folders the system's
#                                                RetroArch reads (/etc/retroarch.cfg); root or sudo
#   scripts/install-retroarch-core.sh --user     for yourself, no root rights
#
# --from FOLDER takes the core from that build folder; without it, from build/ where the test
# command built it, or else it is built alone into build-libretro/.
#
# A user's RetroArch on Debian reads its cores and info files from the system's folders, which
# only root can write, and from one folder of each only. --user gives that user's RetroArch
# folders of its own under ~/.config/retroarch (cores/, info/), holding links to every core
# and info file of the folders it read before and the Moneyfall core itself, and points the
# user's settings at them. So that cores installed (or removed) later with apt are listed as
# they are, the links are made again at every start of RetroArch by a launcher,
# ~/.local/bin/retroarch (before the system's on a Debian user's PATH) and the menu entry
# ~/.local/share/applications/retroarch.desktop, which then start the system's RetroArch.
# Nothing is set for this core alone: RetroArch 1.14 saves no settings at all while a core's
# own settings file is in force, so a user's changes made then would be lost at quit. Run it
# with RetroArch closed (RetroArch writes its settings back when it quits).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=
from=
while (($#)); do
  case $1 in
    --system | --user) mode=$1 ;;
    --from) from=${2:?--from needs a folder}; shift ;;
    *) echo "usage: $0 --system|--user [--from BUILD_FOLDER]" >&2; exit 2 ;;
  esac
  shift
done
[[ -n $mode ]] || { echo "usage: $0 --system|--user [--from BUILD_FOLDER]" >&2; exit 2; }

info=src/libretro/moneyfall_libretro.info
if [[ -z $from ]]; then
  from=build
  if [[ ! -f $from/src/libretro/moneyfall_libretro.so ]]; then
    from=build-libretro
    scripts/install-deps.sh --libretro
    cmake -S . -B "$from" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
      -DMONEYFALL_BUILD_DESKTOP=OFF -DMONEYFALL_BUILD_LIBRETRO=ON -DMONEYFALL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$from" -j"$(nproc)" --target moneyfall_libretro
  fi
fi
core=$from/src/libretro/moneyfall_libretro.so
[[ -f $core ]] || { echo "$core is missing: build the target moneyfall_libretro first" >&2; exit 1; }

system_config=/etc/retroarch.cfg

# The value of a setting in a RetroArch settings file, "~" expanded; empty when not set.
setting() {
  local value
  [[ -f $2 ]] || return 0
  value=$(sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\"\(.*\)\"[[:space:]]*$/\1/p" "$2" 2>/dev/null | tail -1)
  [[ $value == "~"* ]] && value=$HOME${value:1}
  printf '%s' "${value%/}"
}

# Sets a setting in a RetroArch settings file: its line replaced, or added at the end.
set_setting() {
  local file=$3
  if grep -q "^[[:space:]]*$1[[:space:]]*=" "$file"; then
    KEY=$1 VALUE=$2 awk '$0 ~ "^[[:space:]]*" ENVIRON["KEY"] "[[:space:]]*=" {
      print ENVIRON["KEY"] " = \"" ENVIRON["VALUE"] "\""; next } { print }' "$file" >"$file.new"
  else
    { cat "$file"; [[ -s $file && -n $(tail -c 1 "$file") ]] && echo; printf '%s = "%s"\n' "$1" "$2"; } >"$file.new"
  fi
  mv "$file.new" "$file"
}

if [[ $mode == --system ]]; then
  cores=$(setting libretro_directory "$system_config")
  infos=$(setting libretro_info_path "$system_config")
  [[ -n $cores && -n $infos ]] || {
    echo "$system_config names no folder for cores and info files: is RetroArch installed?" >&2
    exit 1
  }
  as_root=()
  if ((EUID != 0)) && [[ -z ${DESTDIR:-} ]]; then as_root=(sudo); fi
  "${as_root[@]}" install -D -m 644 "$core" "${DESTDIR:-}$cores/moneyfall_libretro.so"
  "${as_root[@]}" install -D -m 644 "$info" "${DESTDIR:-}$infos/moneyfall_libretro.info"
  echo "Installed into ${DESTDIR:-}$cores and ${DESTDIR:-}$infos"
  exit 0
fi

folder=${XDG_CONFIG_HOME:-$HOME/.config}/retroarch
config=$folder/retroarch.cfg
launcher=$HOME/.local/bin/retroarch
menu_entry=${XDG_DATA_HOME:-$HOME/.local/share}/applications/retroarch.desktop
mkdir -p "$folder"
# A first start of RetroArch begins from the system's settings too.
[[ -f $config ]] || { if [[ -f $system_config ]]; then cp "$system_config" "$config"; else : >"$config"; fi; }

cores=$folder/cores
infos=$folder/info
# The folders RetroArch read before, which the links follow: the settings' own, or, once they
# name this user's folders, those an earlier install's launcher follows.
system_cores=$(setting libretro_directory "$config")
system_infos=$(setting libretro_info_path "$config")
if [[ $system_cores == "$cores" || $system_infos == "$infos" ]]; then
  system_cores= system_infos=
  [[ -f $launcher ]] && eval "$(grep -E '^system_(cores|infos)=' "$launcher")"
fi
mkdir -p "$cores" "$infos"

# link_new FROM TO PATTERN: what FROM holds, linked into TO (nothing of TO's own replaced),
# and the links into FROM whose file is gone removed.
link_new() {
  [[ -n $1 && -d $1 && $1 != "$2" ]] || return 0
  local f
  for f in "$2"/$3; do
    [[ -L $f && ! -e $f && $(readlink "$f") == "$1"/* ]] && rm -f "$f"
  done
  for f in "$1"/$3; do
    [[ -e $f && ! -e $2/${f##*/} && ! -L $2/${f##*/} ]] && ln -s "$f" "$2/"
  done
  return 0
}
link_new "$system_cores" "$cores" '*.so'
link_new "$system_infos" "$infos" '*.info'
install -m 644 "$core" "$cores/moneyfall_libretro.so"
install -m 644 "$info" "$infos/moneyfall_libretro.info"
set_setting libretro_directory "$cores" "$config"
set_setting libretro_info_path "$infos" "$config"

# The system's RetroArch: the first on the PATH that is not this launcher.
real=
while read -r candidate; do
  [[ $(realpath "$candidate") != "$(realpath -m "$launcher")" ]] && { real=$candidate; break; }
done < <(type -ap retroarch)
real=${real:-/usr/bin/retroarch}
mkdir -p "${launcher%/*}"
{
  echo '#!/usr/bin/env bash'
  echo '# Written by Moneyfall Simulator'"'"'s install-retroarch-core.sh --user: links the cores and'
  echo '# info files installed since into this user'"'"'s RetroArch folders (and drops the links to'
  echo '# those removed), then starts RetroArch. Remove it, and the menu entry of the same name in'
  echo '# ~/.local/share/applications, to go back to the system'"'"'s RetroArch as it is.'
  printf 'system_cores=%q
system_infos=%q
' "$system_cores" "$system_infos"
  declare -f link_new
  printf 'link_new "$system_cores" %q %q
' "$cores" '*.so'
  printf 'link_new "$system_infos" %q %q
' "$infos" '*.info'
  printf 'exec %q "$@"
' "$real"
} >"$launcher.new"
chmod 755 "$launcher.new"
mv "$launcher.new" "$launcher"
# The menu's RetroArch starts through the launcher too.
for entry in /usr/share/applications/retroarch.desktop; do
  [[ -f $entry ]] || continue
  mkdir -p "${menu_entry%/*}"
  LAUNCHER=$launcher awk '/^(Try)?Exec=/ { sub(/^(Try)?Exec=[^ ]*/, substr($0, 1, index($0, "=")) ENVIRON["LAUNCHER"]) } { print }' \
    "$entry" >"$menu_entry"
done

# An earlier install set this core's Controls to one port in a settings file for this core
# alone; RetroArch 1.14 saves nothing while such a file is in force. Removed if it is that one.
overrides=$(setting rgui_config_directory "$config")
overrides=${overrides:-$folder/config}/Moneyfall
if [[ -f $overrides/Moneyfall.cfg && $(cat "$overrides/Moneyfall.cfg") == 'input_max_users = "1"' ]]; then
  rm -f "$overrides/Moneyfall.cfg"
  rmdir "$overrides" 2>/dev/null || true
fi
echo "Installed into $cores and $infos; $config now reads cores and info files from there;"
echo "$launcher starts RetroArch with the cores installed since linked there too"
