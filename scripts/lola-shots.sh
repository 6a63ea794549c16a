#!/bin/sh
# Pictures of Lola's three stage screens (at the start, with a tool in hand, with every tick) in
# docs/screens/lola/, from her visit test's recorded script. Run from the repository after a build.
# Usage: scripts/lola-shots.sh [build dir, default build/release]
exec "$(dirname "$0")/shots-from-visit.sh" lola LolaVisitTest "$@"
