#!/usr/bin/env bash
# Start-up of the program until its splash window is on the screen, its CPU time by then
# and its peak memory, beside a bare Qt window (the yardstick) and a program that shows only
# the splash window (the floor), all built in the same tree. The three run in turn, run after
# run, on a private Xvfb server, so a busy moment of the machine falls on all of them alike;
# medians are printed.
#
# The fonts installed move every figure (with 1,700 fonts a splash alone is 1.5x a bare
# window), so all three see the same fixed set: DejaVu and Liberation, through a fontconfig
# file of our own.
#
# At each screen scale (QT_SCALE_FACTOR, for all three) the program is timed twice a round:
# with a cold picture cache (emptied before the run: it renders its pictures for the scale)
# and with a warm one (kept from the run before).
#
# Usage: bench/startup/startup_bench.sh [build-dir] [runs] [scales]
#   (runs: default 15; scales: default "1 1.25")
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
scales=${3:-1 1.25}
work=$(mktemp -d /tmp/moneyfall-startup-bench-XXXXXX)
# A display number of the server's own choice: other servers may run on this machine.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 number <"$work/display"
export DISPLAY=:$number SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

fonts="DejaVu + Liberation"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir>$work/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf
# The system's own conf.d adds no font folders of its own on Debian (they come from
# fonts.conf, which this file replaces), only rules; the cache is built once before timing.
fc-cache "$work/fontcache" >/dev/null 2>&1 || true

# The moment a window is mapped, read off the server's own notification rather than by
# polling: a poller started again and again would compete for the two cores with the
# program it times. Each "MapNotify" line that xev prints on the root window is stamped
# with the time it was read (bash's own clock: no process started per stamp) and handed
# through a pipe that the measuring side waits on, sleeping, until the stamp comes.
mkfifo "$work/maps"
exec 7<>"$work/maps"
stamp_maps() {
  stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    [[ $line == MapNotify* ]] && echo "${EPOCHREALTIME/./}"
  done >"$work/maps"
}
stamp_maps &
stamper=$!
trap 'kill $stamper $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 0.5

measure() {  # program -> "tenths-of-ms kB cpu-ms" of one run, up to its first window mapped
  local program=$1
  local t0 pid t1 rss cpu stale
  # Maps of the run before (a window shown later) are not this run's.
  while read -r -t 0.05 -u 7 stale; do :; done
  t0=${EPOCHREALTIME/./}
  (cd "$build" && exec "$program") >/dev/null 2>>"$work/stderr" &
  pid=$!
  if ! read -r -t 20 -u 7 t1; then
    echo "$program did not show a window:" >&2
    tail -5 "$work/stderr" >&2
    exit 1
  fi
  # CPU time of its threads by now (a thread that already ended is not counted); peak
  # memory once things settled.
  cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {print int(ns / 1e6)}')
  sleep 0.5
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((t1 - t0) / 100)) $rss $cpu"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
tenths() { awk '{printf "%.1f", $1 / 10}'; }

bare="$build/bench/startup/bare_window"
floor="$build/bench/startup/splash_only"
program="$build/moneyfall"
column() { cut -d' ' -f"$2" "$work/$1" | median; }
ratio() {
  awk -v a="$(column "$1" 1)" -v b="$(column bare 1)" -v c="$(column "$1" 3)" \
    -v d="$(column bare 3)" -v e="$(column "$1" 2)" -v f="$(column bare 2)" \
    'BEGIN {printf "%5.2fx  %5.2fx CPU  %5.2fx", a/b, (d > 0 ? c/d : 0), e/f}'
}
for scale in $scales; do
  export QT_SCALE_FACTOR=$scale
  rm -f "$work"/bare "$work"/floor "$work"/cold "$work"/warm
  # One unmeasured run each: the fontconfig cache, the page cache.
  measure "$bare" >/dev/null
  measure "$floor" >/dev/null
  measure "$program" >/dev/null
  for _ in $(seq "$runs"); do
    measure "$bare" >>"$work/bare"
    measure "$floor" >>"$work/floor"
    rm -rf "$work/cache"
    measure "$program" >>"$work/cold"
    measure "$program" >>"$work/warm"
  done

  echo "Start-up until the first window is shown, CPU by then, and peak RSS, at scale $scale"
  echo "(median of $runs alternating runs, Qt platform xcb on Xvfb, fonts: $fonts)"
  for who in bare floor cold warm; do
    case $who in
      bare) label="bare Qt window" ;;
      floor) label="splash window only" ;;
      cold) label="Moneyfall, cold cache" ;;
      warm) label="Moneyfall, warm cache" ;;
    esac
    printf '  %-22s %5.1f ms  %5d ms CPU  %7d kB\n' "$label" "$(column $who 1 | tenths)" \
      "$(column $who 3)" "$(column $who 2)"
  done
  echo "  ratio to the bare window:"
  echo "    splash window only     $(ratio floor)   (the floor)"
  echo "    Moneyfall, cold cache  $(ratio cold)"
  echo "    Moneyfall, warm cache  $(ratio warm)   (goal <= 1.25x start-up and memory)"
done
