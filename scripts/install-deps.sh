#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop host need; with --web also the
# browser build's (emscripten, chromium, and node with npm unless a node is already on PATH).
# Idempotent: packages already present are skipped. Uses sudo when not root.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config
      libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
      libstb-dev librapidxml-dev libcairo2-dev libjpeg-dev fonts-dejavu-core lame
      libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless clang-format
      clang libclang-rt-14-dev)
if [ "${1:-}" = "--web" ]; then
  PKGS+=(emscripten chromium python3)
  command -v node >/dev/null && command -v npm >/dev/null || PKGS+=(nodejs npm)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
