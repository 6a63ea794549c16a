#!/usr/bin/env bash
# Builds the libFuzzer targets (property lists, bitmap fonts, settings files, scripts) with clang
# and runs each on its corpus in tests/fuzz/corpus/ for FUZZ_SECONDS seconds (15 by default; the
# test command runs them so). For a longer hunt: FUZZ_SECONDS=600 bash scripts/fuzz.sh
# New inputs found along the way go to build/fuzz/found/ (not into the repo's corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$(nproc)" >/dev/null
status=0
for target in plist bmfont settings script; do
  found="build/fuzz/found/$target"
  mkdir -p "$found"
  if build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/crash-$target-" "$found" "tests/fuzz/corpus/$target" \
       >"build/fuzz/$target.log" 2>&1; then
    echo "fuzz $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/$target.log" | tail -1 | awk '{print $2}') runs in ${seconds}s, no crash"
  else
    echo "fuzz $target: FAILED (build/fuzz/$target.log)"; tail -30 "build/fuzz/$target.log"; status=1
  fi
done
exit $status
