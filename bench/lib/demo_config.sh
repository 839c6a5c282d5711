# The configuration of a bench's own site on the demo's default pack (build/demo, made by
# scripts/demo). Sourced by the web benches; needs repo (the checkout).

# bench_demo_config CONFIG_DIR WWW LOGS: links the demo's rules and contents into CONFIG_DIR and
# prints the first lines of its tts_quorva.cfg: the demo pack's keys, then WWW (with its pages/
# and sounds/) and LOGS as the site's directories, log level 2 and an hour's hold. The caller
# adds the rest.
bench_demo_config() {
  local config=$1 www=$2 logs=$3 demo_cfg=$repo/build/demo/tts_quorva.cfg key
  for key in rules contents; do
    ln -sf "$(realpath "$repo/build/demo/$(sed -n "s/^$key=//p" "$demo_cfg")")" "$config/$key"
  done
  grep -E '^(id|code|version|lpdat|vocabulary)=' "$demo_cfg"
  echo "rules=rules"
  echo "contents=contents"
  echo "wwwroot=$www"
  echo "lpsounds=$www/sounds"
  echo "res_dir=$www/pages"
  echo "log_dir=$logs"
  echo "log_level=2"
  echo "hold=60"
}
