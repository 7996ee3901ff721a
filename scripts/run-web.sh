#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only; prints the address.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
port=${PORT:-8662}
echo "Moneyfall Simulator: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
