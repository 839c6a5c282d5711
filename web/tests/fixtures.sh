# The configurations of the web tests' site (sourced by run.sh).
#   ROOT/config     the default pack
#   ROOT/nodefault  a pack made from the default one without its DEFAULT rule
#   ROOT/record     a stand-in for quorva-tts that records its arguments, then runs the real one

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

fixture_configs() {
  local root=$1 build=$2
  FIXTURE_LANGUAGE_ID=5
  fixture_config_file "$root/config" "$root" id=5 code=es-mx version=1 rules=rules.lng contents=contents.lng lpdat="$root"
  fixture_config_file "$root/nodefault" "$root" id=5 code=es-mx version=1 rules=rules.lng contents=contents.lng lpdat="$root"
  local record_dir tts
  record_dir=$(printf '%q' "$root/record")
  tts=$(printf '%q' "$build/quorva-tts")
  cat >"$root/record/tts_recorder" <<RECORDER
#!/bin/sh
# Records the arguments of a run, one per NUL, then runs the real process on them.
printf '%s\\0' "\$@" > $record_dir/"\$6".args
exec $tts "\$@"
RECORDER
  chmod +x "$root/record/tts_recorder"
}
