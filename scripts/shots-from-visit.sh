#!/bin/sh
# Screenshots of a patient's stage screens from the patient's visit test: the test writes the
# script it played (VETLUMO_VISIT_SCRIPT), whose "# shot NAME" comments (the hands' shotHere) become
# shot lines, and the game plays it headless on offscreen GL into docs/screens/AREA/NAME.png.
# Usage: scripts/shots-from-visit.sh AREA VISIT_TEST_SUITE [build dir, default build/release]
set -e
area=$1
suite=$2
build=${3:-build/release}
out=docs/screens/$area
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
VETLUMO_VISIT_SCRIPT="$tmp/visit.txt" "$build/tests/vl_game_tests" --gtest_filter="$suite.*" >/dev/null
sed "s|^# shot \(.*\)$|shot $out/\1.png|" "$tmp/visit.txt" > "$tmp/shots.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/vetlumo" --headless --script "$tmp/shots.txt" \
    --settings "$tmp/shots.settings" --trace "$tmp/trace.jsonl"
echo "$(grep -c '"type":"shot"' "$tmp/trace.jsonl") shots in $out"
