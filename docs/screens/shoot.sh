#!/usr/bin/env bash
# Regenerates the screen gallery: a PNG of every screen at a telling moment, drawn offscreen with
# the GL renderer (Mesa, no display needed). Run from anywhere after a release build:
#   bash docs/screens/shoot.sh            (BUILD=build/release by default)
# Writes docs/screens/<area>/*.png (git-ignored; see README.md next to this file for the index):
#   playthrough/  Trixie's visit and whack pets, from bench/playthrough.txt: each screen's start,
#                 each tool in the hand, each screen's last moment before it is left
#   arcade/       the other three mini games, from the mini-game menu
#   painting/     the painting screen after Trixie's dress-up: pencils, a drawn line, the stickers
#   <patient>/    each patient's own shots: the render tests' `<Patient>ShotTest` suites (kept with
#                 VETLUMO_SHOT_DIR) and the scripts/<patient>-shots.sh scripts
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD:-$root/build/release}"
out="$root/docs/screens"
game="$build/vetlumo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
[ -x "$game" ] || { echo "no game binary at $game: build first (cmake --build --preset release)" >&2; exit 1; }

# Plays SCRIPT on a fresh settings file; its shot lines write the PNGs.
play() { rm -f "$work/settings"; "$game" --headless --script "$1" --settings "$work/settings" --trace /dev/null; }

# --- the playthrough with shots: the input is the playthrough's own, frame for frame ---
mkdir -p "$out/playthrough"
python3 - "$root/bench/playthrough.txt" "$out/playthrough" > "$work/playthrough.txt" <<'PY'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
folder = sys.argv[2]
n = 0
def shot(name):
    global n
    n += 1
    print(f"shot {folder}/{n:02d}-{name}.png")
scene, started, moves, held = "MenuScene", False, 0, False
for i, line in enumerate(lines):
    nxt = lines[i + 1] if i + 1 < len(lines) else ""
    if nxt.startswith("# --- ") and i > 0 and started:
        shot(scene + "-end")                      # the screen's last moment, before the input that leaves it
    m = re.match(r"# --- (\w+)", line)
    if m:
        scene, started, moves, held = m.group(1), False, 0, False
    if line.startswith("down"):
        held, moves = True, 0
    if line.startswith("up"):
        held = False
    fm = re.match(r"frames (\d+)$", line)
    if fm and n == 0:                             # the splash, half way through its time
        half = int(fm.group(1)) // 2
        print(f"frames {half}")
        shot("SplashScene")
        print(f"frames {int(fm.group(1)) - half}")
        shot("MenuScene-start")
        started = True
        continue
    if fm and held and int(fm.group(1)) > 20:     # a tool held while it works: shot half way
        half = int(fm.group(1)) // 2
        print(f"frames {half}")
        shot(scene + "-tool")
        print(f"frames {int(fm.group(1)) - half}")
        held = False
        continue
    print(line)
    if line.startswith("move") and held:
        moves += 1
        if moves == 3:
            shot(scene + "-tool")                 # a tool dragged over the patient
    if fm and not started:
        started = True
        shot(scene + "-start")
PY
play "$work/playthrough.txt"

# --- the other mini games, each from a fresh start through the mini-game menu ---
mkdir -p "$out/arcade"
for arcade in "fruits 169.26 566.19" "balloons 169.26 285" "racing 470.74 285"; do
  set -- $arcade
  cat > "$work/arcade.txt" <<S
frames 240
tap 69.16 398.11
frames 30
shot $out/arcade/0-menu.png
tap $2 $3
frames 120
shot $out/arcade/$1-1.png
frames 240
shot $out/arcade/$1-2.png
S
  play "$work/arcade.txt"
done

# --- the painting screen: Trixie's dress-up to its end, then painting ---
mkdir -p "$out/painting"
n=$(grep -n "^tap 320.00 300.00" "$root/bench/playthrough.txt" | head -1 | cut -d: -f1)
{
  head -n "$n" "$root/bench/playthrough.txt"
  cat <<S
frames 60
shot $out/painting/1-end-of-visit.png
tap 238.01 84.93
frames 60
shot $out/painting/2-painting.png
tap 255.40 32
frames 30
tap 275 248
frames 30
drag 120 500 520 620 30
frames 10
shot $out/painting/3-a-line-in-red.png
tap 61.80 132.71
frames 30
tap 229.54 57
frames 60
shot $out/painting/4-stickers.png
tap 160 120
frames 10
drag 160 120 330 560 20
frames 30
shot $out/painting/5-a-sticker-placed.png
S
} > "$work/painting.txt"
play "$work/painting.txt"

# --- each patient's own shots: the render tests keep theirs with VETLUMO_SHOT_DIR ---
tests="$build/tests/render/vl_render_tests"
for suite in $("$tests" --gtest_list_tests | grep -E '^[A-Za-z]+ShotTest\.' | tr -d .); do
  area=$(echo "$suite" | sed -E 's/ShotTest$//' | tr '[:upper:]' '[:lower:]')
  mkdir -p "$out/$area"
  VETLUMO_SHOT_DIR="$out/$area" "$tests" --gtest_filter="$suite.*" > /dev/null
  rmdir "$out/$area" 2>/dev/null || true  # a shot test that keeps no shots
done
# --- and the patients whose shots come from their own script (scripts/<patient>-shots.sh) ---
for script in "$root"/scripts/*-shots.sh; do
  [ -e "$script" ] || continue
  (cd "$root" && sh "$script" "$build" > /dev/null)
done
echo "shots written under $out"

# --- small copies kept in git: every shot as a half-size JPEG beside its PNG (needs ImageMagick) ---
if convert -version 2>/dev/null | grep -q ImageMagick; then
  find "$out" -name '*.jpg' -delete
  find "$out" -name '*.png' | while read -r png; do
    convert "$png" -resize 50% -strip -quality 72 "${png%.png}.jpg"
  done
  echo "half-size copies: $(find "$out" -name '*.jpg' | wc -l) JPEGs, $(du -sh "$out" --exclude='*.png' | cut -f1)"
else
  echo "ImageMagick is not installed: no half-size copies (apt-get install imagemagick)"
fi
