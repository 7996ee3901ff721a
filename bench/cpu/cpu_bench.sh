#!/usr/bin/env bash
# CPU use of the real program on a private Xvfb server: while the clock shows the time and
# nothing else happens, and while games are played. Reads the process's user + system time
# from /proc/PID/stat (all threads, in clock ticks) and the threads' run time from
# /proc/PID/task/*/schedstat (nanoseconds) over each span; prints % of one core.
# Usage: bench/cpu/cpu_bench.sh [build-dir] [seconds-per-span]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d /tmp/moneyfall-cpu-bench.XXXXXX)
xvfb=
program=
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"

(cd "$build" && exec ./moneyfall) >/dev/null 2>&1 &
program=$!

window_at() {  # title [min-x] -> "x y" of the first visible window with that title
  local id geometry
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      geometry=$(xdotool getwindowgeometry --shell "$id")
      eval "$geometry"
      if [ "$X" -ge "${2:--100000}" ]; then echo "$X $Y"; return 0; fi
    done
    sleep 0.05
  done
  echo "no window '$1'" >&2
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; }

read -r sx sy <<<"$(window_at 'About Moneyfall...')"
click $((sx + 142)) $((sy + 278))
read -r fx fy <<<"$(window_at 'Moneyfall Simulator' 0)"
xdotool mousemove 0 0

cpu_ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
run_ns() { cat /proc/"$program"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
hz=$(getconf CLK_TCK)
threads() {  # "tid name run-ns" per live thread
  local t
  for t in /proc/"$program"/task/*; do
    printf '%s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
  done 2>/dev/null | sort
}

span() {  # label seconds-of-activity-function
  local label=$1 act=$2 t0 c0 n0 t1 c1 n1
  threads >"$work/before"
  t0=$(date +%s%N); c0=$(cpu_ticks); n0=$(run_ns)
  "$act"
  t1=$(date +%s%N); c1=$(cpu_ticks); n1=$(run_ns)
  threads >"$work/after"
  awk -v l="$label" -v c=$((c1 - c0)) -v hz="$hz" -v n=$((n1 - n0)) -v t=$((t1 - t0)) \
    -v threads="$(ls /proc/"$program"/task | wc -l)" 'BEGIN {
      printf "  %-26s %6.1f s  utime+stime %6.3f %% of a core  (thread run time %6.3f %%, %d threads)\n",
             l, t / 1e9, 100 * c / hz / (t / 1e9), 100 * n / t, threads }'
  # Per thread (threads that ended during the span are left out of this line).
  join "$work/before" "$work/after" | awk -v t=$((t1 - t0)) '
    {printf "%s%s %.3f %%", (NR > 1 ? ", " : "    by thread: "), $2, 100 * ($5 - $3) / t}
    END {print ""}'
}

idle() { sleep "$seconds"; }

# A player: an arrow every half second, left and right in turn, and every three seconds the
# mode button, which re-arms the keys after a game over (game A, game B, clock, ...) and
# does nothing else while a game is on; the next arrow then starts a new game.
play() {
  local end=$(($(date +%s%N) + seconds * 1000000000)) n=0
  click $((fx + 103)) $((fy + 167))
  xdotool key Right
  while [ "$(date +%s%N)" -lt "$end" ]; do
    sleep 0.5
    n=$((n + 1))
    if [ $((n % 6)) -eq 0 ]; then click $((fx + 103)) $((fy + 167)); xdotool mousemove 0 0; fi
    if [ $((n % 2)) -eq 0 ]; then xdotool key Right; else xdotool key Left; fi
  done
}

echo "CPU of the program on a private Xvfb ($DISPLAY), SDL audio driver dummy, $(nproc) cores,"
echo "load average at start $(cut -d' ' -f1-3 /proc/loadavg) (goal: <= 1 % playing, <= 0.2 % clock idle)"
sleep 2
span "clock shown, no input" idle
span "games played" play
