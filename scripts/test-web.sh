#!/usr/bin/env bash
# Builds the browser version and runs its end-to-end tests in Debian's headless Chromium,
# driven from Node by puppeteer-core (the version pinned in tests/web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
# puppeteer-core never downloads a browser; the variable keeps any other package from trying.
# Lighthouse, the load bench's (bench/web), is an optional package the tests go without.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --omit=optional --no-audit --no-fund --loglevel=error)
node --test --test-concurrency=1 tests/web/*.test.mjs
