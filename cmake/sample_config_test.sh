#!/bin/sh
# The installed configuration as sample_config.cmake writes it, for several install layouts: its
# rules and contents paths, joined to the configuration directory as quorva-tts joins them,
# must reach the pack's files; every key of the pack's pack.cfg is carried; no note line holds
# a "=" (the configuration would read it as a key).
# Usage: cmake/sample_config_test.sh CMAKE
cmake=${1:?usage: sample_config_test.sh CMAKE}
script=$(dirname "$0")/sample_config.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

printf 'id=1\ncode=es-mx\nversion=1.0\nrules=rules\ncontents=contents\nvocabulary=es-mx-2\n' \
  >"$work/pack.cfg"

# CONFIG_DIR PACK_DIR, below the work directory: /usr (config in /etc), /usr/local, /opt.
while read -r config_dir pack_dir; do
  c=$work$config_dir
  p=$work$pack_dir
  mkdir -p "$c" "$p"
  : >"$p/rules"
  : >"$p/contents"
  out=$c/tts_quorva.cfg
  "$cmake" -DPACK_CFG="$work/pack.cfg" -DOUT="$out" -DCONFIG_DIR="$c" -DPACK_DIR="$p" \
    -DSITE_DIR=/var/lib/quorva -DLOG_DIR=/var/log/quorva -P "$script" || { status=1; continue; }
  value() { sed -n "s/^$1=//p" "$out"; }
  fail() { echo "FAIL $config_dir: $*"; status=1; }
  for key in rules contents; do
    v=$(value $key)
    case $v in /*) fail "$key=$v is absolute" ;; esac
    [ -f "$c/$v" ] || fail "$key=$v does not reach the pack"
  done
  [ "$(value lpdat)" = "$p" ] || fail "lpdat=$(value lpdat)"
  for line in id=1 code=es-mx version=1.0 vocabulary=es-mx-2 wwwroot=/var/lib/quorva \
              lpsounds=/var/lib/quorva/sounds res_dir=/var/lib/quorva/pages log_dir=/var/log/quorva; do
    grep -qx "$line" "$out" || fail "no line $line"
  done
  [ "$(grep -c '=' "$out")" -eq "$(grep -c '^[a-z_]*=' "$out")" ] || fail "a note holds '='"
  [ "$status" -eq 0 ] && echo "ok   $config_dir"
done <<EOF
/etc/quorva /usr/share/quorva/packs/es-mx
/usr/local/etc/quorva /usr/local/share/quorva/packs/es-mx
/opt/quorva/etc/quorva /opt/quorva/share/quorva/packs/es-mx
EOF
exit $status
