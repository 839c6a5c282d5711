# The configurations of the web tests' site (sourced by run.sh).
#   ROOT/config     the default pack, as scripts/demo configured it (build/demo/tts_quorva.cfg)
#   ROOT/nodefault  a tiny pack of our own with one rule and no DEFAULT rule
#   ROOT/record     a stand-in for quorva-tts that records its arguments, then runs the real one
# Every configuration writes into the site's own directories under ROOT.

# fixture_config_file DIR ROOT KEY=VALUE...: a tts_quorva.cfg whose directories are the site's.
fixture_config_file() {
  local dir=$1 root=$2
  shift 2
  {
    printf '%s\n' "$@"
    echo "wwwroot=$root/www"
    echo "lpsounds=$root/www/sounds"
    echo "res_dir=$root/www/pages"
    echo "log_dir=$root/logs"
    echo "log_level=3"
    echo "hold=60"
    echo "hold_log=1"
  } >"$dir/tts_quorva.cfg"
}

# fixture_cfg_value FILE KEY: the value of a key of a configuration file (the last one given).
fixture_cfg_value() {
  sed -n "s/^$2=//p" "$1" | tail -1 | tr -d '\r'
}

# fixture_default_pack ROOT DEMO_CONFIG_DIR: the default pack with the site's directories. The
# language files are linked from the demo's configuration directory.
fixture_default_pack() {
  local root=$1 demo=$2 cfg=$2/tts_quorva.cfg key value
  [ -f "$cfg" ] || { echo "error: $cfg is missing (scripts/demo makes it)" >&2; return 1; }
  local settings=()
  for key in id code version lpdat; do
    value=$(fixture_cfg_value "$cfg" "$key")
    settings+=("$key=$value")
  done
  for key in rules contents; do
    value=$(fixture_cfg_value "$cfg" "$key")
    ln -sf "$(realpath "$demo/$value")" "$root/config/$key.lng"
    settings+=("$key=$key.lng")
  done
  FIXTURE_LANGUAGE_ID=$(fixture_cfg_value "$cfg" id)
  fixture_config_file "$root/config" "$root" "${settings[@]}"
}

# fixture_nodefault_pack ROOT LANGPACK: one rule, PRUEBA, spoken as two beeps; no DEFAULT, so
# any other message gives no sound. Same id as the default pack, so the form's id fits.
fixture_nodefault_pack() {
  local root=$1 langpack=$2 dir=$1/nodefault
  mkdir -p "$dir/lp/es-mx_${FIXTURE_LANGUAGE_ID}_bin"
  printf '<LANGUAGE es-mx>\nPRUEBA : beep.wav beep.wav\n<!- EOF ->\n' >"$dir/rules.txt"
  printf '<LANGUAGE es-mx>\nbeep.wav:bip\n<!- EOF ->\n' >"$dir/contents.txt"
  "$langpack" scramble "$dir/rules.txt" "$dir/rules.lng" >/dev/null
  "$langpack" scramble "$dir/contents.txt" "$dir/contents.lng" >/dev/null
  # One second of a 440 Hz tone as headerless 8 kHz mu-law.
  python3 - "$dir/lp/es-mx_${FIXTURE_LANGUAGE_ID}_bin/beep.raw" <<'PY'
import math, sys
def mulaw(x):
    s = max(-32635, min(32635, int(x)))
    sign = 0x80 if s < 0 else 0
    s = abs(s) + 132
    exp = 7
    while exp > 0 and not (s & (0x4000 >> (7 - exp))):
        exp -= 1
    return ~(sign | (exp << 4) | ((s >> (exp + 3)) & 0x0F)) & 0xFF
data = bytes(mulaw(12000 * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(8000))
open(sys.argv[1], 'wb').write(data)
PY
  fixture_config_file "$dir" "$root" "id=$FIXTURE_LANGUAGE_ID" code=es-mx version=1 \
    rules=rules.lng contents=contents.lng "lpdat=$dir/lp"
}

# fixture_recorder ROOT TTS: ROOT/record/tts_recorder, which writes its arguments (each ended by
# a NUL) to ROOT/record/PAGE.args and then runs TTS on them.
fixture_recorder() {
  local root=$1 record_dir tts
  record_dir=$(printf '%q' "$root/record")
  tts=$(printf '%q' "$2")
  cat >"$root/record/tts_recorder" <<RECORDER
#!/bin/sh
# Records the arguments of a run, one per NUL, then runs the real process on them.
printf '%s\\0' "\$@" > $record_dir/"\$6".args
exec $tts "\$@"
RECORDER
  chmod +x "$root/record/tts_recorder"
}

# fixture_configs ROOT BUILD DEMO_CONFIG_DIR: all three; sets FIXTURE_LANGUAGE_ID.
fixture_configs() {
  local root=$1 build=$2 demo=$3
  mkdir -p "$root/logs" "$root/config" "$root/nodefault" "$root/record"
  fixture_default_pack "$root" "$demo"
  fixture_nodefault_pack "$root" "$build/quorva-langpack"
  fixture_recorder "$root" "$build/quorva-tts"
}
