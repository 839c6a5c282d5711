#!/usr/bin/env bash
# The cost of a full pack build against the synthesiser alone: espeak-ng speaking every text of
# the pack once, one process per text as the build's workers do, against
# "quorva-langpack build --force" (resampling, conditioning, encoding and the files included),
# both with one job at a time. Interleaved rounds; prints the median wall time of each and
# their ratio.
#
#   bench/pack_build_vs_espeak.sh [SRC] [ROUNDS]     (default packs/es-mx, 5 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" espeak-ng

src=${1:-packs/es-mx}
rounds=${2:-5}
{ [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release; } >/dev/null
cmake --build build -j"$(nproc)" --target quorva-langpack >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
voice=$(sed -n 's/^voice=//p' "$src/pack.cfg"); voice=${voice:-es-419}
rate=$(sed -n 's/^rate=//p' "$src/pack.cfg"); rate=${rate:-150}
# Every spoken text: the transcripts (not the silences) and the contents descriptions.
{
  awk -F'\t' '!/^#/ && NF == 2 && $2 !~ /^\{silence/ { print $2 }' "$src/transcripts.txt"
  sed -n 's/^[^<][^:]*\.wav:\(.*\)$/\1/p' "$src/contents.txt"
} >"$work/texts"

now() { date +%s.%N; }
espeak_all() {
  while IFS= read -r t; do espeak-ng -v "$voice" -s "$rate" --stdout "$t" >/dev/null; done <"$work/texts"
}
build_all() { build/quorva-langpack build --force --jobs 1 "$src" "$work/pack" >/dev/null; }

: >"$work/e"; : >"$work/b"
for ((r = 0; r < rounds; r++)); do
  t0=$(now); espeak_all; t1=$(now); build_all; t2=$(now)
  echo "$t1 - $t0" | bc -l >>"$work/e"
  echo "$t2 - $t1" | bc -l >>"$work/b"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
e=$(median "$work/e"); b=$(median "$work/b")
printf '%d texts; espeak-ng alone %.2f s, full build %.2f s (medians of %d): %.2fx\n' \
  "$(wc -l <"$work/texts")" "$e" "$b" "$rounds" "$(echo "$b / $e" | bc -l)"
