#!/usr/bin/env bash
# Runs the web tests: installs what they need (nginx, fcgiwrap, chromium, the npm packages:
# playwright-core and axe-core),
# builds the programs, lays out a site of its own in a temporary directory with the default
# pack, starts nginx and fcgiwrap on a free port of 127.0.0.1, runs the browser and HTTP tests,
# stops the servers and prints "N passed, M failed". Exits non-zero when a test failed.
# Environment: QUORVA_BUILD_DIR (default build/) holds quorva-tts, quorva-web, quorva-langpack;
# when it is not given, build/ is configured and built here.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
source scripts/lib/deps.sh
source web/site.sh

ensure_packages "${SITE_PACKAGES[@]}" chromium curl python3
# Node may come from elsewhere than Debian; only a machine without it gets Debian's.
ensure_node
build=${QUORVA_BUILD_DIR:-$repo/build}
artifacts=$repo/build/web-tests
rm -rf "$artifacts/logs" "$artifacts"/*.png
mkdir -p "$artifacts"

if [ -z "${QUORVA_BUILD_DIR:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target quorva-tts quorva-web quorva-langpack -j"$(nproc)" >/dev/null
fi
for program in quorva-tts quorva-web quorva-langpack; do
  [ -x "$build/$program" ] || { echo "error: $build/$program is missing" >&2; exit 1; }
done

# The default pack and its configuration come from the demo (built once, then reused).
demo_config=$repo/build/demo
if [ ! -f "$demo_config/tts_quorva.cfg" ]; then
  echo "web tests: preparing the default pack (scripts/demo) ..."
  scripts/demo >/dev/null
fi

ensure_npm_packages web/tests

root=$(mktemp -d "${TMPDIR:-/tmp}/quorva-web-tests.XXXXXX")
# The site user (when started as root) reads the programs, packs and pages below it.
chmod 755 "$root"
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

mkdir -p "$root/server"
source web/tests/fixtures.sh
site_dirs "$root/server" "$root/www" pages sounds
# The human-voice pack and the US English pack are served beside it when their demos were
# built (scripts/demo --pack es-mx-voz, --pack en-us; the test stage builds them).
fixture_configs "$root" "$build" "$demo_config" "$repo/build/demo-es-mx-voz" \
  "$repo/build/demo-en-us"

port=$(site_free_port)
export SITE_WEB_CONFIG=$root/server/quorva-web.cfg
site_nginx_conf "$root/server" "$root/www" pages sounds "$port" \
  "$root/bin/quorva-web" "$root/bin/quorva-tts" "$root/config" "$FIXTURE_LANGUAGE_ID"
sock=$root/server/run/fcgiwrap.sock
# More front ends on the same site: another pack, stand-ins for the process, a full budget, a
# small cap, a state directory that is not there.
test_location() {
  local path=$1 tts=$2 config=$3 state=${4:-}
  echo "    location = $path {"
  site_cgi_params "$root/bin/quorva-web" "$tts" "$config" "$FIXTURE_LANGUAGE_ID" /pages/ "$sock" \
    "" "$state"
  echo "    }"
}
{
  test_location /nodefault/ "$root/bin/quorva-tts" "$root/nodefault"
  test_location /record/ "$root/record/tts_recorder" "$root/config"
  test_location /slow/ "$root/record/tts_slow" "$root/config"
  SITE_WEB_CONFIG=$root/server/full.cfg test_location /full/ "$root/bin/quorva-tts" "$root/config"
  SITE_WEB_CONFIG=$root/server/capped.cfg test_location /capped/ "$root/bin/quorva-tts" "$root/capped"
  test_location /nostate/ "$root/bin/quorva-tts" "$root/config" "$root/server/no-such-dir"
  # One connection per client, slow runs: a second request while one runs is over the limit.
  echo "    location = /rated/ {"
  echo "      limit_conn quorva_clients 1;"
  site_cgi_params "$root/bin/quorva-web" "$root/record/tts_slow" "$root/config" "$FIXTURE_LANGUAGE_ID" /pages/ "$sock"
  echo "    }"
} >"$root/server/extra/test-locations.conf"

if ! SITE_FCGI_WORKERS=16 site_start "$root/server" "$port"; then
  keep_logs=1
  echo "0 passed, 1 failed"
  exit 1
fi
echo "web tests: site at http://127.0.0.1:$port/"

export QUORVA_WEB_BASE="http://127.0.0.1:$port"
export QUORVA_WEB_ROOT=$root
export QUORVA_WEB_ARTIFACTS=$artifacts
export QUORVA_WEB_RECORD_DIR=$root/record
export QUORVA_WEB_USER=$(site_user)
QUORVA_WEB_VOICE_PACK=0
[ ! -d "$root/es-mx-voz" ] || QUORVA_WEB_VOICE_PACK=1
export QUORVA_WEB_VOICE_PACK
QUORVA_WEB_EN_US_PACK=0
[ ! -d "$root/en-us" ] || QUORVA_WEB_EN_US_PACK=1
export QUORVA_WEB_EN_US_PACK
# Everything the tests reach is on 127.0.0.1: no proxy in between.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export NO_PROXY='*' no_proxy='*'
tap=$artifacts/results.tap
status=0
node --test --test-concurrency=1 --test-timeout=180000 --test-reporter=tap \
  web/tests/*.test.js | tee "$tap" || status=$?

passed=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$tap" | tail -1)
failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$tap" | tail -1)
passed=${passed:-0}
failed=${failed:-0}
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
[ "$failed" -eq 0 ] || keep_logs=1
echo "screenshots: $artifacts/*.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
