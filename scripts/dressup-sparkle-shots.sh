#!/bin/sh
# Pictures of the dress-up screen's end of visit, the sparkle circling the next-patient button, in
# docs/screens/dressup-sparkle/: the playthrough is played up to the dress-up's great-job dialog
# closing, then a shot is taken every few frames while the sparkle goes round. The same build and
# script always give the same pictures, so two builds' shots can be compared byte for byte.
# Usage: scripts/dressup-sparkle-shots.sh [build dir, default build/release] [out dir]
set -e
build=${1:-build/release}
out=${2:-docs/screens/dressup-sparkle}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
# Everything up to the tap that closes the dialog (the first "tap 320.00 300.00" after the
# dress-up's note), then shots while the sparkle circles.
awk '/^# --- DressupScene/ { dress = 1 } { print } dress && /^tap 320.00 300.00$/ { exit }' \
    bench/playthrough.txt > "$tmp/shots.txt"
for n in 01 02 03 04 05 06; do
    printf 'frames 7\nshot %s/sparkle-%s.png\n' "$out" "$n" >> "$tmp/shots.txt"
done
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/vetlumo" --headless --script "$tmp/shots.txt" \
    --settings "$tmp/shots.settings" --trace "$tmp/trace.jsonl"
echo "$(grep -c '"type":"shot"' "$tmp/trace.jsonl") shots in $out"
