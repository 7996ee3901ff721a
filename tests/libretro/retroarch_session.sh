# Sourced by the tests that run the real RetroArch: a work folder of their own, removed at the
# end with whatever they started (RetroArch, if `retroarch_pid` names it, then the X server),
# a display of their own on Xvfb, whatever number is free, in DISPLAY, and a reader of the
# cores RetroArch lists.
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

# The cores RetroArch lists, as JSON, read from the core information cache it writes into the
# info folder INFO at start (zlib chunks behind a "#RZIPv" header; where a core it had cached
# is gone, RetroArch 1.14 leaves its comma in the list). Usage: listed_cores_json INFO
listed_cores_json() {
  python3 - "$1/core_info.cache" <<'PY'
import re, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
if data.startswith(b'#RZIPv'):
    pos, text = 20, b''
    while pos < len(data):
        (n,) = struct.unpack_from('<I', data, pos)
        text += zlib.decompress(data[pos + 4:pos + 4 + n])
        pos += 4 + n
    data = text
print(re.sub(rb',(?=\s*[,\]])', b'', re.sub(rb'\[\s*,', b'[', data)).decode())
PY
}
