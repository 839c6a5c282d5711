#!/usr/bin/env bash
# Whole-process cost of quorva-tts against a C program that does only the run's file I/O
# (bench/replay.c: the same files read, the same WAV and page written, byte for byte, the WAV
# with one vectored write), and against espeak-ng speaking the same sentence. For each case:
# the median time of each program over interleaved rounds, the median of the per-round ratios,
# and the instruction counts of one run of each under callgrind. Every run writes a page and a
# sound of a name of its own, as a calling service names them (no run replaces another's).
#   Cases: the default pack's mailbox message; a 256-character digit message; the mailbox
#   message with a pack of 4,999 rules, of one simple form and of mixed forms with slots;
#   espeak-ng against the mailbox run (and against its replay, the bound that process start
#   sets on this machine).
#
#   bench/replay_bench.sh [ROUNDS]      (default 200; QUORVA_TTS=path measures another build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/deps.sh
source scripts/lib/sound_name.sh
ensure_packages "${BUILD_PACKAGES[@]}" gcc valgrind espeak-ng >&2 || exit 1
rounds=${1:-200}

{ [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release; } >/dev/null
cmake --build build -j4 --target quorva-tts quorva-langpack replay_plan >/dev/null
tts=$(realpath "${QUORVA_TTS:-build/quorva-tts}")
pack=$root/build/packs/es-mx
[ -f "$pack/rules" ] || build/quorva-langpack build packs/es-mx "$pack" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -Wall -Wextra -static -o "$work/replay" bench/replay.c
cc -O2 -Wall -Wextra -o "$work/whole_process" bench/whole_process.c

# site DIR RULES: a site of its own for one program, as the demo lays it out, with its own
# copy of the pack files.
site() {
  mkdir -p "$1/www/sounds" "$1/www/pages" "$1/log"
  cp "$2" "$1/rules"
  cp "$pack/contents" "$1/contents"
  cat >"$1/tts_quorva.cfg" <<CFG
id=1
code=es-mx
version=1.0
rules=rules
contents=contents
lpdat=$pack
wwwroot=$1/www
lpsounds=$1/www/sounds
res_dir=$1/www/pages
log_dir=$1/log
log_level=2
hold=60
hold_log=5
CFG
}

# args_file FILE ARGS...: the arguments, NUL-separated, for whole_process (which gives each
# run its own number where an argument holds NNNNNN).
args_file() {
  local file=$1
  shift
  printf '%s\0' "$@" >"$file"
}

# numbered N ARGS...: the arguments of one run numbered N, as whole_process gives them.
numbered() {
  local n=$1
  shift
  printf '%s\0' "${@//NNNNNN/$n}"
}

# instructions COMMAND...: the instruction count of one run (quorva-tts ends with status 1).
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

page=result_NNNNNN
fmt='%-12s %9s %9s %6s %9s %9s %6s %10s %8s %7s\n'
# Wall: median microseconds from fork to exit; CPU: median user + system microseconds.
printf "$fmt" case "tts wall" "ref wall" ratio "tts cpu" "ref cpu" ratio "tts Ir" "ref Ir" "Ir x"
# measure NAME MESSAGE RULES
measure() {
  local name=$1 message=$2 rules=$3 a=$work/$1/run b=$work/$1/replay
  site "$a" "$rules"
  site "$b" "$rules"
  local args=("$a/" 1 "$message" 0 es-mx "$page" HTML http://localhost)
  local status=0
  "$tts" "${args[@]}" >"$work/$name.console" 2>&1 || status=$?
  [ "$status" -eq 1 ] || { echo "$name: quorva-tts ended with $status" >&2; exit 1; }
  local sound
  sound=$(sound_name "$page")
  local logfile
  logfile=$(ls "$a/log/"*)
  local log_lines=()
  while IFS= read -r line; do log_lines+=("$line"$'\n'); done <"$logfile"
  local prompts=()
  mapfile -t prompts < <(build/bench/replay_plan "$rules" "$pack/contents" "$pack/es-mx_1_bin/" 1 \
                         "$message" 0 es-mx)
  args_file "$work/$name.a" "$tts" "${args[@]}"
  args_file "$work/$name.b" "$work/replay" "$b/tts_quorva.cfg" "$b/rules" - \
    "$b/log/$(basename "$logfile")" "$(cat "$work/$name.console")" "$sound" "$page" \
    "$(cat "$a/www/pages/$page")" "$b/www/sounds/" "$b/www/pages/" "$b/log/" \
    "${#log_lines[@]}" "${log_lines[@]}" "${prompts[@]}"
  mapfile -d '' -t replay_args <"$work/$name.b"
  "${replay_args[@]}" >/dev/null
  cmp -s "$a/www/sounds/$sound" "$b/www/sounds/$sound" || { echo "$name: the WAVs differ" >&2; exit 1; }
  cmp -s "$a/www/pages/$page" "$b/www/pages/$page" || { echo "$name: the pages differ" >&2; exit 1; }
  local times ir_a ir_b
  times=$("$work/whole_process" "$rounds" "$work/$name.a" "$work/$name.b")
  mapfile -d '' -t counted_a < <(numbered 900000 "$tts" "${args[@]}")
  mapfile -d '' -t counted_b < <(numbered 900000 "${replay_args[@]}")
  ir_a=$(instructions "${counted_a[@]}")
  ir_b=$(instructions "${counted_b[@]}")
  read -r ta tb ratio ca cb cratio <<<"$times"
  printf "$fmt" "$name" "$ta" "$tb" "$ratio" "$ca" "$cb" "$cratio" "$ir_a" "$ir_b" \
    "$(awk -v a="$ir_a" -v b="$ir_b" 'BEGIN { printf "%.2f", a / b }')"
}

measure mailbox "MENSAJES 2|1|3" "$pack/rules"

digits=$(for i in $(seq 1 252); do printf '%d' $(((i * 7 + i * i * 3) % 10)); done)
measure digits-256 "NIP $digits" "$pack/rules"

# The default rules and generated ones up to the most a rules file holds (4,999 rules): names
# built like real keywords, many holding others and the message's own keyword, so that
# placement has work to do.
build/quorva-langpack unscramble "$pack/rules" "$work/rules.plain" >/dev/null
grep -v '^<!- EOF ->' "$work/rules.plain" >"$work/rules4999.plain"
have=$(grep -c ' : ' "$work/rules4999.plain")
keywords=(MENSAJES SALDO LLAMADA CITA HORA AVISO BUZON PAGO CUENTA FAX RECARGA TURNO)
qualifiers=(NUEVO GUARDADO URGENTE PENDIENTE VENCIDO DIARIO SEMANAL MENSUAL)
for ((i = 0; i < 4999 - have; ++i)); do
  printf '%s_%s_%04d <VAR_DIGITS|0> : p_tiene.wav #1\n' "${keywords[i % 12]}" \
    "${qualifiers[(i / 12) % 8]}" "$i"
done >>"$work/rules4999.plain"
build/quorva-langpack scramble "$work/rules4999.plain" "$work/rules4999" >/dev/null
measure rules-4999 "MENSAJES 2|1|3" "$work/rules4999"

# The same size of pack in the forms real packs mix: several slots of every kind, groups of
# alternatives, several recordings, variants and trailing comments.
grep -v '^<!- EOF ->' "$work/rules.plain" >"$work/mixed.plain"
awk -v from="$have" 'BEGIN {
  split("MENSAJES SALDO LLAMADA CITA HORA AVISO BUZON PAGO CUENTA FAX RECARGA TURNO", k, " ")
  split("NUEVO GUARDADO URGENTE PENDIENTE VENCIDO DIARIO SEMANAL MENSUAL", q, " ")
  f[0] = "<VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 p_de.wav #2"
  f[1] = "<VAR_DATE|1> : p_su_pago_vence_el.wav #1 <!-- fecha completa -->"
  f[2] = "<VAR_MONEY|0> <VAR_MONEY|1> : p_su_saldo_es.wav #1 p_saldo_en_divisa.wav #2"
  f[3] = "<VAR_NUMBER_ES_F> : p_tiene.wav #1 p_llamada_perdida.wav/p_llamadas_perdidas.wav/1"
  f[4] = "<VAR_TIME|0> <VAR_DATE|0> : p_hora_de_la_llamada.wav #1 p_fecha_de_su_cita.wav #2"
  f[5] = "<VAR_NUMERAL_ES_M> : p_su_pedido_es_el.wav #1 p_de_la_lista.wav"
  f[6] = "<VAR_NUMBER_ES_M> <VAR_WORD|0> : p_le_queda.wav/p_le_quedan.wav/1 #1 p_minuto_de_tiempo_aire.wav/p_minutos_de_tiempo_aire.wav/1 #2"
  f[7] = "<VAR_FLOAT|0> : p_la_tasa_de_interes_es_de.wav #1 p_por_ciento.wav"
  f[8] = ": p_para.wav ventas.wav p_marque_uno.wav p_para.wav soporte.wav p_marque_dos.wav"
  for (i = 0; i < 4999 - from; ++i)
    printf "%s_%s_%04d %s\n", k[i % 12 + 1], q[int(i / 12) % 8 + 1], i, f[i % 9]
}' >>"$work/mixed.plain"
build/quorva-langpack scramble "$work/mixed.plain" "$work/mixed" >/dev/null
measure rules-mixed "MENSAJES 2|1|3" "$work/mixed"

# espeak-ng speaking the mailbox message's own sentence: the texts the pack's recordings were
# made from (transcripts, else the contents descriptions), silences left out.
build/quorva-langpack unscramble "$pack/contents" "$work/contents.plain" >/dev/null
sentence=$(build/bench/replay_plan --names "$pack/rules" "$pack/contents" "$pack/es-mx_1_bin/" 1 \
             "MENSAJES 2|1|3" 0 es-mx |
           awk -F'\t' 'FILENAME == ARGV[1] { if ($2 !~ /^[{]silence/) text[$1] = $2; next }
                       FILENAME == ARGV[2] { i = index($0, ".wav:");
                                             if (i && !(substr($0, 1, i - 1) in text))
                                               text[substr($0, 1, i - 1)] = substr($0, i + 5); next }
                       ($0 in text) { printf "%s%s", sep, text[$0]; sep = " " }' \
             packs/es-mx/transcripts.txt "$work/contents.plain" -)
args_file "$work/espeak" "$(command -v espeak-ng)" -v es-419 -w "$work/espeak.wav" "$sentence"
read -r ta tb ratio ca cb cratio <<<"$("$work/whole_process" "$((rounds / 10 + 5))" "$work/espeak" \
                                     "$work/mailbox.a")"
echo "espeak-ng \"$sentence\": wall $ta us, CPU $ca us"
echo "quorva-tts, the same message: wall $tb us, CPU $cb us"
echo "quorva-tts is faster by $ratio (wall) and $cratio (CPU)"
# The same against the C replay: how far ahead of espeak-ng the machine lets any process with
# the run's I/O be (process start is most of both on a loaded machine).
read -r ta tb ratio ca cb cratio <<<"$("$work/whole_process" "$((rounds / 10 + 5))" "$work/espeak" \
                                     "$work/mailbox.b")"
echo "the C replay of that run (the bound): wall $tb us, CPU $cb us, faster by $ratio (wall) and $cratio (CPU)"
