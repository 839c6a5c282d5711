#!/usr/bin/env bash
# The front end's own work for one Speak: callgrind's instruction count of quorva-web alone (its
# run of quorva-tts is not counted) answering a form post of "MENSAJES 2|1|3" with the default
# pack, once as a browser sends it (a 303 to the console's page) and once asking for JSON, with
# the environment the site's nginx passes and the site's budget file. Each is measured ROUNDS
# times (default 3) on a fresh site; the counts are printed with the answer's status.
#
#   bench/web_cgi_cost.sh [ROUNDS]
#   QUORVA_BIN_DIR=dir measures the quorva-web and quorva-tts of another build.
#   FORM='message=...&mode=1' posts another form (URL-encoded), e.g. with action=check.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
rounds=${1:-3}
[[ $rounds =~ ^[0-9]+$ ]] && [ "$rounds" -ge 1 ] || { echo "usage: bench/web_cgi_cost.sh [ROUNDS]" >&2; exit 2; }

source scripts/lib/deps.sh
source bench/lib/demo_config.sh
ensure_packages "${BUILD_PACKAGES[@]}" valgrind
scripts/demo >/dev/null
cmake --build build --target quorva-tts quorva-web -j4 >/dev/null
bin=$(realpath "${QUORVA_BIN_DIR:-$repo/build}")
demo_cfg=$repo/build/demo/tts_quorva.cfg

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/logs" "$work/www/pages" "$work/www/sounds" "$work/state"
{
  bench_demo_config "$work/config" "$work/www" "$work/logs"
  echo "purge_interval=60"
} >"$work/config/tts_quorva.cfg"
grep -vE '^[[:space:]]*(#|$)' web/quorva-web.cfg >"$work/quorva-web.cfg"

body=${FORM:-'message=MENSAJES+2%7C1%7C3&mode=0&type=HTML&lsn=es-mx'}
# count ACCEPT: one request under callgrind; prints its instruction count and status.
count() {
  local out ir status
  out=$(env -i PATH="$PATH" REQUEST_METHOD=POST SCRIPT_NAME=/ QUERY_STRING= \
    CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH=${#body} HTTP_ACCEPT="$1" \
    HTTP_ACCEPT_LANGUAGE=es-MX,es HTTP_HOST=127.0.0.1:8080 REQUEST_SCHEME=http REQUEST_URI=/ \
    SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 REMOTE_ADDR=127.0.0.1 \
    SERVER_NAME=127.0.0.1 SERVER_PORT=8080 QUORVA_TTS="$bin/quorva-tts" \
    QUORVA_CONFIG_DIR="$work/config" QUORVA_LANGUAGE_ID="$(sed -n 's/^id=//p' "$demo_cfg")" \
    QUORVA_PAGES_URL=/pages/ QUORVA_STATE_DIR="$work/state" QUORVA_WEB_CONFIG="$work/quorva-web.cfg" \
    QUORVA_SOUND_URL_PREFIX= \
    valgrind --tool=callgrind --callgrind-out-file="${CG_OUT:-/dev/null}" "$bin/quorva-web" \
    <<<"$body" 2>"$work/valgrind.txt")
  ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.txt" | head -1)
  status=$(printf '%s\n' "$out" | sed -n 's/^Status: \([0-9]*\).*/\1/p' | head -1)
  echo "$ir Ir (status $status)"
}
for ((i = 1; i <= rounds; i++)); do
  echo "form post: $(count 'text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8')"
  echo "JSON:      $(count 'application/json')"
done
