#!/bin/sh
# Screenshots of Sandy's three stage screens (at the start, with a tool in hand, with every tick
# shown) into docs/screens/sandy/, from her visit test's recorded script.
# Usage: scripts/sandy-shots.sh [build dir, default build/release]
exec "$(dirname "$0")/shots-from-visit.sh" sandy SandyVisitTest "$@"
