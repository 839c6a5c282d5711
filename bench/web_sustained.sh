#!/usr/bin/env bash
# Sustained load on the web front end: nginx, fcgiwrap, quorva-web and quorva-tts on 127.0.0.1,
# CONCURRENCY clients (a process each) posting the form back to back for SECONDS, with hold=60 so that pages and
# sounds pile up as on a busy site. Prints the throughput of the first 5 seconds and of the
# whole run, and their ratio, once for each purge_interval given (default: 0, today's purge on
# every run, and 60), and the time each request took to be answered (median, 99th percentile
# and the longest). The site, its files and its servers live in a temporary directory.
#
#   bench/web_sustained.sh [SECONDS [CONCURRENCY [INTERVAL...]]]     (default 60 16 0 60)
#   QUORVA_BIN_DIR=dir measures the quorva-web and quorva-tts of another build.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
seconds=${1:-60}
concurrency=${2:-16}
shift $(($# < 2 ? $# : 2))
intervals=("$@")
[ ${#intervals[@]} -gt 0 ] || intervals=(0 60)
for n in "$seconds" "$concurrency" "${intervals[@]}"; do
  [[ $n =~ ^[0-9]+$ ]] || { echo "usage: bench/web_sustained.sh [SECONDS [CONCURRENCY [INTERVAL...]]]" >&2; exit 2; }
done
[ "$seconds" -ge 5 ] && [ "$seconds" -le 600 ] && [ "$concurrency" -ge 1 ] && [ "$concurrency" -le 64 ] ||
  { echo "SECONDS must be 5 to 600, CONCURRENCY 1 to 64" >&2; exit 2; }

source scripts/lib/deps.sh
source web/site.sh
source bench/lib/demo_config.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${SITE_PACKAGES[@]}" python3
scripts/demo >/dev/null
cmake --build build --target quorva-tts quorva-web -j4 >/dev/null
bin=$(realpath "${QUORVA_BIN_DIR:-$repo/build}")
demo_cfg=$repo/build/demo/tts_quorva.cfg

work=$(mktemp -d)
# The site's servers run as their own user, which must reach the site below it.
chmod 755 "$work"
cleanup() { site_stop; rm -rf "$work"; }
trap cleanup EXIT

free_mb() { awk '$1 == "MemFree:" { print int($2 / 1024) }' /proc/meminfo; }

# One site per interval: the demo's pack keys, the site's own directories.
run_once() {
  local interval=$1 dir=$work/i$1 port
  mkdir -p "$dir/config" "$dir/logs"
  site_dirs "$dir/server" "$dir/www" pages sounds >/dev/null
  {
    bench_demo_config "$dir/config" "$dir/www" "$dir/logs"
    echo "hold_log=1"
    echo "purge_interval=$interval"
  } >"$dir/config/tts_quorva.cfg"
  # The site's own budget, as web/quorva-web.cfg has it, with room for the load: every client
  # may run at once, and nginx lets all of them through.
  {
    grep -E '^usage_interval=' "$repo/web/quorva-web.cfg"
    printf '%s\n' "max_runs=$concurrency" max_sound_files=100000000 max_sound_mb=100000000 \
      rate=100000 burst=100000 "conn_per_client=$((concurrency * 2))"
  } >"$dir/server/quorva-web.cfg"
  export SITE_WEB_CONFIG=$dir/server/quorva-web.cfg
  port=$(site_free_port)
  site_nginx_conf "$dir/server" "$dir/www" pages sounds "$port" "$bin/quorva-web" \
    "$bin/quorva-tts" "$dir/config" "$(sed -n 's/^id=//p' "$demo_cfg")"
  SITE_FCGI_WORKERS=$concurrency site_start "$dir/server" "$port"
  echo "purge_interval=$interval:"
  local free_before
  free_before=$(free_mb)
  python3 - "$port" "$seconds" "$concurrency" <<'PY'
import gc, http.client, multiprocessing, sys, time, urllib.parse
port, seconds, clients = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
body = urllib.parse.urlencode({"message": "MENSAJES 2|1|3", "mode": "0", "type": "HTML", "lsn": "es-mx"})
head = {"Content-Type": "application/x-www-form-urlencoded"}
# Each client is a process of its own, with the collector off, so that the time a request is
# seen to take is the server's and not the wait of one client for another's interpreter lock
# or for a collection over the times gathered so far.
def client(start, out):
    gc.disable()
    conn, mine = None, []
    while time.monotonic() - start < seconds:
        sent = time.monotonic()
        try:
            conn = conn or http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            conn.request("POST", "/", body, head)
            r = conn.getresponse()
            r.read()
            status = r.status
        except Exception:
            conn, status = None, 0
        answered = time.monotonic()
        mine.append((answered - start, status, answered - sent))
    out.put(mine)
results = multiprocessing.get_context("fork").Queue()
start = time.monotonic()
procs = [multiprocessing.get_context("fork").Process(target=client, args=(start, results))
         for _ in range(clients)]
for p in procs: p.start()
done = [d for _ in procs for d in results.get()]
for p in procs: p.join()
elapsed = time.monotonic() - start
ok = [t for t, s, _ in done if s in (200, 303)]
waits = sorted(w for _, s, w in done if s in (200, 303))
first = sum(1 for t in ok if t < 5) / 5
whole = len(ok) / elapsed
last = sum(1 for t in ok if t >= elapsed - 5) / 5
other = len(done) - len(ok)
print(f"  {len(ok)} answered (303 to the page) in {elapsed:.1f} s ({other} other), {clients} clients")
print(f"  first 5 s: {first:.0f} req/s   last 5 s: {last:.0f} req/s   whole run: {whole:.0f} req/s")
print(f"  whole run / first 5 s: {100 * whole / first if first else 0:.0f} %")
if waits:
    at = lambda q: waits[min(len(waits) - 1, int(q * len(waits)))] * 1000
    print(f"  latency: median {at(0.5):.1f} ms   99th percentile {at(0.99):.1f} ms   max {waits[-1] * 1000:.1f} ms")
    slowest = sorted(((w, t) for t, s, w in done if s in (200, 303)), reverse=True)[:5]
    print("  slowest (answered at s: ms): " + ", ".join(f"{t:.1f}: {w * 1000:.0f}" for w, t in slowest))
    per_second = [0] * int(elapsed)
    for t in ok:
        if int(t) < len(per_second): per_second[int(t)] += 1
    inner = per_second[1:-1] or per_second
    low = min(range(len(inner)), key=inner.__getitem__)
    print(f"  fewest answered in one second: {inner[low]} (second {low + 1 if per_second[1:-1] else low})")
PY
  echo "  files left: $(find "$dir/www/pages" -type f ! -name '.quorva-last-purge*' | wc -l) pages, $(find "$dir/www/sounds" -type f ! -name '.quorva-last-purge*' | wc -l) sounds"
  # The files stay in the page cache: a run that fills the free memory sets the kernel reclaiming
  # it, which can stall every request at once; the figures show whether this run did.
  echo "  memory free: $free_before MB before, $(free_mb) MB after; the site holds $(du -sm "$dir/www" | cut -f1) MB"
  site_stop
  rm -rf "$dir"
}

for interval in "${intervals[@]}"; do run_once "$interval"; done
