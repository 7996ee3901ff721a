# Sound servers for the benchmarks, each in a private runtime folder with a null sink as its
# only output, never the user's own: sourced by bench/cpu/cpu_bench.sh and
# bench/sound/sound_backends.sh.
#
#   start_backend NAME   dummy | pulseaudio | pipewire-pulse | pipewire
#       starts the server NAME needs and exports what a client needs to reach it:
#       XDG_RUNTIME_DIR, PULSE_SERVER, and SDL_AUDIODRIVER where the driver is forced
#       (dummy; pipewire-pulse: SDL's PulseAudio driver on PipeWire's PulseAudio service;
#       pulseaudio and pipewire leave SDL_AUDIODRIVER unset: the program's own choice).
#       SERVER_PIDS lists the server's processes. Servers and clients (libpulse keeps its
#       cookie in the config folder) get a home, config, state and data folder inside it.
#   stop_backend         ends them, removes the folder and gives the caller its folders back.

SERVER_PIDS=()
backend_dir=
_home_vars=(HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME)
_saved_home=()

_wait_for() {  # path: waits up to 5 s for a socket to appear
  local _
  for _ in $(seq 100); do [ -S "$1" ] && return 0; sleep 0.05; done
  echo "no socket $1" >&2
  return 1
}

start_backend() {
  unset SDL_AUDIODRIVER PULSE_SERVER
  SERVER_PIDS=()
  case $1 in
    dummy) export SDL_AUDIODRIVER=dummy; return 0 ;;
    pulseaudio | pipewire-pulse | pipewire) ;;
    *) echo "unknown backend $1" >&2; return 1 ;;
  esac
  backend_dir=$(mktemp -d /tmp/moneyfall-sound-server.XXXXXX)
  chmod 700 "$backend_dir"
  export XDG_RUNTIME_DIR=$backend_dir
  local home=$backend_dir/home var
  mkdir -p "$home"
  _saved_home=()
  for var in "${_home_vars[@]}"; do _saved_home+=("${!var-unset:}"); done
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state \
    XDG_DATA_HOME=$home/.local/share
  if [ "$1" = pulseaudio ]; then
    # As a desktop has it: the sink suspended after 5 s without a stream.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
      --disallow-exit=yes --log-target=file:"$backend_dir/server.log" \
      --load="module-native-protocol-unix auth-anonymous=1" \
      --load="module-null-sink sink_name=bench" --load=module-suspend-on-idle \
      >/dev/null 2>&1 &
    SERVER_PIDS+=($!)
  else
    # PipeWire wants a session bus for its session manager; a private one.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$backend_dir/bus
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
      >"$backend_dir/dbus.log" 2>&1 &
    SERVER_PIDS+=($!)
    _wait_for "$backend_dir/bus" || return 1
    pipewire >"$backend_dir/pipewire.log" 2>&1 &
    SERVER_PIDS+=($!)
    _wait_for "$backend_dir/pipewire-0" || return 1
    wireplumber >"$backend_dir/wireplumber.log" 2>&1 &
    SERVER_PIDS+=($!)
    pipewire-pulse >"$backend_dir/pipewire-pulse.log" 2>&1 &
    SERVER_PIDS+=($!)
  fi
  _wait_for "$backend_dir/pulse/native" || return 1
  export PULSE_SERVER=unix:$backend_dir/pulse/native
  if [ "$1" != pulseaudio ]; then
    pactl load-module module-null-sink sink_name=bench >/dev/null
    local _
    for _ in $(seq 100); do pactl set-default-sink bench 2>/dev/null && break; sleep 0.05; done
  fi
  [ "$1" = pipewire-pulse ] && export SDL_AUDIODRIVER=pulseaudio
  return 0
}

stop_backend() {
  local pid
  for pid in "${SERVER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SERVER_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  SERVER_PIDS=()
  [ -n "$backend_dir" ] && rm -rf "$backend_dir"
  backend_dir=
  local i value
  for i in "${!_saved_home[@]}"; do
    value=${_saved_home[$i]}
    if [ "$value" = unset: ]; then unset "${_home_vars[$i]}"; else export "${_home_vars[$i]}=$value"; fi
  done
  _saved_home=()
  unset SDL_AUDIODRIVER PULSE_SERVER DBUS_SESSION_BUS_ADDRESS
}
