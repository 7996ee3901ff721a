#!/usr/bin/env bash
# Renders every picture of the program from its vector source in art/, at 1x and 2x,
# into pictures/1x and pictures/2x, in the kind the face expects (see art/manifest.tsv); the
# photos also at 3x into pictures/3x, the sharpest raster the program scales them from:
#   jpeg-strong  JPEG, compressed more strongly (the face photo)
#   jpeg         JPEG at full quality
#   mono         PNG, 1 bit per pixel, black on white
#   glyph        PNG, 1 bit per pixel, palette of black and the screen's grey #DBDBDB
#   rgb24        PNG, 24 bits per pixel, black and white only
# Both JPEG kinds keep full colour resolution (4:4:4): every 8x8 block of plain screen grey then
# decodes to exactly #DBDBDB, which the glyphs laid over the photo rely on.
# Usage: assets/render.sh [NAME...]   (no names: everything, then the icons)
# Needs rsvg-convert (librsvg2-bin) and ImageMagick; building the program does not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
art=$here/art
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render_svg() {  # svg width height out.png  (the svg's own size is the 1x size)
  local zoom=$(($2 / $(svg_width "$1")))
  rsvg-convert -z "$zoom" -b white "$1" -o "$4"
  local got
  got=$(identify -format '%wx%h' "$4")
  if [[ $got != "$2x$3" ]]; then
    echo "$1 rendered at $got, expected $2x$3: give the svg width=\"W\" height=\"H\" of the picture" >&2
    exit 1
  fi
}

svg_width() { sed -n 's/.*<svg[^>]*[[:space:]]width="\([0-9]*\)".*/\1/p' "$1" | head -n 1; }

finish() {  # kind in.png out-without-extension
  local kind=$1 in=$2 out=$3
  case $kind in
    jpeg-strong) convert "$in" -strip -sampling-factor 1x1 -quality 72 "$out.jpg" ;;
    jpeg) convert "$in" -strip -sampling-factor 1x1 -quality 95 "$out.jpg" ;;
    mono) convert "$in" -alpha off -colorspace Gray -threshold 50% -type bilevel -depth 1 "PNG:$out.png" ;;
    glyph)
      convert "$in" -alpha off -colorspace Gray -threshold 50% "$tmp/bw.png"
      convert "$tmp/bw.png" -colorspace sRGB -fill '#DBDBDB' -opaque white -type Palette \
        -define png:bit-depth=1 "PNG8:$out.png" ;;
    rgb24) convert "$in" -alpha off -colorspace Gray -threshold 50% -colorspace sRGB -type TrueColor \
             -define png:color-type=2 "PNG24:$out.png" ;;
    *) echo "unknown kind $kind" >&2; exit 1 ;;
  esac
}

render_one() {  # name kind width height source
  local name=$1 kind=$2 w=$3 h=$4 src=$5 scale scales=(1 2)
  [[ $kind == jpeg* ]] && scales=(1 2 3)
  for scale in "${scales[@]}"; do
    local W=$((w * scale)) H=$((h * scale)) png=$tmp/$name@$scale.png
    if [[ $src == crop:* ]]; then
      IFS=: read -r _ from left top <<<"$src"
      local fw fh
      read -r fw fh < <(awk -F'\t' -v n="$from" '$1==n {print $3, $4}' "$art/manifest.tsv")
      render_svg "$art/$from.svg" $((fw * scale)) $((fh * scale)) "$tmp/full.png"
      convert "$tmp/full.png" -crop "${W}x${H}+$((left * scale))+$((top * scale))" +repage "$png"
    else
      render_svg "$art/$src" "$W" "$H" "$png"
    fi
    finish "$kind" "$png" "$here/pictures/${scale}x/$name"
  done
  echo "rendered $name"
}

mkdir -p "$here/pictures/1x" "$here/pictures/2x" "$here/pictures/3x"

# The face photo, the six pictured buttons and the box photo share one drawing, written out as SVG by
# art/face/face.py: bring them up to date before rendering any of them.
face_pictures="Im_Base Im_Base2 Puls_SoundOn Puls_SoundOff Puls_Modo Puls_ACL Im_Puls_Sx Im_Puls_Dx Im_Piccina"
if (($# == 0)) || printf '%s\n' "$@" | grep -qxF -f <(tr ' ' '\n' <<<"$face_pictures"); then
  if command -v python3 >/dev/null; then
    python3 -B "$art/face/face.py"
  else
    echo "no python3: rendering the face from its SVG files as they are" >&2
  fi
fi
while IFS=$'\t' read -r name kind w h src; do
  [[ -z $name || $name == \#* ]] && continue
  if (($# > 0)); then
    printf '%s\n' "$@" | grep -qx "$name" || continue
  fi
  if [[ $src != crop:* && ! -f $art/$src ]]; then
    echo "missing source art/$src for $name" >&2
    continue
  fi
  render_one "$name" "$kind" "$w" "$h" "$src"
done <"$art/manifest.tsv"

if (($# == 0)) && [[ -x $here/tools/render_icon.sh ]]; then
  "$here/tools/render_icon.sh"
fi
