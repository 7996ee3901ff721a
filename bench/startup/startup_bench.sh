#!/usr/bin/env bash
# Start-up of the program until its splash window is on the screen, and its peak memory,
# beside a bare Qt window built in the same tree. Runs each several times on a private
# Xvfb server and prints medians. Usage: bench/startup/startup_bench.sh [build-dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

measure() {  # program window-title -> "ms kB" per run
  local program=$1 title=$2
  local t0 pid t1 rss
  t0=$(date +%s%N)
  (cd "$build" && exec "$program") >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
  t1=$(date +%s%N)
  sleep 0.5
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(((t1 - t0) / 1000000)) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

report() {  # label program title
  local out
  out=$(for _ in $(seq "$runs"); do measure "$2" "$3"; done)
  local ms kb
  ms=$(cut -d' ' -f1 <<<"$out" | median)
  kb=$(cut -d' ' -f2 <<<"$out" | median)
  echo "$1 $ms $kb"
}

echo "Start-up until the first window is shown, and peak RSS (median of $runs runs)"
bare=$(report bare "$build/bench/startup/bare_window" "Bare window")
game=$(report moneyfall "$build/moneyfall" "About Moneyfall...")
read -r _ bms bkb <<<"$bare"
read -r _ gms gkb <<<"$game"
printf '  bare Qt window     %5d ms  %7d kB\n' "$bms" "$bkb"
printf '  Moneyfall splash   %5d ms  %7d kB\n' "$gms" "$gkb"
awk -v a="$gms" -v b="$bms" -v c="$gkb" -v d="$bkb" \
  'BEGIN {printf "  ratio              %5.2fx     %5.2fx   (goal <= 1.25x on both)\n", a/b, c/d}'
