#!/usr/bin/env bash
# Renders the program icon MAINICON from art/icon.svg (and art/icon-16.svg, its hand-fitted
# 16 px drawing) into icons/: moneyfall-{16,24,32,48,64,128,192,256,512}.png, the browser's
# maskable moneyfall-maskable-512.png and moneyfall.ico with the
# 16 and 32 px images at 16 colours. The icon is opaque white except its four corner pixels,
# which are see-through. The 16 and 32 px images are pure black and white, like the LCD they
# come from; the larger ones keep their smooth edges.
# Usage: assets/tools/render_icon.sh   (render.sh runs it when called with no names)
# Needs rsvg-convert, ImageMagick and python3.
set -euo pipefail
assets=$(cd "$(dirname "$0")/.." && pwd)
art=$assets/art
out=$assets/icons
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

for size in 16 24 32 48 64 128 192 256 512; do
  src=$art/icon.svg
  [[ $size == 16 && -f $art/icon-16.svg ]] && src=$art/icon-16.svg
  rsvg-convert -w "$size" -h "$size" -b white "$src" -o "$tmp/raw.png"
  crisp=()
  [[ $size == 16 || $size == 32 ]] && crisp=(-colorspace Gray -threshold 50% -colorspace sRGB)
  last=$((size - 1))
  convert "$tmp/raw.png" -alpha off "${crisp[@]}" -alpha set -channel A -evaluate set 100% +channel \
    -fill none -draw "color 0,0 point" -draw "color $last,0 point" \
    -draw "color 0,$last point" -draw "color $last,$last point" \
    -strip "PNG32:$out/moneyfall-$size.png"
done

# The maskable icon: an installed page's launcher cuts it to its own shape, keeping at least
# the middle circle of 80 % of the width, so the drawing fills that circle's square on white.
rsvg-convert -w 360 -h 360 -b white "$art/icon.svg" -o "$tmp/inner.png"
convert -size 512x512 xc:white "$tmp/inner.png" -gravity center -composite -alpha off \
  -strip "PNG24:$out/moneyfall-maskable-512.png"

# ImageMagick cannot write 4-bit icon images, so the .ico is put together here: for each size a
# BITMAPINFOHEADER, a 16-entry palette, the 4-bit colour rows and the 1-bit see-through mask.
for size in 16 32; do
  convert "$out/moneyfall-$size.png" -depth 8 "rgba:$tmp/$size.rgba"
done
python3 - "$tmp" "$out/moneyfall.ico" <<'PY'
import struct, sys
tmp, ico = sys.argv[1], sys.argv[2]
images = []
for size in (16, 32):
    data = open(f"{tmp}/{size}.rgba", "rb").read()
    px = [data[i:i + 4] for i in range(0, len(data), 4)]
    palette = []
    for p in px:
        if p[3] and p[:3] not in palette:
            palette.append(p[:3])
    if len(palette) > 16:
        sys.exit(f"icon {size}: {len(palette)} colours, at most 16 fit")
    palette += [b"\0\0\0"] * (16 - len(palette))
    row4 = ((size * 4 + 31) // 32) * 4
    row1 = ((size + 31) // 32) * 4
    colour, mask = b"", b""
    for y in reversed(range(size)):          # bitmaps run bottom-up
        line = px[y * size:(y + 1) * size]
        nib = [palette.index(p[:3]) if p[3] else 0 for p in line]
        b = bytes((nib[i] << 4) | (nib[i + 1] if i + 1 < size else 0) for i in range(0, size, 2))
        colour += b.ljust(row4, b"\0")
        bits = 0
        m = bytearray()
        for x, p in enumerate(line):
            bits = (bits << 1) | (0 if p[3] else 1)
            if x % 8 == 7:
                m.append(bits); bits = 0
        mask += bytes(m).ljust(row1, b"\0")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    pal = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    images.append((size, header + pal + colour + mask))
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, blob in images:
    out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
    offset += len(blob)
open(ico, "wb").write(out + b"".join(blob for _, blob in images))
PY
echo "rendered icons"
