#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the handheld compiled to WebAssembly with
# Debian's Emscripten, the page, and the pictures, sounds, texts and icons it uses, with a web
# app manifest and a service worker. The folder is a static site: any web server serves it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web

# Emscripten's optimizer is a Node program that needs Debian's Node modules, which a Node
# installed elsewhere on the path does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/wasm -j"$(nproc)" --target moneyfall_web
python3 src/web/make_site.py --wasm build-web/wasm/src/web --out build-web/site
echo "Site built in build-web/site/"
