#!/usr/bin/env bash
# Complete runs of quorva-tts under valgrind memcheck: a build without sanitizers (valgrind and
# the sanitizers do not mix) and against the shared C library (memcheck replaces its
# allocator, which a fully static program would hide), the default pack when it is built (QUORVA_PACK_DIR, default
# build/packs/es-mx), otherwise a small pack made here. Fails on any memcheck error or leak,
# and when a run does not end as expected (status 1, a sound and a page).
#
#   tests/valgrind_run.sh [BUILD_DIR]      (default build-valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/sound_name.sh
build=${1:-build-valgrind}
pack=${QUORVA_PACK_DIR:-$root/build/packs/es-mx}

command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUORVA_SANITIZE=OFF -DQUORVA_DYNAMIC_RUNTIME=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorva-tts quorva-langpack >/dev/null
tts=$build/quorva-tts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/logs" "$work/www/sounds" "$work/www/pages"

# The pack's vocabulary key, as the build wrote it (none for the small pack).
vocabulary_key=
if [ -f "$pack/rules" ] && [ -d "$pack/es-mx_1_bin" ]; then
  echo "pack: default ($pack)"
  cp "$pack/rules" "$work/rules"
  cp "$pack/contents" "$work/contents"
  lpdat=$pack
  vocabulary_key=$(grep '^vocabulary=' "$pack/pack.cfg" || true)
  messages=("MENSAJES 2|1|3" "LLAMADA 5512345678 \"Ana Lu\"" "SALDO 1234.50" "CITA 12/25/2030")
else
  echo "pack: small (no default pack at $pack)"
  lpdat=$work/lp
  mkdir -p "$lpdat/es-mx_1_bin"
  for name in p_hola p_tiene p_llamadas p_de silence300 T1 M2 a n l u K_blank; do
    head -c 400 /dev/urandom >"$lpdat/es-mx_1_bin/$name.raw"
  done
  printf '%s\n' '<LANGUAGE>' 'HOLA : p_hola.wav' \
    'LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 p_de.wav #2' \
    'DEFAULT <VAR_SPELL|0> : p_hola.wav #1' >"$work/rules.plain"
  printf '%s\n' '<LANGUAGE>' 'p_hola.wav:hola' 'p_tiene.wav:tiene' >"$work/contents.plain"
  "$build/quorva-langpack" scramble "$work/rules.plain" "$work/rules"
  "$build/quorva-langpack" scramble "$work/contents.plain" "$work/contents"
  messages=("LLAMADA 12 \"Ana Lu\"" "HOLA" "una prueba")
fi

cat >"$work/tts_quorva.cfg" <<CFG
id=1
code=es-mx
version=1.0
rules=rules
contents=contents
lpdat=$lpdat
wwwroot=$work/www
lpsounds=$work/www/sounds
res_dir=$work/www/pages
log_dir=$work/logs
log_level=3
hold=5
hold_log=5
$vocabulary_key
CFG

failed=0
run() {  # page mode type message [nosound]
  local page=$1 mode=$2 type=$3 message=$4 want_sound=${5:-sound} status=0
  valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes \
    "$tts" "$work/" 1 "$message" "$mode" es-mx "$page" "$type" http://tts.example.com \
    >"$work/$page.out" 2>"$work/$page.err" || status=$?
  local sound
  sound="$work/www/sounds/$(sound_name "$page")"
  if [ "$status" -ne 1 ] || [ ! -f "$work/www/pages/$page" ]; then
    echo "FAIL: [$message] mode $mode: status $status (99: memcheck error)"
    cat "$work/$page.err"
    failed=1
  elif [ "$want_sound" = sound ] && [ ! -f "$sound" ]; then
    echo "FAIL: [$message] mode $mode: no sound"
    failed=1
  elif [ "$want_sound" = nosound ] && [ -f "$sound" ]; then
    echo "FAIL: [$message] mode $mode: a sound was made"
    failed=1
  else
    echo "ok: [$message] mode $mode $type"
  fi
}

i=0
for m in "${messages[@]}"; do
  run "result$i" 0 HTML "$m"
  i=$((i + 1))
done
run result_m1 1 VXML "${messages[0]}"   # the contents pass
run result_m2 2 HTML "${messages[0]}"
run result_no 0 VXML 'A << B' nosound   # refused: the failure page
exit $failed
