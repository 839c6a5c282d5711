# The configurations of the web tests' site (sourced by run.sh).
#   ROOT/bin        quorva-tts and quorva-web, copied so that the site user can run them
#   ROOT/config     the default pack (copied to ROOT/pack), as scripts/demo configured it
#   ROOT/nodefault  a tiny pack of our own with no DEFAULT rule and a missing recording
#   ROOT/record     stand-ins for quorva-tts: one records its arguments, one is slow; both
#                   then run the real one
#   ROOT/capped     the default pack with a sounds directory of its own
#   ROOT/server/*.cfg  the budgets: the site's (generous), one whose sounds are full, and a
#                   small cap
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

# fixture_default_pack ROOT DEMO_CONFIG_DIR [NAME]: a pack the demo built, with the site's
# directories: the default pack (NAME es-mx) in ROOT/config, another in ROOT/NAME. The language
# files and the prompt directory are copied from the demo's (into that directory and its
# prompt directory ROOT/pack, or ROOT/NAME-pack), with the pack's transcripts for the Spanish
# texts.
fixture_default_pack() {
  local root=$1 demo=$2 name=${3:-es-mx} cfg=$2/tts_quorva.cfg key value
  [ -f "$cfg" ] || { echo "error: $cfg is missing (scripts/demo makes it)" >&2; return 1; }
  local dir=$root/config pack=$root/pack
  [ "$name" = es-mx ] || { dir=$root/$name; pack=$root/$name-pack; mkdir -p "$dir"; }
  local settings=() lpdat code id
  for key in id code version; do
    value=$(site_cfg_value "$cfg" "$key")
    settings+=("$key=$value")
  done
  code=$(site_cfg_value "$cfg" code)
  id=$(site_cfg_value "$cfg" id)
  lpdat=$(site_cfg_value "$cfg" lpdat)
  mkdir -p "$pack"
  cp -r "$lpdat/${code}_${id}_bin" "$pack/"
  cp "$SITE_WEB_DIR/../packs/$name/transcripts.txt" "$pack/transcripts.txt"
  settings+=("lpdat=$pack")
  for key in rules contents; do
    value=$(site_cfg_value "$cfg" "$key")
    cp "$demo/$value" "$dir/$key.lng"
    settings+=("$key=$key.lng")
  done
  [ "$name" != es-mx ] || FIXTURE_LANGUAGE_ID=$id
  fixture_config_file "$dir" "$root" "${settings[@]}"
}

# fixture_nodefault_pack ROOT LANGPACK: PRUEBA, spoken as two beeps, and FALTA, a beep and a
# recording the pack lacks; no DEFAULT, so any other message gives no sound. Same id as the default pack, so the form's id fits.
fixture_nodefault_pack() {
  local root=$1 langpack=$2 dir=$1/nodefault
  mkdir -p "$dir/lp/es-mx_${FIXTURE_LANGUAGE_ID}_bin"
  printf '<LANGUAGE es-mx>\nPRUEBA : beep.wav beep.wav\nFALTA : beep.wav p_nada.wav\n<!- EOF ->\n' \
    >"$dir/rules.txt"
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
# a NUL) to ROOT/record/PAGE.args and then runs TTS on them; and ROOT/record/tts_slow, which
# waits a second first (so that runs overlap).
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
  cat >"$root/record/tts_slow" <<SLOW
#!/bin/sh
# A run that takes a second longer than the real one.
sleep 1
exec $tts "\$@"
SLOW
  chmod 755 "$root/record/tts_recorder" "$root/record/tts_slow"
}

# fixture_budgets ROOT: the site's budget (room for the tests' bursts, and the human-voice pack
# and the US English pack when they were built), one whose sounds directory is always full, and
# one of 1 MiB of sounds, counted every 5 s.
fixture_budgets() {
  local root=$1
  printf '%s\n' max_runs=8 retry_after=3 rate=1000 burst=1000 conn_per_client=200 \
    request_seconds=3 "transcripts=$root/pack/transcripts.txt" >"$root/server/quorva-web.cfg"
  # Its prompts are named in the system's vocabulary, whose words the default pack's
  # transcripts say; its rule recordings have their contents' text.
  [ ! -d "$root/es-mx-voz" ] ||
    echo "pack=es-mx-voz $root/es-mx-voz $root/pack/transcripts.txt" >>"$root/server/quorva-web.cfg"
  # The English pack's words are in its own transcripts.
  [ ! -d "$root/en-us" ] ||
    echo "pack=en-us $root/en-us $root/en-us-pack/transcripts.txt" >>"$root/server/quorva-web.cfg"
  printf '%s\n' max_sound_files=1 "transcripts=$root/pack/transcripts.txt" >"$root/server/full.cfg"
  printf '%s\n' max_runs=8 max_sound_mb=1 usage_interval=5 retry_after=3 >"$root/server/capped.cfg"
}

# fixture_capped ROOT: ROOT/capped, the default pack writing its sounds to a directory of its
# own (www/capped), for the budget of capped.cfg.
fixture_capped() {
  local root=$1
  mkdir -p "$root/capped" "$root/www/capped"
  cp "$root/config/rules.lng" "$root/config/contents.lng" "$root/capped/"
  # The first lpsounds line of a configuration is the one read.
  { echo "lpsounds=$root/www/capped"; cat "$root/config/tts_quorva.cfg"; } >"$root/capped/tts_quorva.cfg"
}

# fixture_configs ROOT BUILD DEMO_CONFIG_DIR [VOICE_DEMO_CONFIG_DIR [EN_US_DEMO_CONFIG_DIR]]:
# all of them (the human-voice pack and the US English pack when their demos were built); sets
# FIXTURE_LANGUAGE_ID.
fixture_configs() {
  local root=$1 build=$2 demo=$3 voice=${4:-} en_us=${5:-}
  mkdir -p "$root/logs" "$root/config" "$root/nodefault" "$root/record" "$root/bin"
  cp "$build/quorva-tts" "$build/quorva-web" "$root/bin/"
  fixture_default_pack "$root" "$demo"
  [ ! -f "$voice/tts_quorva.cfg" ] || fixture_default_pack "$root" "$voice" es-mx-voz
  [ ! -f "$en_us/tts_quorva.cfg" ] || fixture_default_pack "$root" "$en_us" en-us
  # The rules as plain text, for the tests to compare the offered keywords with.
  "$build/quorva-langpack" unscramble "$root/config/rules.lng" "$root/rules-plain.txt" >/dev/null
  fixture_nodefault_pack "$root" "$build/quorva-langpack"
  fixture_recorder "$root" "$root/bin/quorva-tts"
  fixture_budgets "$root"
  fixture_capped "$root"
  local u
  u=$(site_user)
  [ -z "$u" ] || chown "$u:$(site_group)" "$root/logs" "$root/record" "$root/www/capped"
}
