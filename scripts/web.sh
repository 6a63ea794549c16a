#!/usr/bin/env bash
# The browser build: installs what it needs (emscripten, chromium, node packages from the lock
# file), builds the assets with the desktop tools and the game with emscripten into build/web/site,
# then serves that folder on a local port.
#   bash scripts/web.sh [--port N]   build and serve (default port 8080)
#   bash scripts/web.sh --build      build only
#   bash scripts/web.sh --test       build, then the end-to-end test in headless Chromium
#   bash scripts/web.sh --bench      build, then the budgets (time to the menu, download, frame time)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --bench) mode=bench ;;
    --port) port="$2"; shift ;;
    *) echo "usage: bash scripts/web.sh [--build | --test | --bench] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh --web
export JAVA_HOME="${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}"
jobs="${JOBS:-$(nproc)}"

# The assets (and, for the test, the desktop binary it compares with) come from the native build.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target vl_assets vetlumo

# Emscripten's own JS tools load Debian's node modules (acorn and friends).
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S platform/web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVETLUMO_ASSETS="$PWD/build/release/assets" >/dev/null
cmake --build build/web -j "$jobs"

case "$mode" in
  build) ;;
  test|bench)
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    if [ "$mode" = test ]; then node tests/web/e2e.mjs; else node tests/web/bench.mjs; fi
    ;;
  serve)
    echo "Vetlumo is served at http://127.0.0.1:$port/vetlumo.html (Ctrl+C stops it)."
    echo "build/web/site is the whole game: copy it to any static web server."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
    ;;
esac
