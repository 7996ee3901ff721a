#!/usr/bin/env bash
# Installs the Debian package with dpkg into a private root (its own package database, so the
# machine's own files are never touched), starts the game as the menu entry does, then purges
# the package: nothing of it may be left.
# Usage: deb_package_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
id=org.example.Quillon.Moneyfall

work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
# The libraries it depends on are the machine's own, outside this root's database.
dpkg_here() {
  dpkg --root="$root" --admindir="$admin" --force-not-root --force-depends \
    --force-script-chrootless --no-triggers --log="$work/dpkg.log" "$@"
}
# Qt's Wayland plugin is loaded at run time, so the library scan cannot find it: it is named.
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland is not recommended"
dpkg_here -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i"; }
[[ $(dpkg-query --admindir="$admin" -W -f='${Status}' moneyfall) == "install ok installed" ]] ||
  fail "the package is not installed"

# The menu entry's command, as installed, run inside the private root.
entry=$root/usr/share/applications/$id.desktop
[[ -f $entry ]] || fail "no menu entry $entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ $exec_line == /usr/games/moneyfall ]] || fail "the menu entry runs '$exec_line'"
program=$(realpath "$root/usr/lib/games/moneyfall/moneyfall")
(cd / && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config \
  XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work exec "$root$exec_line") >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$program" ]] && break
  sleep 0.1
done
[[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$program" ]] ||
  { cat "$work/run.log"; fail "the menu entry did not start $program"; }
[[ $(readlink "/proc/$pid/cwd") == "$(realpath "$root/usr/share/moneyfall")" ]] ||
  fail "the program does not run in its data folder"
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$work/run.log"; fail "the program ended within a second"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

dpkg_here -P moneyfall >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg -P"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path './var/lib' \
  -not -path './var' | sort | tr '\n' ' ')
[[ -z $left ]] || fail "after purging, the root holds: $left"
echo "package: installed, started from the menu entry, purged without a trace"
