#!/usr/bin/env bash
# The reference for the purge benchmark: the time find needs to list a directory of young
# "*.wav" files and read each one's time, on directories made like purge_bench's (1,000 and
# 50,000 files, nothing old). Prints the time per entry, raw and less find's own start-up
# (measured on an empty directory), next to purge_bench's per_entry when its program is given.
#
#   bench/purge_vs_find.sh [path/to/purge_bench]
set -euo pipefail

bench=${1:-}
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_dir() {  # make_dir DIR N: N empty files named like the run's sounds
  mkdir -p "$1"
  (cd "$1" && seq -f 'sound%08g.wav' 0 $(($2 - 1)) | xargs touch)
}

mean_of() {  # mean_of COMMAND: mean wall time in seconds over hyperfine's runs
  hyperfine -N --warmup 5 --min-runs 30 --export-json "$work/h.json" "$1" >/dev/null 2>&1
  jq '.results[0].mean' "$work/h.json"
}

mkdir -p "$work/empty"
startup=$(mean_of "find $work/empty -maxdepth 1 -name '*.wav' -mmin +5")
printf 'find start-up (empty directory): %.1f us\n' "$(echo "$startup * 1000000" | bc -l)"

for n in 1000 50000; do
  dir="$work/d$n"
  make_dir "$dir" "$n"
  t=$(mean_of "find $dir -maxdepth 1 -name '*.wav' -mmin +5")
  entries=$((n + 2))
  raw=$(echo "$t * 1000000000 / $entries" | bc -l)
  net=$(echo "($t - $startup) * 1000000000 / $entries" | bc -l)
  printf 'find, %6d files: %9.1f us total, %7.1f ns/entry (%7.1f ns/entry less start-up)\n' \
    "$n" "$(echo "$t * 1000000" | bc -l)" "$raw" "$net"
done

if [[ -n "$bench" ]]; then
  echo
  "$bench" --benchmark_filter='BM_Purge/' --benchmark_min_time=0.5 2>/dev/null |
    awk '/^BM_Purge/ { print "purge, " $0 }'
fi
