#!/bin/sh
# Screenshots of Sandy's three stage screens (at the start, with a tool in hand, with every tick
# shown) into docs/screens/sandy/: her visit test writes the script it played, whose "# shot NAME"
# comments become shot lines, and the game runs it headless on offscreen GL.
# Usage: scripts/sandy-shots.sh [build dir, default build/release]
set -e
build=${1:-build/release}
out=docs/screens/sandy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
VETLUMO_VISIT_SCRIPT="$tmp/visit.txt" "$build/tests/vl_game_tests" --gtest_filter='SandyVisitTest.*' >/dev/null
sed "s|^# shot \(.*\)$|shot $out/\1.png|" "$tmp/visit.txt" > "$tmp/shots.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/vetlumo" --headless --script "$tmp/shots.txt" \
    --settings "$tmp/shots.settings" --trace "$tmp/trace.jsonl"
echo "$(grep -c '"type":"shot"' "$tmp/trace.jsonl") shots in $out"
