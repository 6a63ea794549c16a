#!/bin/sh
# Pictures of Lola's three stage screens (at the start, with a tool in hand, with every tick) in
# docs/screens/lola/: her visit test records its input with shot lines, and the game plays the
# recording headless with offscreen GL. Run from the repository after a release build.
set -e
out="$(pwd)/docs/screens/lola"
mkdir -p "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VETLUMO_LOLA_SHOTS="$out" \
  build/release/tests/vl_game_tests --gtest_filter='LolaVisitTest.*'
ls "$out"
