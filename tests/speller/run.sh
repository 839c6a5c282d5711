#!/usr/bin/env bash
# Compares the extended es-mx vocabulary's readings of whole numbers (forms F, M and T, and the
# numerals) with two independent Spanish spellers, the npm packages to-words and n2words
# (compare.mjs says how). Installs node and the spellers when missing, builds the readings
# program, and ends with "N passed, M failed".
#
#   tests/speller/run.sh [BUILD_DIR]      (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/deps.sh
command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target es_mx_readings >/dev/null
# npm ci only when the lock file changed since the last install.
(cd tests/speller && { cmp -s package-lock.json node_modules/.quorva-installed-lock 2>/dev/null ||
  { npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.quorva-installed-lock; }; })
node tests/speller/compare.mjs "$build/tests/es_mx_readings" packs/es-mx/transcripts.txt
