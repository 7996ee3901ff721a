#!/usr/bin/env bash
# Installs the build into a scratch prefix whose path has a space, and into a DESTDIR stage,
# and checks what a player's desktop and a packager get: the program in lib/moneyfall, SOUND/
# and the texts in share/moneyfall, a launcher that starts the program in that data folder,
# --help and --version without a display, the desktop entry, the icons, the AppStream
# metainfo with the program's identity, the manual page, the licence, and the Windows
# resource script.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
id=org.example.Quillon.Moneyfall
sizes=(16 24 32 48 64 128 256)
sounds=(START BEEP BEEP2 REBEEP MISS MISSLOT OVER)

# The build's own settings: the author named in the licence.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
author_name=$(cache_value MONEYFALL_AUTHOR_NAME)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
note() { echo "note: $*"; }
have() { command -v "$1" >/dev/null; }

install_into() {  # install_into PREFIX [DESTDIR]
  if ! DESTDIR=${2:-} cmake --install "$build" --prefix "$1" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install --prefix $1 failed" >&2
    exit 1
  fi
}

# The installed program is swapped for a stub that prints its working folder and arguments,
# so the launcher and the desktop entry can be run without a display.
stub_program() {  # stub_program APPDIR
  mv "$1/moneyfall" "$1/moneyfall.real"
  # shellcheck disable=SC2016  # the stub's own $a, expanded when it runs
  printf '#!/bin/sh\npwd -P\nfor a; do printf "<%%s>\\n" "$a"; done\n' >"$1/moneyfall"
  chmod +x "$1/moneyfall"
}

expect_started_in() {  # expect_started_in APPDIR WHAT OUTPUT ARGS...
  local want_dir what=$2 out=$3
  want_dir=$(cd "$1" && pwd -P)
  shift 3
  local want
  want=$(printf '%s\n' "$want_dir"; for a in "$@"; do printf '<%s>\n' "$a"; done)
  [[ $out == "$want" ]] || fail "$what: got [$out], want [$want]"
}

desktop_value() { sed -n "s/^$2=//p" "$1"; }

# Runs a desktop entry's Exec line as a desktop would: the value is unescaped as a string,
# then split into words with the shell-like quoting the entry format uses.
run_desktop_exec() {  # run_desktop_exec DESKTOP_FILE
  local exec
  exec=$(desktop_value "$1" Exec | sed 's/\\\\/\\/g; s/%%/%/g')
  local -a words
  eval "words=($exec)"
  (cd / && "${words[@]}")
}

# --- A prefix with a space in it --------------------------------------------------------------
prefix="$tmp/in stall"
install_into "$prefix"
app="$prefix/lib/moneyfall"
data="$prefix/share/moneyfall"

[[ -x $app/moneyfall && $(head -c4 "$app/moneyfall" | od -An -c | tr -d ' ') == 177ELF ]] ||
  fail "the program $app/moneyfall is not an executable ELF file"
# The program and the gamepad and sound modules it loads, nothing else.
[[ $(ls -A "$app" | tr '\n' ' ') == "moneyfall moneyfall-gamepad.so moneyfall-sound.so " ]] ||
  fail "lib/moneyfall holds other than the program and its two modules: $(ls -A "$app")"
for s in "${sounds[@]}"; do
  [[ $(head -c4 "$data/SOUND/$s.WAV" 2>/dev/null) == RIFF ]] || fail "SOUND/$s.WAV missing or not RIFF"
done
n_wav=$(find "$data/SOUND" -name '*.WAV' | wc -l)
((n_wav == 7)) || fail "SOUND/ holds $n_wav WAV files, want 7"
for t in readme.txt whatsnew.txt; do
  [[ -s $data/$t ]] || fail "$t missing or empty in share/moneyfall"
done

launcher="$prefix/bin/moneyfall"
[[ -x $launcher ]] || fail "launcher $launcher missing or not executable"
# --help and --version through the launcher, from another folder, with no display at all:
# the answer, exit code 0, and nothing written to the settings folder.
for option in --help --version; do
  out=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/help-config" \
    timeout 20 "$launcher" "$option" 2>"$tmp/option.err")
  rc=$?
  ((rc == 0)) || fail "moneyfall $option exits with $rc: $(cat "$tmp/option.err")"
  [[ -s $tmp/option.err ]] && fail "moneyfall $option writes to stderr: $(cat "$tmp/option.err")"
  case $option in
    --version) [[ $out == "Moneyfall Simulator 2.00" ]] || fail "moneyfall --version prints [$out]" ;;
    --help)
      for part in "Usage: moneyfall" "Left, Right arrow keys" "$tmp/help-config/Quillon/Moneyfall.conf"; do
        [[ $out == *"$part"* ]] || fail "moneyfall --help lacks [$part]: [$out]"
      done ;;
  esac
done
[[ -e $tmp/help-config ]] && fail "moneyfall --help created $tmp/help-config"

# The real program: the launcher execs it (same process) in the data folder, and it runs.
app_phys=$(cd "$app" && pwd -P)
data_phys=$(cd "$data" && pwd -P)
(cd / && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
  exec "$launcher") >"$tmp/run.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$app_phys/moneyfall" ]] && break
  sleep 0.1
done
if [[ $(readlink "/proc/$pid/exe" 2>/dev/null) != "$app_phys/moneyfall" ]]; then
  fail "the launcher did not exec $app/moneyfall"
else
  [[ $(readlink "/proc/$pid/cwd") == "$data_phys" ]] || fail "the program does not run in $data"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended within a second of starting"
fi
# A launcher that forks instead of exec'ing leaves the program as its child: end both.
pkill -P "$pid" 2>/dev/null
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

stub_program "$app"
# shellcheck disable=SC2016  # a literal $HOME must reach the program unexpanded
out=$(cd / && "$launcher" "two words" "" '$HOME')
# shellcheck disable=SC2016
expect_started_in "$data" "launcher run by path" "$out" "two words" "" '$HOME'
mkdir "$tmp/path dir"
ln -s "$launcher" "$tmp/path dir/moneyfall"
out=$(cd / && PATH="$tmp/path dir:$PATH" moneyfall x)
expect_started_in "$data" "launcher run through PATH and a symlink" "$out" x

entry="$prefix/share/applications/$id.desktop"
if [[ ! -f $entry ]]; then
  fail "desktop entry $entry missing"
else
  if have desktop-file-validate; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  else
    note "desktop-file-validate not installed: desktop entry checked by its keys only"
  fi
  [[ $(desktop_value "$entry" Name) == "Moneyfall Simulator" ]] || fail "desktop Name"
  [[ $(desktop_value "$entry" Icon) == "$id" ]] || fail "desktop Icon is not $id"
  [[ $(desktop_value "$entry" Type) == Application ]] || fail "desktop Type"
  [[ $(desktop_value "$entry" Categories) == *"Game;ArcadeGame;"* ]] || fail "desktop Categories"
  out=$(run_desktop_exec "$entry")
  expect_started_in "$data" "desktop entry's Exec" "$out"
fi

n_icons=0
for size in "${sizes[@]}"; do
  from="$src/assets/icons/moneyfall-$size.png"
  to="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  if [[ -f $from ]]; then
    n_icons=$((n_icons + 1))
    cmp -s "$from" "$to" || fail "icon $size px not installed as $to"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$from" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $dims == "$size $size" ]] || fail "moneyfall-$size.png is $dims px, want $size x $size"
  elif [[ -e $to ]]; then
    fail "icon $to installed without a source"
  fi
done
((n_icons > 0)) || note "no icons drawn yet under assets/icons: none installed"
scalable="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
cmp -s "$src/assets/art/icon.svg" "$scalable" || fail "the scalable icon is not installed as $scalable"
grep -q '<svg ' "$scalable" 2>/dev/null || fail "$scalable is no SVG drawing"

# The licence: MIT, naming the author of the build's settings, installed with the docs.
grep -q '^MIT License$' "$src/LICENSE" || fail "LICENSE is not the MIT licence"
grep -Fqx "Copyright (c) 2026 $author_name" "$src/LICENSE" || fail "LICENSE does not name $author_name, 2026"
cmp -s "$src/LICENSE" "$prefix/share/doc/moneyfall/LICENSE" || fail "LICENSE not installed to share/doc/moneyfall"

# The manual page, section 6, naming this install's data folder; man finds nothing to warn about.
page="$prefix/share/man/man6/moneyfall.6"
if [[ ! -f $page ]]; then
  fail "manual page $page missing"
else
  grep -q '^\.TH MONEYFALL 6 ' "$page" || fail "the manual page has no .TH MONEYFALL 6 line"
  grep -q '@' "$page" && fail "the manual page keeps an unfilled @ placeholder"
  grep -Fq "$prefix/share/moneyfall" "$page" || fail "the manual page does not name $prefix/share/moneyfall"
  if have man; then
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man warns about the page: $warnings"
    rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    [[ $rendered == *"--version"* && $rendered == *"Moneyfall Simulator 2.00"* ]] ||
      fail "the rendered manual page lacks its options"
  else
    note "man not installed: the manual page checked by its lines only"
  fi
fi

meta="$prefix/share/metainfo/$id.metainfo.xml"
if [[ ! -f $meta ]]; then
  fail "metainfo $meta missing"
else
  if have appstreamcli; then
    appstreamcli validate --no-net "$meta" || fail "appstreamcli rejects $meta"
  elif have xmllint; then
    note "appstreamcli not installed: metainfo checked for well-formedness only"
    xmllint --noout "$meta" || fail "$meta is not well-formed XML"
  else
    note "neither appstreamcli nor xmllint installed: metainfo checked by its lines only"
  fi
  while IFS= read -r line; do
    grep -Fq -- "$line" "$meta" || fail "metainfo lacks: $line"
  done <<LINES
<id>$id</id>
<name>Moneyfall Simulator</name>
<metadata_license>CC0-1.0</metadata_license>
<project_license>MIT</project_license>
<developer_name>_Quillon_</developer_name>
<launchable type="desktop-id">$id.desktop</launchable>
<binary>moneyfall</binary>
<content_rating type="oars-1.1">
<release version="2.0.0"
<value key="FileVersion">2.0.0.0</value>
<value key="ProductVersion">1.0.0.0</value>
<value key="FileDescription">Moneyfall Simulator</value>
<value key="ProductName">Moneyfall Simulator</value>
<value key="InternalName">Simulator D</value>
<value key="OriginalFilename">Moneyfall.EXE</value>
<value key="CompanyName">_Quillon_</value>
LINES
  # Software centres fetch these: each is named exactly when the build sets it.
  for pair in "MONEYFALL_HOMEPAGE_URL <url type=\"homepage\">" "MONEYFALL_SCREENSHOT_URL <image>"; do
    setting=${pair%% *} tag=${pair#* }
    value=$(cache_value "$setting")
    if [[ -n $value ]]; then
      grep -Fq -- "$tag$value<" "$meta" || fail "metainfo lacks $tag$value (from $setting)"
    elif grep -Fq -- "$tag" "$meta"; then
      fail "metainfo names an address the build did not set: $tag"
    fi
  done
fi

# --- Stripped, then uninstalled: nothing of the install is left, a folder it shares stays ----
plain="$tmp/plain prefix"
mkdir -p "$plain/share/applications"
echo keep >"$plain/share/applications/other.desktop"
if ! DESTDIR= cmake --install "$build" --prefix "$plain" --strip >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  fail "cmake --install --strip failed"
fi
for binary in "$plain/lib/moneyfall/"{moneyfall,moneyfall-sound.so,moneyfall-gamepad.so}; do
  readelf -S "$binary" | grep -q '\.symtab' && fail "$binary keeps its symbol table after --strip"
done
cmake --build "$build" --target uninstall >"$tmp/uninstall.log" 2>&1 ||
  { cat "$tmp/uninstall.log" >&2; fail "the uninstall target failed"; }
left=$(cd "$plain" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $left == "./share ./share/applications ./share/applications/other.desktop " ]] ||
  fail "after uninstalling, the prefix holds: $left"

# --- A package build: staged under DESTDIR for the prefix /usr -------------------------------
stage="$tmp/stage"
install_into /usr "$stage"
[[ $(desktop_value "$stage/usr/share/applications/$id.desktop" Exec) == /usr/bin/moneyfall ]] ||
  fail "staged desktop entry's Exec is not /usr/bin/moneyfall"
for f in bin/moneyfall lib/moneyfall/moneyfall share/moneyfall/SOUND/START.WAV \
  share/man/man6/moneyfall.6 share/doc/moneyfall/LICENSE "share/metainfo/$id.metainfo.xml"; do
  [[ -e $stage/usr/$f ]] || fail "staged install lacks /usr/$f"
done
stub_program "$stage/usr/lib/moneyfall"
out=$(cd / && "$stage/usr/bin/moneyfall")
expect_started_in "$stage/usr/share/moneyfall" "staged launcher" "$out"

# --- The Windows resource script: icon MAINICON and the version record ----------------------
rc="$tmp/moneyfall.rc"
cmake -DMF_RC_OUT="$rc" -P "$src/packaging/windows_resource.cmake" || fail "resource script not written"
if [[ -f $rc ]]; then
  grep -q '@' "$rc" && fail "resource script keeps an unfilled @ placeholder"
  while IFS= read -r line; do
    grep -Fq -- "$line" "$rc" || fail "resource script lacks: $line"
  done <<LINES
MAINICON ICON "$src/assets/icons/moneyfall.ico"
FILEVERSION 2,0,0,0
PRODUCTVERSION 1,0,0,0
VALUE "FileVersion", "2.0.0.0"
VALUE "ProductVersion", "1.0.0.0"
VALUE "FileDescription", "Moneyfall Simulator"
VALUE "ProductName", "Moneyfall Simulator"
VALUE "InternalName", "Simulator D"
VALUE "OriginalFilename", "Moneyfall.EXE"
LINES
  # windres preprocesses with the MinGW compiler, or else with the host's cpp told what the
  # resource compiler and the Windows target would define.
  windres=(x86_64-w64-mingw32-windres)
  mingw_include=/usr/x86_64-w64-mingw32/include
  if ! have x86_64-w64-mingw32-gcc; then
    windres+=(--preprocessor=cpp)
    for arg in -xc -nostdinc -DRC_INVOKED -D_WIN32 -D_WIN64 "-I$mingw_include"; do
      windres+=("--preprocessor-arg=$arg")
    done
  fi
  if have "${windres[0]}" && [[ -f $mingw_include/windows.h && -f $src/assets/icons/moneyfall.ico ]]; then
    # Compiling and decompiling proves the script is valid and the record reads back.
    if "${windres[@]}" -i "$rc" -O coff -o "$tmp/moneyfall.res.o" &&
      "${windres[0]}" -i "$tmp/moneyfall.res.o" -O rc -o "$tmp/back.rc"; then
      for v in 'FILEVERSION 2, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' '"InternalName", "Simulator D"' \
        '"OriginalFilename", "Moneyfall.EXE"' '"FileDescription", "Moneyfall Simulator"' \
        '"ProductName", "Moneyfall Simulator"' '"MAINICON" 14 /* RT_GROUP_ICON */'; do
        grep -Fq -- "$v" "$tmp/back.rc" || fail "compiled resources lack: $v"
      done
    else
      fail "windres cannot compile the resource script"
    fi
  else
    note "windres, the MinGW headers or assets/icons/moneyfall.ico missing: resource script not compiled"
  fi
fi

((failures == 0)) || { echo "$failures install check(s) failed" >&2; exit 1; }
echo "install layout: all checks passed"
