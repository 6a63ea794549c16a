#!/usr/bin/env bash
# The include-graph check on small planted trees: a clean tree passes, an include that goes up the
# folder order fails, and a loop between two screen folders fails.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/include-graph.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
plant() {  # plant TREE FILE INCLUDE...
  local tree=$1 file=$2; shift 2
  mkdir -p "$tmp/$tree/$(dirname "$file")"
  for inc in "$@"; do echo "#include \"$inc\"" >>"$tmp/$tree/$file"; done
}
plant clean stagekit/Kit.h core/GameState.h engine/node.h
plant clean patients/luna/Screen.cpp stagekit/Kit.h core/Navigation.h
plant clean app/Navigation.cpp patients/luna/Screen.h
plant up core/GameState.cpp app/MenuScene.h
plant loop stagekit/Kit.cpp minigames/Bar.h
plant loop minigames/Bar.cpp stagekit/Kit.h
fail=0
expect() {  # expect TREE STATUS
  bash "$check" "$tmp/$1" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$2" ]; then echo "tree $1: exit $got, expected $2"; fail=1; fi
}
expect clean 0
expect up 1
expect loop 1
[ $fail -eq 0 ] && echo "include graph check: 3 planted trees judged right"
exit $fail
