#!/usr/bin/env bash
# CPU use of the real program on a private Xvfb server: while the clock shows the time and
# nothing else happens, and while games are played, on each sound backend. Reads the
# process's user + system time from /proc/PID/stat (all threads, in clock ticks) and the
# threads' run time from /proc/PID/task/*/schedstat (nanoseconds) over each span; prints % of
# one core. For the sound server (PulseAudio, or PipeWire with its session manager and its
# PulseAudio service) the same CPU figure; for both, wakeups per second: the context switches
# of all their threads over the span.
# Usage: bench/cpu/cpu_bench.sh [build-dir] [seconds-per-span] [backend...]
#   backends: dummy (SDL's silent driver, the default), pulseaudio, pipewire-pulse, pipewire
#   (bench/sound/sound_servers.sh: each server in a private folder with a null sink)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
backends=("$@")
((${#backends[@]})) || backends=(dummy)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
source "$here/../sound/sound_servers.sh"

work=$(mktemp -d /tmp/moneyfall-cpu-bench.XXXXXX)
xvfb=
program=
stop_program() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  program=
}
cleanup() {
  stop_program
  stop_backend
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
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_CONFIG_HOME"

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

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
pids_ticks() {  # pid... -> their utime + stime
  local pid sum=0
  for pid in "$@"; do sum=$((sum + $(cpu_ticks "$pid"))); done
  echo "$sum"
}
switches() {  # pid... -> context switches of all their threads so far
  local pid
  for pid in "$@"; do cat /proc/"$pid"/task/*/status; done 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {printf "%d", s}'
}
run_ns() { cat /proc/"$program"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
hz=$(getconf CLK_TCK)
threads() {  # "tid name run-ns" per live thread
  local t
  for t in /proc/"$program"/task/*; do
    printf '%s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
  done 2>/dev/null | sort
}

span() {  # label activity-function
  local label=$1 act=$2 t0 c0 n0 w0 s0 sw0 t1 c1 n1 w1 s1 sw1
  threads >"$work/before"
  t0=$(date +%s%N); c0=$(cpu_ticks "$program"); n0=$(run_ns); w0=$(switches "$program")
  s0=$(pids_ticks "${SERVER_PIDS[@]}"); sw0=$(switches "${SERVER_PIDS[@]}")
  "$act"
  t1=$(date +%s%N); c1=$(cpu_ticks "$program"); n1=$(run_ns); w1=$(switches "$program")
  s1=$(pids_ticks "${SERVER_PIDS[@]}"); sw1=$(switches "${SERVER_PIDS[@]}")
  threads >"$work/after"
  awk -v l="$label" -v c=$((c1 - c0)) -v hz="$hz" -v n=$((n1 - n0)) -v t=$((t1 - t0)) \
    -v w=$((w1 - w0)) -v threads="$(ls /proc/"$program"/task | wc -l)" 'BEGIN {
      printf "  %-26s %5.1f s  utime+stime %6.3f %% of a core (thread run time %6.3f %%, %d threads), %7.1f wakeups/s\n",
             l, t / 1e9, 100 * c / hz / (t / 1e9), 100 * n / t, threads, w / (t / 1e9) }'
  if ((${#SERVER_PIDS[@]})); then
    awk -v c=$((s1 - s0)) -v hz="$hz" -v t=$((t1 - t0)) -v w=$((sw1 - sw0)) 'BEGIN {
      printf "    sound server                 utime+stime %6.3f %% of a core, %7.1f wakeups/s\n",
             100 * c / hz / (t / 1e9), w / (t / 1e9) }'
  fi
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

echo "CPU of the program on a private Xvfb ($DISPLAY), $(nproc) cores, load average at start"
echo "$(cut -d' ' -f1-3 /proc/loadavg) (goal: <= 1 % playing, <= 0.2 % clock idle, sound server idle)"
for backend in "${backends[@]}"; do
  start_backend "$backend"
  echo "sound backend $backend (SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-unset, the program chooses})"
  (cd "$build" && exec ./moneyfall) >/dev/null 2>&1 &
  program=$!
  read -r sx sy <<<"$(window_at 'About Moneyfall...')"
  click $((sx + 142)) $((sy + 278))
  read -r fx fy <<<"$(window_at 'Moneyfall Simulator' 0)"
  xdotool mousemove 0 0
  # The audio device closes after three seconds without a sound; the idle span starts after.
  sleep 5
  span "clock shown, no input" idle
  span "games played" play
  stop_program
  stop_backend
done
