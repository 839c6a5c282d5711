#!/usr/bin/env bash
# Runs the web tests: installs what they need (nginx, fcgiwrap, chromium, the npm packages),
# builds the programs, lays out a site of its own in a temporary directory with the default
# pack, starts nginx and fcgiwrap on a free port of 127.0.0.1, runs the browser and HTTP tests,
# stops the servers and prints "N passed, M failed". Exits non-zero when a test failed.
# Environment: QUORVA_BUILD_DIR (default build/) holds quorva-tts, quorva-web, quorva-langpack.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
source scripts/lib/deps.sh
source web/site.sh

ensure_packages nginx fcgiwrap chromium imagemagick curl python3
# Node may come from elsewhere than Debian; only a machine without it gets Debian's.
command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm
build=${QUORVA_BUILD_DIR:-$repo/build}
artifacts=$repo/build/web-tests
mkdir -p "$artifacts"

if [ -z "${QUORVA_BUILD_DIR:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target quorva-tts quorva-web quorva-langpack -j"$(nproc)" >/dev/null
fi
for program in quorva-tts quorva-web quorva-langpack; do
  [ -x "$build/$program" ] || { echo "error: $build/$program is missing" >&2; exit 1; }
done

# npm ci only when the lock file changed since the last install.
(cd web/tests && { cmp -s package-lock.json node_modules/.quorva-installed-lock 2>/dev/null ||
  { npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.quorva-installed-lock; }; })

root=$(mktemp -d "${TMPDIR:-/tmp}/quorva-web-tests.XXXXXX")
cleanup() {
  site_stop
  if [ "${keep_logs:-0}" = 1 ]; then
    mkdir -p "$artifacts/logs"
    cp -r "$root/server/"*.log "$root/logs/." "$artifacts/logs/" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

site_dirs "$root/server" "$root/www" pages sounds
mkdir -p "$root/logs" "$root/config" "$root/nodefault" "$root/record"
source web/tests/fixtures.sh
fixture_configs "$root" "$build"

port=$(site_free_port)
site_nginx_conf "$root/server" "$root/www" pages sounds "$port" "$build/quorva-web" "$build/quorva-tts" "$root/config" "$FIXTURE_LANGUAGE_ID"
sock=$root/server/run/fcgiwrap.sock
{
  echo "    location = /nodefault/ {"
  site_cgi_params "$build/quorva-web" "$build/quorva-tts" "$root/nodefault" "$FIXTURE_LANGUAGE_ID" /pages/ "$sock"
  echo "    }"
  echo "    location = /record/ {"
  site_cgi_params "$build/quorva-web" "$root/record/tts_recorder" "$root/config" "$FIXTURE_LANGUAGE_ID" /pages/ "$sock"
  echo "    }"
} >"$root/server/extra/test-locations.conf"

SITE_FCGI_WORKERS=16 site_start "$root/server" "$port"
echo "web tests: site at http://127.0.0.1:$port/"

export QUORVA_WEB_BASE="http://127.0.0.1:$port"
export QUORVA_WEB_ROOT=$root
export QUORVA_WEB_ARTIFACTS=$artifacts
export QUORVA_WEB_RECORD_DIR=$root/record
export NO_PROXY='*'
tap=$artifacts/results.tap
status=0
node --test --test-concurrency=1 --test-timeout=180000 \
  --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=tap --test-reporter-destination="$tap" \
  web/tests/*.test.js || status=$?

passed=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$tap" | tail -1)
failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$tap" | tail -1)
passed=${passed:-0}
failed=${failed:-0}
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
[ "$failed" -eq 0 ] || keep_logs=1
echo "screenshot: $artifacts/play-page.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
