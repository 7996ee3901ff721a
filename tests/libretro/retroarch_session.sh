# Sourced by the tests that run the real RetroArch: a work folder of their own, removed at the
# end with whatever they started (RetroArch, if `retroarch_pid` names it, then the X server),
# and a display of their own on Xvfb, whatever number is free, in DISPLAY.
work=$(mktemp -d)
xvfb_pid=
retroarch_pid=
cleanup() {
  [[ -n $retroarch_pid ]] && kill "$retroarch_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display")
