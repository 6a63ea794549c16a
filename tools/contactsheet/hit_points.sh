#!/bin/sh
# Makes docs/contact-sheets/hit-points.png: every generated picture whose manifest row gives the
# point the game tests (point=X,Y or points=X1,Y1,X2,Y2,..., picture pixels from the bottom left),
# drawn with that point marked, so a tool's tip, a column's foot or a cup over the snout can be
# checked at a glance. Run from the repository after a release build.
set -e
build=${1:-build/release}
out=docs/contact-sheets/hit-points.png
mkdir -p "$(dirname "$out")"
args=$(mktemp)
# one line per picture: PATH@X,Y[@X,Y...]; the paths have spaces, so they go one a line
awk -F '\t' '
  $1 !~ /^#/ && $5 != "panel" {
    n = split($8, params, ";")
    for (i = 1; i <= n; ++i) {
      if (params[i] ~ /^points?=/) {
        sub(/^points?=/, "", params[i])
        k = split(params[i], v, ",")
        line = $1
        for (j = 1; j + 1 <= k; j += 2) line = line "@" v[j] "," v[j + 1]
        print line
      }
    }
  }
' assets/manifest/*.tsv > "$args"
tr '\n' '\0' < "$args" | xargs -0 "$build/tools/contactsheet/vl_contactsheet" "$out" \
  --root "$build/assets" --cell 200 --cols 6
rm -f "$args"
ls -l "$out"
