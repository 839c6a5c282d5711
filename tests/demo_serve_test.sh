#!/usr/bin/env bash
# The two scripts an operator tries first, where they used to mislead:
#   - scripts/demo after a run that fails reports the failure, exits non-zero and shows no
#     sound of an earlier run;
#   - scripts/serve, started as root from a checkout below a private directory (one the site
#     user cannot enter), serves the demo site all the same, from a copy it removes when it
#     stops. The private checkout is this one, mounted below a directory of mode 700 in a
#     mount namespace of the test's own.
# Uses the demo's build (build/). Prints "N passed, M failed".
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
source tests/lib/checks.sh
source web/site.sh

# ---- scripts/demo
scripts/demo >/dev/null 2>&1
sound=build/demo/wwwroot/sounds/sound_demo.wav
check "scripts/demo speaks the default message" test -s "$sound"
out=$(scripts/demo "$(printf 'A%.0s' $(seq 1 501))" 2>&1)
status=$?
check "after a run that fails, scripts/demo exits non-zero and says the run failed" \
  bash -c '[ "$1" -ne 0 ] && grep -q "the run failed" <<<"$2" && grep -q "Wrong value of argument" <<<"$2"' \
  _ "$status" "$out"
check "... and shows no sound, the earlier run's neither" \
  bash -c '! grep -q "^sound:" <<<"$1" && [ ! -e "$2" ]' _ "$out" "$sound"
scripts/demo >/dev/null 2>&1

# ---- scripts/serve from a private checkout (needs root: the servers then run as the site
# user).
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: scripts/serve from a private checkout (needs root)"
  finish
fi
private=$(mktemp -d)
chmod 700 "$private"
mkdir -p "$private/checkout"
port=$(site_free_port)
serve_log=$private.log
unshare --mount --propagation private bash -c \
  'mount --bind "$0" "$1/checkout" && exec "$1/checkout/scripts/serve" "$2"' \
  "$repo" "$private" "$port" >"$serve_log" 2>&1 &
serve_pid=$!
stop_serve() {
  [ -n "$serve_pid" ] || return 0
  kill -TERM "$serve_pid" 2>/dev/null
  wait "$serve_pid" 2>/dev/null
  serve_pid=
}
trap 'stop_serve; rm -rf "$private" "$serve_log"' EXIT
for _ in $(seq 1 600); do
  grep -q "Quorva TTS is at" "$serve_log" && break
  kill -0 "$serve_pid" 2>/dev/null || break
  sleep 0.1
done
copy=$(sed -n 's/^ *serving a copy of the programs, the pack and the configuration from //p' "$serve_log")
check "scripts/serve from a private checkout starts, serving a copy the site user can read" \
  bash -c 'grep -q "Quorva TTS is at" "$1" && [ -n "$2" ] && [ -d "$2" ]' _ "$serve_log" "$copy"
base=http://127.0.0.1:$port
served_speaks() {
  local location landing page sound
  location=$(curl -sS -m 20 -o /dev/null -w '%{http_code} %{redirect_url}' \
    --data-urlencode 'message=SALDO 1250.50' -d mode=0 -d type=HTML -d lsn=es-mx "$base/") || return 1
  [ "${location%% *}" = 303 ] || { echo "post: $location"; return 1; }
  # The console's page of the run links the result page the run wrote.
  landing=$(curl -sS -m 20 -f "${location#* }") || return 1
  page=$(curl -sS -m 20 -f \
    "$base$(sed -n 's/.*id="result-page" href="\([^"]*\)".*/\1/p' <<<"$landing")") || return 1
  sound=$(sed -n 's/.*<a href="\([^"]*\)"><img.*/\1/p' <<<"$page")
  [ "$(curl -sS -m 20 -f -o /dev/null -w '%{content_type}' "$base$sound")" = audio/wav ]
}
check "... and its form speaks: the page and its sound are served" served_speaks
stop_serve
check "... and the copy goes when it stops" bash -c '[ -n "$1" ] && [ ! -e "$1" ]' _ "$copy"
# scripts/serve ran the demo at the private mount's path, which is gone now: the demo's
# configuration is made again with this checkout's own paths, which later tests read.
scripts/demo >/dev/null 2>&1
[ "$failed" -eq 0 ] || cat "$serve_log"
finish
