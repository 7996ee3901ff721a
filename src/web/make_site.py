#!/usr/bin/env python3
"""Lays out the browser version's static site: the page, the compiled handheld, and the
pictures, sounds, texts and icons it uses, with the web app manifest and a service worker
whose cache list names every file of the site and whose cache name changes with any of them."""
import argparse
import hashlib
import json
import re
import shutil
from pathlib import Path

from bundle_modules import bundle

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / 'assets'
SITE_SOURCE = Path(__file__).resolve().parent / 'site'

# Picture kinds of assets/art/manifest.tsv that are photographs (committed rasters) and those
# that are LCD figures (drawn by the page from their SVG sources).
PHOTO_KINDS = {'jpeg', 'jpeg-strong'}
FIGURE_KINDS = {'mono', 'glyph', 'rgb24'}
ICON_SIZES = (48, 64, 128, 192, 256, 512)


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

    modules = {p.name for p in SITE_SOURCE.glob('*.js') if p.name != 'sw.js'}
    for source in SITE_SOURCE.iterdir():
        if source.name != 'sw.js' and source.name not in modules:
            copy(source, out / source.name)
    for name in ('moneyfall.mjs', 'moneyfall.wasm'):
        copy(args.wasm / name, out / name)
    values = json.loads((args.wasm / 'build_values.json').read_text())
    photos, figures = pictures()
    # The photos' names too: the page fetches those of its scale before the handheld is ready.
    (out / 'build_values.js').write_text(
        '// The texts of the page that are values of the build, and the face\'s photos.\n'
        f'export default {json.dumps({**values, "photos": photos}, indent=2)};\n')
    for name in modules:
        copy(SITE_SOURCE / name, out / name)
    script = bundle(out, 'main.js', modules | {'build_values.js'})
    for name in modules | {'build_values.js'}:
        (out / name).unlink()
    (out / 'main.js').write_text(script)

    for ratio in (1, 2, 3):
        for name in photos:
            source = ASSETS / f'pictures/{ratio}x/{name}.jpg'
            if source.exists():
                copy(source, out / f'pictures/{ratio}x/{name}.jpg')
    # One file for all the figures: the page needs most of them at once, and one request
    # costs less than sixty.
    (out / 'art').mkdir()
    (out / 'art/figures.json').write_text(json.dumps(
        {name: (ASSETS / f'art/{name}.svg').read_text() for name in figures}))
    wavs = sorted((ASSETS / 'SOUND').glob('*.WAV'))
    for wav in wavs:
        copy(wav, out / 'SOUND' / wav.name)
    # The sounds are fetched as the page starts, before the handheld that names them is ready.
    page = (out / 'index.html').read_text()
    # At low priority: the face's module and pictures come first.
    preloads = ''.join(f'<link rel="preload" href="SOUND/{w.name}" as="fetch" crossorigin '
                       'fetchpriority="low">\n' for w in wavs)
    (out / 'index.html').write_text(page.replace('<script type="module"', preloads + '<script type="module"'))
    for text in ('readme.txt', 'whatsnew.txt'):
        copy(ASSETS / 'text' / text, out / text)
    for size in ICON_SIZES:
        copy(ASSETS / f'icons/moneyfall-{size}.png', out / f'icons/moneyfall-{size}.png')
    copy(ASSETS / 'icons/moneyfall-maskable-512.png', out / 'icons/moneyfall-maskable-512.png')
    copy(ASSETS / 'icons/moneyfall-32.png', out / 'favicon.png')

    manifest = {
        'name': values['product'],
        'short_name': 'Moneyfall',
        'description': values['summary'],
        'id': './',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'background_color': '#000000',
        'theme_color': '#000000',
        'icons': [{'src': f'icons/moneyfall-{s}.png', 'sizes': f'{s}x{s}', 'type': 'image/png'}
                  for s in ICON_SIZES] +
                 [{'src': 'icons/moneyfall-maskable-512.png', 'sizes': '512x512',
                   'type': 'image/png', 'purpose': 'maskable'}],
    }
    (out / 'manifest.webmanifest').write_text(json.dumps(manifest, indent=2) + '\n')

    files = sorted(str(p.relative_to(out)) for p in out.rglob('*') if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (out / name).read_bytes())
    worker = (SITE_SOURCE / 'sw.js').read_text()
    worker = worker.replace('@CACHE_NAME@', f'moneyfall-{digest.hexdigest()[:16]}')
    # The photos are kept as the page fetches them, one scale of the three (see sw.js).
    kept = ['./'] + [f for f in files if not f.startswith('pictures/')]
    worker = worker.replace('@FILES@', json.dumps(kept, indent=2))
    worker = worker.replace('@PHOTOS@', json.dumps([f for f in files if f.startswith('pictures/')],
                                                   indent=2))
    # The photos the windows show (by the screen's pixel ratio, not the face's scale).
    window_photos = sorted(set(re.findall(r'pictures/1x/(\w+)\.jpg', page)))
    worker = worker.replace('@WINDOW_PHOTOS@', json.dumps(window_photos))
    (out / 'sw.js').write_text(worker)


if __name__ == '__main__':
    main()
