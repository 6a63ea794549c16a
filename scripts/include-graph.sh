#!/usr/bin/env bash
# The folder include graph: reads every #include "folder/..." of the game's sources, prints the
# folder edges, and fails on a loop between folders or on an include that goes up the order
#   platform > app > (patients, dressup, minigames, stagekit) > core > host > engine
# (the screens and the stage kit may include each other only without a loop).
#   scripts/include-graph.sh [ROOT]      ROOT defaults to the repository
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
rank() {
  case "$1" in
    platform) echo 5 ;; app) echo 4 ;;
    patients | dressup | minigames | stagekit) echo 3 ;;
    core) echo 2 ;; host) echo 1 ;; engine) echo 0 ;;
    *) echo -1 ;;
  esac
}
folders=(engine host core stagekit patients dressup minigames app platform)
edges=$(for top in "${folders[@]}"; do
  [ -d "$root/$top" ] || continue
  find "$root/$top" -name '*.cpp' -o -name '*.h' | while read -r file; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' "$file" | while read -r to; do
      if [ "$to" != "$top" ] && [ "$(rank "$to")" -ge 0 ]; then echo "$top $to"; fi
    done
  done
done | sort -u)
status=0
echo "folder edges: $(echo "$edges" | grep -c . || true)"
while read -r from to; do
  [ -z "$from" ] && continue
  echo "  $from -> $to"
  if [ "$(rank "$from")" -lt "$(rank "$to")" ]; then
    echo "include goes up: $from includes $to" >&2
    status=1
  fi
done <<<"$edges"
if ! echo "$edges" | grep . | tsort >/dev/null 2>/tmp/include-graph.$$; then
  echo "folder loop:" >&2
  cat /tmp/include-graph.$$ >&2
  status=1
fi
rm -f /tmp/include-graph.$$
[ $status -eq 0 ] && echo "include graph: no loop, every edge goes down"
exit $status
