#!/usr/bin/env bash
# Scale-out: two web nodes behind one nginx load balancer, all on 127.0.0.1. Each node is a
# site of its own (nginx + fcgiwrap + quorva-web, its own configuration, document root and
# logs) whose runs get the node's own address as argument 8. The balancer spreads the form
# posts over the nodes round-robin and routes a client's page requests to the node that
# answered its post (a cookie the balancer sets). Every page fetched through the balancer
# must name a sound on the node that wrote it, and that sound must be the node's own file.
# Prints "N passed, M failed".
# Environment: QUORVA_BUILD_DIR (default build/) holds quorva-tts, quorva-web, quorva-langpack.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
source scripts/lib/deps.sh
source tests/lib/checks.sh
source web/site.sh
source web/tests/fixtures.sh

ensure_packages "${SITE_PACKAGES[@]}" curl python3 || { failed=1; finish; }
build=${QUORVA_BUILD_DIR:-$repo/build}
if [ -z "${QUORVA_BUILD_DIR:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target quorva-tts quorva-web quorva-langpack -j"$(nproc)" >/dev/null
fi
demo_config=$repo/build/demo
[ -f "$demo_config/tts_quorva.cfg" ] || scripts/demo >/dev/null

root=$(mktemp -d "${TMPDIR:-/tmp}/quorva-scale-out.XXXXXX")
# Started as root, the sites run as an unprivileged user, which reads the nodes below it.
chmod 755 "$root"
lb_pid=
node_pids=()
cleanup() {
  local pid
  [ -n "$lb_pid" ] && { kill -QUIT "$lb_pid" 2>/dev/null; wait "$lb_pid" 2>/dev/null; }
  # Each node's fcgiwrap and nginx, as site_start left them (fcgiwrap leads its own group).
  for pid in "${node_pids[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

# A node: ROOT/NODE/{config,www,logs,server}, the default pack, listening on its own port.
nodes=(a b)
declare -A port url
start_node() {
  local node=$1 dir=$root/$1
  mkdir -p "$dir/config" "$dir/logs"
  fixture_default_pack "$dir" "$demo_config" || return 1
  port[$node]=$(site_free_port)
  url[$node]=http://127.0.0.1:${port[$node]}
  site_dirs "$dir/server" "$dir/www" pages sounds
  # Argument 8 of the node's runs: its own address.
  site_nginx_conf "$dir/server" "$dir/www" pages sounds "${port[$node]}" \
    "$build/quorva-web" "$build/quorva-tts" "$dir/config" "$FIXTURE_LANGUAGE_ID" "${url[$node]}"
  SITE_FCGI_WORKERS=4 site_start "$dir/server" "${port[$node]}" || return 1
  node_pids+=("$SITE_FCGI_PID" "$SITE_NGINX_PID")
  SITE_FCGI_PID= SITE_NGINX_PID=
}
for node in "${nodes[@]}"; do
  start_node "$node" || { echo "error: node $node did not start" >&2; failed=1; finish; }
done

# The balancer: posts round-robin; pages by the node cookie; nothing else.
lb=$root/lb
mkdir -p "$lb/tmp"
lb_port=$(site_free_port)
cat >"$lb/nginx.conf" <<EOF
daemon off;
worker_processes 1;
$(site_nginx_files "$lb")
events { worker_connections 256; }
http {
$(site_nginx_http_files "$lb")
  upstream quorva_nodes { server 127.0.0.1:${port[a]}; server 127.0.0.1:${port[b]}; }
  upstream node_a { server 127.0.0.1:${port[a]}; }
  upstream node_b { server 127.0.0.1:${port[b]}; }
  map \$upstream_addr \$quorva_node { 127.0.0.1:${port[a]} a; 127.0.0.1:${port[b]} b; }
  map \$cookie_quorva_node \$page_upstream { a node_a; b node_b; default quorva_nodes; }
  # Posts round-robin; the console's pages (the page of a run among them) by the node cookie.
  map "\$request_method:\$cookie_quorva_node" \$console_upstream {
    ~^POST: quorva_nodes;
    ~:a\$ node_a;
    ~:b\$ node_b;
    default quorva_nodes;
  }
  server {
    listen 127.0.0.1:$lb_port;
    location = / {
      proxy_pass http://\$console_upstream;
      proxy_next_upstream off;
      add_header Set-Cookie "quorva_node=\$quorva_node; Path=/; HttpOnly";
    }
    location /pages/ { proxy_pass http://\$page_upstream; }
    location / { return 404; }
  }
}
EOF
nginx -p "$lb" -e "$lb/error.log" -c "$lb/nginx.conf" </dev/null &
lb_pid=$!
for _ in $(seq 1 100); do site_port_open "$lb_port" && break; sleep 0.1; done
site_port_open "$lb_port" || { echo "error: the balancer did not start" >&2; failed=1; finish; }
balancer=http://127.0.0.1:$lb_port
echo "nodes: ${url[a]} ${url[b]}, balancer: $balancer"

# Clients, each with a cookie jar of its own: post through the balancer, follow the redirect
# to the console's page of the run and its link to the result page through the balancer,
# fetch the sound the page names.
clients=8
declare -A served
results=$root/results
: >"$results"
for i in $(seq 1 "$clients"); do
  jar=$root/jar$i
  type=HTML
  [ $((i % 4)) -eq 0 ] && type=VXML
  location=$(curl -sS -m 20 -c "$jar" -b "$jar" -o /dev/null -w '%{http_code} %{redirect_url}' \
    --data-urlencode 'message=MENSAJES 2|1|3' -d mode=0 -d "type=$type" -d lsn=es-mx \
    "$balancer/")
  node=$(awk '$6 == "quorva_node" {print $7}' "$jar")
  # The console's page of the run, through the balancer, links the page the run wrote.
  landing_path=${location#* }
  landing_path=/${landing_path#"$balancer"/}
  page_path=$(curl -sS -m 20 -b "$jar" "$balancer$landing_path" |
    sed -n 's/.*id="result-page" href="\([^"]*\)".*/\1/p' | head -1)
  page=$(curl -sS -m 20 -b "$jar" -w '\n%{http_code}' "$balancer$page_path")
  page_status=${page##*$'\n'}
  sound_url=$(printf '%s' "$page" | sed -n -e 's/.*<a href="\([^"]*\)"><img.*/\1/p' \
    -e "s/.*name=\"__SOUND__\" expr = \"'\([^']*\)'\".*/\1/p" | head -1)
  echo "$i $type ${location%% *} ${node:-none} $page_status $page_path $sound_url" >>"$results"
  [ -n "$node" ] && served[$node]=$((${served[$node]:-0} + 1))
done
cat "$results"

# Every client: a 303, a node cookie, its page through the balancer, a sound URL on that node.
routed_ok() {
  local i type code node status path sound
  while read -r i type code node status path sound; do
    [ "$code" = 303 ] && [ "$status" = 200 ] && [ "$node" != none ] &&
      [[ $sound == "${url[$node]}"/sounds/sound*.wav ]] || { echo "client $i: wrong"; return 1; }
  done <"$results"
}
check "every page through the balancer names a sound on the node that wrote it" routed_ok
check "the balancer spread the clients over both nodes" \
  bash -c '[ "${1:-0}" -gt 0 ] && [ "${2:-0}" -gt 0 ]' _ "${served[a]:-0}" "${served[b]:-0}"

# Each sound as its node serves it is that node's file (and the other node has none of it);
# each page is on its node only: without the routing the other node answers 404.
sounds_local() {
  local i type code node status path sound other name file
  while read -r i type code node status path sound; do
    [ "$node" = a ] && other=b || other=a
    name=${sound##*/}
    file=$root/$node/www/sounds/$name
    [ -f "$file" ] && [ ! -e "$root/$other/www/sounds/$name" ] || { echo "client $i: $name"; return 1; }
    curl -sS -m 20 -o "$root/fetched.wav" "$sound" && cmp -s "$file" "$root/fetched.wav" &&
      [ "$(head -c 4 "$file")" = RIFF ] || { echo "client $i: $sound differs"; return 1; }
  done <"$results"
}
pages_local() {
  local i type code node status path sound other
  while read -r i type code node status path sound; do
    [ "$node" = a ] && other=b || other=a
    [ -f "$root/$node/www$path" ] && [ ! -e "$root/$other/www$path" ] &&
      [ "$(curl -s -m 20 -o /dev/null -w '%{http_code}' "${url[$other]}$path")" = 404 ] ||
      { echo "client $i: $path"; return 1; }
  done <"$results"
}
check "every sound is served by its own node, byte for byte" sounds_local
check "every page lives on its node only" pages_local
logs_local() {
  local node n
  for node in "${nodes[@]}"; do
    n=$(grep -h -c "id = 1, message = 'MENSAJES 2|1|3'" "$root/$node"/logs/logTTS*.txt 2>/dev/null)
    [ "${n:-0}" -eq "${served[$node]:-0}" ] || { echo "node $node: $n runs logged"; return 1; }
  done
}
check "each node's daily log holds its own runs" logs_local
finish
