#!/usr/bin/env bash
# Compares the extended es-mx vocabulary's readings of whole numbers (forms F, M and T, and the
# numerals) with two independent Spanish spellers, the npm packages to-words and n2words
# (compare.mjs says how), and the US English readings (cardinals and ordinals) with the same
# packages' US English spellers (compare_en_us.mjs). Installs node and the spellers when
# missing, builds the readings programs, and ends with "N passed, M failed" over both.
#
#   tests/speller/run.sh [BUILD_DIR]      (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/deps.sh
ensure_node
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target es_mx_readings en_us_readings >/dev/null
ensure_npm_packages tests/speller
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
node tests/speller/compare.mjs "$build/tests/es_mx_readings" packs/es-mx/transcripts.txt |
  tee "$out" || status=1
node tests/speller/compare_en_us.mjs "$build/tests/en_us_readings" packs/en-us/transcripts.txt |
  tee -a "$out" || status=1
sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$out" |
  awk '{ p += $1; f += $2 } END { printf "%d passed, %d failed\n", p, f }'
exit "$status"
