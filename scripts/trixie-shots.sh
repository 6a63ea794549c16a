#!/bin/sh
# Pictures of Trixie's visit in docs/screens/trixie/: the playthrough is played headless with a
# shot when each stage screen has settled in, half a second into each tool held on its spot (and
# halfway through a long hold), just before each tool is let go and before each tap on Next.
# Run from the repository after a release build.
set -e
out="$(pwd)/docs/screens/trixie"
mkdir -p "$out"
script=$(mktemp) settings=$(mktemp)
rm -f "$settings"
awk -v out="$out" '
  function shot() { printf "shot %s/%s-%02d.png\n", out, screen, ++n }
  /^# --- / { screen = $3; sub(":", "", screen); n = 0 }
  /^up / || /^tap 581/ { shot() }
  /^frames / && prev ~ /^move / && $2 > 40 {
    rest = $2 - 30; print "frames 30"; shot()
    if (rest > 240) { half = int(rest / 2); print "frames " half; shot(); rest -= half }
    print "frames " rest; prev = $0; next
  }
  { print; prev = $0 }
  /^frames 121$/ { shot() }
' bench/playthrough.txt > "$script"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  build/release/vetlumo --headless --script "$script" --settings "$settings" --trace /dev/null
rm -f "$script" "$settings"
ls "$out" | wc -l
