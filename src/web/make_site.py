#!/usr/bin/env python3
"""Lays out the browser version's static site: the page, the compiled handheld, and the
pictures, sounds, texts and icons it uses, with the web app manifest and a service worker
whose cache list names every file of the site and whose cache name changes with any of them."""
import argparse
import hashlib
import json
import shutil
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / 'assets'
SITE_SOURCE = Path(__file__).resolve().parent / 'site'

# Picture kinds of assets/art/manifest.tsv that are photographs (committed rasters) and those
# that are LCD figures (drawn by the page from their SVG sources).
PHOTO_KINDS = {'jpeg', 'jpeg-strong'}
FIGURE_KINDS = {'mono', 'glyph', 'rgb24'}
ICON_SIZES = (48, 64, 128, 256)


def pictures():
    rows = (line.split('\t') for line in (ASSETS / 'art/manifest.tsv').read_text().splitlines()
            if line and not line.startswith('#'))
    photos, figures = [], []
    for name, kind, *_ in rows:
        (photos if kind in PHOTO_KINDS else figures if kind in FIGURE_KINDS else []).append(name)
    return photos, figures


def copy(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--wasm', type=Path, required=True, help='the Emscripten build folder')
    parser.add_argument('--out', type=Path, required=True)
    args = parser.parse_args()
    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    for source in SITE_SOURCE.iterdir():
        if source.name != 'sw.js':
            copy(source, out / source.name)
    for name in ('moneyfall.mjs', 'moneyfall.wasm'):
        copy(args.wasm / name, out / name)
    values = json.loads((args.wasm / 'build_values.json').read_text())
    (out / 'build_values.js').write_text(
        '// The texts of the page that are values of the build.\n'
        f'export default {json.dumps(values, indent=2)};\n')

    photos, figures = pictures()
    for ratio in (1, 2, 3):
        for name in photos:
            source = ASSETS / f'pictures/{ratio}x/{name}.jpg'
            if source.exists():
                copy(source, out / f'pictures/{ratio}x/{name}.jpg')
    for name in figures:
        copy(ASSETS / f'art/{name}.svg', out / f'art/{name}.svg')
    for wav in sorted((ASSETS / 'SOUND').glob('*.WAV')):
        copy(wav, out / 'SOUND' / wav.name)
    for text in ('readme.txt', 'whatsnew.txt'):
        copy(ASSETS / 'text' / text, out / text)
    for size in ICON_SIZES:
        copy(ASSETS / f'icons/moneyfall-{size}.png', out / f'icons/moneyfall-{size}.png')
    copy(ASSETS / 'icons/moneyfall-32.png', out / 'favicon.png')

    manifest = {
        'name': values['product'],
        'short_name': 'Moneyfall',
        'description': values['summary'],
        'id': './',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'orientation': 'landscape',
        'background_color': '#000000',
        'theme_color': '#000000',
        'icons': [{'src': f'icons/moneyfall-{s}.png', 'sizes': f'{s}x{s}', 'type': 'image/png'}
                  for s in ICON_SIZES],
    }
    (out / 'manifest.webmanifest').write_text(json.dumps(manifest, indent=2) + '\n')

    files = sorted(str(p.relative_to(out)) for p in out.rglob('*') if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (out / name).read_bytes())
    worker = (SITE_SOURCE / 'sw.js').read_text()
    worker = worker.replace('@CACHE_NAME@', f'moneyfall-{digest.hexdigest()[:16]}')
    worker = worker.replace('@FILES@', json.dumps(['./'] + files, indent=2))
    (out / 'sw.js').write_text(worker)


if __name__ == '__main__':
    main()
