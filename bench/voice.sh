#!/usr/bin/env bash
# How the pack's announcements sound next to running speech, measured without a recogniser.
# Builds the programs (Release, in build/) and the pack from SRC (default packs/es-mx) into
# build/bench-voice/, speaks the example messages of docs/packs.md with quorva-tts and prints,
# per message and pooled: the announcement's length against the same text spoken continuously by
# the pack's voice, the silence at every join between two spoken prompts (frames under
# -45 dBFS) and the level of every prompt (bench/voice_measure.cpp).
#
#   bench/voice.sh [SRC]
# Try a change by copying packs/es-mx, editing its pack.cfg (rate, join_silence) and giving the
# copy as SRC. With packs/es-mx-voz it speaks that pack's own examples (the continuous text is
# then the synthetic voice's, so only the joins and levels compare).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/deps.sh
source scripts/lib/sound_name.sh
ensure_packages "${BUILD_PACKAGES[@]}"

src=$(cd "${1:-packs/es-mx}" && pwd)
recordings=()
if [ -f "$src/recordings.txt" ]; then
  # A pack recorded by a voice talent (packs/es-mx-voz): its recordings' package.
  ensure_packages "$HUMAN_VOICE_PACKAGE"
  recordings=(--recordings "$HUMAN_VOICE_DIR")
fi
work="$root/build/bench-voice"
mkdir -p build "$work/site/sounds" "$work/site/pages" "$work/site/log"
{ [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release; } >/dev/null
cmake --build build -j"$(nproc)" --target quorva-tts quorva-langpack voice_measure >/dev/null

pack="$work/pack"
build/quorva-langpack build ${recordings[@]+"${recordings[@]}"} "$src" "$pack"
code=$(sed -n 's/^code=//p' "$pack/pack.cfg")
id=$(sed -n 's/^id=//p' "$pack/pack.cfg")
{
  cat "$pack/pack.cfg"
  echo "lpdat=$pack"
  echo "wwwroot=$work/site"
  echo "lpsounds=$work/site/sounds"
  echo "res_dir=$work/site/pages"
  echo "log_dir=$work/site/log"
  echo "log_level=1"
  echo "hold=60"
  echo "hold_log=5"
} | sed 's|^rules=|rules=pack/|; s|^contents=|contents=pack/|' >"$work/tts_quorva.cfg"

# MESSAGE | language system name | the text it says, as one sentence.
voz_cases=(
  "MENSAJES 2|1|3|es-mx|Usted tiene dos mensajes nuevos, uno urgente, y tres mensajes viejos."
  "BUZON 21|es-mx|Usted tiene veintiún mensajes."
  "EXTENSION 4821|es-mx|La persona en la extensión cuatro, ocho, dos, uno no está libre."
  "NIP 4821|es-mx|Contraseña cuatro, ocho, dos, uno."
  "DELETREO \"Ana Lu\"|es-mx|a ene a espacio ele u."
  "RECIBIDO 3/15/2025|es-mx|Recibido quince de marzo de dos mil veinticinco."
  "BUZON 115|es-mx|Usted tiene ciento quince mensajes."
  "OPCION 3|es-mx|Presione tres."
)
cases=(
  "MENSAJES 2|1|3|es-mx|Tiene dos mensajes nuevos, uno de los cuales es urgente, y tres mensajes guardados."
  "SALDO 1250.50|es-mx|Su saldo es de mil doscientos cincuenta pesos con cincuenta centavos."
  "DIVISA 1.01|en-uk|Su saldo en moneda extranjera es de una libra con un penique."
  "VENCIMIENTO 3/15/2026|es-mx|Su pago vence el quince de marzo del dos mil veintiséis."
  "HORA 13:05|es-mx|Hora de la llamada: una y cinco de la tarde."
  "DURACION 1:21|es-mx|Duración de la llamada: una hora y veintiún minutos."
  "LLAMADA 5512 \"Ana Lu\"|es-mx|Tiene una llamada del número cinco, cinco, uno, dos, de parte de a ene a espacio ele u."
  "NIP 4821|es-mx|Su nip es cuatro, ocho, dos, uno."
  "WEB www.ejemplo.com.mx|es-mx|Visite nuestro sitio en internet: triple doble u punto e jota e eme pe ele o punto com punto eme equis."
  "PERDIDAS 21|es-mx|Tiene veintiuna llamadas perdidas."
  "MINUTOS 1|es-mx|Le queda un minuto de tiempo aire."
  "OPCION 1|es-mx|Para continuar, marque el uno."
  "TURNO 3|es-mx|Su llamada es la tercera en la fila de espera."
  "PEDIDO 1|es-mx|Su pedido es el primero de la lista."
  "TASA 3.5|es-mx|La tasa de interés es de tres punto cinco por ciento."
  "MENU ventas|es-mx|Usted eligió ventas."
)

[ ${#recordings[@]} -eq 0 ] || cases=("${voz_cases[@]}")
list="$work/cases.txt"
: >"$list"
n=0
for c in "${cases[@]}"; do
  text=${c##*|}
  rest=${c%|*}
  lsn=${rest##*|}
  message=${rest%|*}
  n=$((n + 1))
  page="result_bench$n"
  build/quorva-tts "$work/" "$id" "$message" 0 "$lsn" "$page" HTML http://localhost >/dev/null 2>&1 || true
  wav="$work/site/sounds/$(sound_name "$page")"
  [ -f "$wav" ] || { echo "voice.sh: no sound for '$message'" >&2; exit 1; }
  # The prompt files in speaking order, as explain finds them.
  files=$(build/quorva-langpack explain "$work/" "$message" --lsn "$lsn" 2>/dev/null |
          awk -v dir="$pack/${code}_${id}_bin/" '/^ +[0-9]+  / { if ($3 != "MISSING") printf "%s%s ", dir, $3 }')
  printf '%s\t%s\t%s\t%s\n' "${message%% *}" "$wav" "$text" "$files" >>"$list"
done
build/bench/voice_measure "$src" "$list"
