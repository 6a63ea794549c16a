#!/usr/bin/env bash
# Builds the game (Release) and opens it in a window. Extra arguments go to the game binary,
# e.g. `bash scripts/play.sh --headless --script my.txt --trace -`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vetlumo vl_assets
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): the game needs a desktop to open its window." >&2
  echo "Without one, run a script headless:  build/release/vetlumo --headless --script FILE --trace -" >&2
  exit 1
fi
exec build/release/vetlumo "$@"
