# The web site of the front end: nginx serving the page, sound and image directories of a
# document root and handing "/" to quorva-web through fcgiwrap, both bound to 127.0.0.1, both
# configured and logged in a server directory of their own. Sourced by scripts/serve and the
# web tests.
#
# The document root (the wwwroot of the configuration) holds:
#   PAGES/     result pages (res_dir)        served as /PAGES/result*.html|vxml
#   SOUNDS/    generated sounds (lpsounds)   served as /SOUNDS/sound*.wav
#   images/    the two page images           served as /images/background.jpg|playButton.jpg
# The server directory holds nginx.conf, the pid, logs and temporary files, run/ (the fcgiwrap
# socket and the run-slot locks of the budget), and extra/*.conf: more location blocks for the
# server (the tests add some). Nothing else of the document root, or of the file system, is
# reachable over HTTP.
#
# Started as root, neither nginx's workers nor fcgiwrap (and so neither quorva-web nor
# quorva-tts) keep root: they run as the site user (www-data, or nobody where there is none),
# which alone can reach run/ and write the page, sound and log directories.
#
# The budget's figures come from a file of key=value lines (web/quorva-web.cfg shows every key
# with its default): SITE_WEB_CONFIG names it; without it the defaults hold.

SITE_WEB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# site_user: the user the site runs as when started as root ("" when not root).
site_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  if id -u www-data >/dev/null 2>&1; then echo www-data; else echo nobody; fi
}

# site_group: the primary group of the site user.
site_group() {
  local u
  u=$(site_user)
  [ -n "$u" ] && id -gn "$u"
}

# site_as_user COMMAND...: runs a command as the site user (as is when not root).
site_as_user() {
  local u
  u=$(site_user)
  if [ -z "$u" ]; then "$@"; return; fi
  setpriv --reuid="$u" --regid="$(site_group)" --init-groups -- "$@"
}

# site_dirs SERVER_DIR DOCROOT PAGES SOUNDS: the directories of a site (existing ones are kept)
# and the page images. The site user owns what the runs write.
site_dirs() {
  local s=$1 docroot=$2 pages=$3 sounds=$4
  mkdir -p "$docroot/$pages" "$docroot/$sounds" "$docroot/images" "$s/extra" "$s/tmp" "$s/run"
  chmod 700 "$s/run" "$s/tmp"
  local u
  u=$(site_user)
  # The workers write nginx's temporary files (a body or an answer too large for its buffers).
  [ -z "$u" ] || chown "$u:$(site_group)" "$s/run" "$s/tmp" "$docroot/$pages" "$docroot/$sounds"
  site_own_outputs "$docroot/$pages" "$docroot/$sounds"
  "$SITE_WEB_DIR/make_images.sh" "$docroot/images"
}

# site_own_outputs DIR...: output directories of the runs (pages, sounds, logs) for the site
# user alone. Everything in them becomes that user's too (a run as root, such as the demo's,
# leaves its log, sound, page and purge records behind, which the site's runs must update and
# delete), and no other account can open them: whoever can open one can hold its lock, which
# makes the runs' renames wait and their purges skip it.
site_own_outputs() {
  local u
  u=$(site_user)
  [ -z "$u" ] || chown -hR "$u:$(site_group)" "$@" || return 1
  chmod 700 "$@"
}

# site_budget KEY DEFAULT: a figure of the budget file (SITE_WEB_CONFIG), or the default.
site_budget() {
  local v=""
  if [ -n "${SITE_WEB_CONFIG:-}" ] && [ -f "$SITE_WEB_CONFIG" ]; then
    v=$(sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\([0-9]*\)[[:space:]]*\$/\1/p" \
      "$SITE_WEB_CONFIG" | tail -1)
  fi
  echo "${v:-$2}"
}

# site_cgi_params WEB_BIN TTS_BIN CONFIG_DIR LANGUAGE_ID PAGES_URL SOCKET [SOUND_URL_PREFIX
# [STATE_DIR]]: the fastcgi lines of one front-end location (a test adds a second location with
# another configuration). SOUND_URL_PREFIX, argument 8 of the runs, is empty unless given;
# STATE_DIR (the run-slot locks) defaults to the socket's directory.
site_cgi_params() {
  local web_bin=$1 tts_bin=$2 config_dir=$3 language_id=$4 pages_url=$5 socket=$6
  local sound_url_prefix=${7:-} state_dir=${8:-$(dirname "$socket")}
  cat <<EOF
      limit_except GET POST { deny all; }
$(site_answer_pages)
      limit_req zone=quorva_runs burst=$(site_budget burst 10) nodelay;
$(site_body_reader)
      fastcgi_pass unix:$socket;
      fastcgi_param SCRIPT_FILENAME $web_bin;
      fastcgi_param SCRIPT_NAME \$uri;
      fastcgi_param REQUEST_METHOD \$request_method;
      fastcgi_param QUERY_STRING \$query_string;
      fastcgi_param CONTENT_TYPE \$content_type;
      fastcgi_param CONTENT_LENGTH \$content_length;
      fastcgi_param HTTP_ACCEPT \$http_accept;
      fastcgi_param HTTP_ACCEPT_LANGUAGE \$http_accept_language;
      fastcgi_param HTTP_HOST \$http_host;
      fastcgi_param REQUEST_SCHEME \$scheme;
      fastcgi_param REQUEST_URI \$request_uri;
      fastcgi_param SERVER_PROTOCOL \$server_protocol;
      fastcgi_param GATEWAY_INTERFACE CGI/1.1;
      fastcgi_param REMOTE_ADDR \$remote_addr;
      fastcgi_param SERVER_NAME \$server_name;
      fastcgi_param SERVER_PORT \$server_port;
      fastcgi_param QUORVA_TTS $tts_bin;
      fastcgi_param QUORVA_CONFIG_DIR $config_dir;
      fastcgi_param QUORVA_LANGUAGE_ID $language_id;
      fastcgi_param QUORVA_PAGES_URL $pages_url;
      fastcgi_param QUORVA_STATE_DIR $state_dir;
      fastcgi_param QUORVA_WEB_CONFIG "${SITE_WEB_CONFIG:-}";
      fastcgi_param QUORVA_SOUND_URL_PREFIX "$sound_url_prefix";
EOF
}

# site_body_reader: the access-phase reader of a POST's body. nginx's own client_body_timeout
# times each read, so a body trickled in a byte at a time would hold its connection without
# end; this one reads the body (at most client_max_body_size, kept in memory) within
# request_seconds of the request's first byte, and closes the connection of a request that is
# not whole by then (408). A body without Content-Length (chunked) gets 411.
site_body_reader() {
  cat <<EOF
      access_by_lua_block {
        if ngx.req.get_method() ~= "POST" then return end
        local length = tonumber(ngx.var.content_length)
        if not length then return ngx.exit(411) end
        local sock = ngx.req.socket()
        if not sock then return ngx.exit(400) end
        local deadline = ngx.req.start_time() + $(site_budget request_seconds 10)
        local parts, got = {}, 0
        while got < length do
          local left = deadline - ngx.now()
          if left <= 0 then return ngx.exit(408) end
          sock:settimeout(left * 1000)
          local data = sock:receiveany(length - got)
          if not data then return ngx.exit(408) end
          parts[#parts + 1] = data
          got = got + #data
        end
        ngx.req.set_body_data(table.concat(parts))
      }
EOF
}

# site_modules: the dynamic nginx modules the site needs (Lua, for site_body_reader), as the
# top lines of an nginx.conf.
site_modules() {
  printf 'load_module /usr/lib/nginx/modules/ndk_http_module.so;\nload_module /usr/lib/nginx/modules/ngx_http_lua_module.so;\n'
}

# The Debian packages a site runs on.
SITE_PACKAGES=(nginx libnginx-mod-http-lua fcgiwrap imagemagick)

# site_check_access PATH...: fails, naming the first, when the site user cannot read a path
# (a program, the configuration directory, the document root) it needs.
site_check_access() {
  local p
  for p in "$@"; do
    if ! site_as_user test -r "$p"; then
      echo "error: the site user $(site_user) cannot read $p (a directory above it is private)" >&2
      return 1
    fi
  done
}

# site_nginx_conf SERVER_DIR DOCROOT PAGES SOUNDS PORT WEB_BIN TTS_BIN CONFIG_DIR LANGUAGE_ID
# [SOUND_URL_PREFIX]: writes SERVER_DIR/nginx.conf. PAGES and SOUNDS are the two directories
# below DOCROOT; SOUND_URL_PREFIX (argument 8) is empty unless given. The site user is given
# the output directories of CONFIG_DIR's configuration.
# site_nginx_files DIR: the lines that keep an nginx server's own files in DIR (its pid and
# error log at the top level); site_nginx_http_files DIR: those of its http block (the access
# log and the temporary files), for every nginx.conf the scripts write.
site_nginx_files() {
  printf 'pid %s/nginx.pid;\nerror_log %s/error.log warn;\n' "$1" "$1"
}
site_nginx_http_files() {
  local d=$1 t
  printf '  access_log %s/access.log;\n' "$d"
  for t in client_body proxy fastcgi uwsgi scgi; do
    printf '  %s_temp_path %s/tmp/%s;\n' "$t" "$d" "${t#client_}"
  done
}

# site_limits: the request-size limits and timeouts every site has, those the installed example
# site has too (packaging/examples/nginx-limits.conf, without its note).
site_limits() {
  sed '1,/^$/d' "$SITE_WEB_DIR/../packaging/examples/nginx-limits.conf"
}

# site_server_answers SERVER_DIR WEB_BIN: the answers nginx gives with its own refusals (429
# over a client's limits, 413 a body too long, 403 another method), written into
# SERVER_DIR/answers/ by quorva-web from its own texts, in Spanish and English, as JSON and as
# text; and the description of the JSON interface it serves (SERVER_DIR/openapi.yaml).
site_server_answers() {
  local s=$1 web_bin=$2 status lang ext format
  mkdir -p "$s/answers"
  for status in 429 413 403; do
    for lang in es en; do
      for ext in json txt; do
        format=json
        [ "$ext" = txt ] && format=text
        "$web_bin" --server-answer "$status" "$lang" "$format" "$(site_budget retry_after 5)" \
          >"$s/answers/$status.$lang.$ext" || return 1
      done
    done
  done
  cp "$SITE_WEB_DIR/openapi.yaml" "$s/openapi.yaml"
}

# site_answer_pages: the error_page lines that give the front end's refusals of nginx's own.
site_answer_pages() {
  local status
  for status in 429 413 403; do
    printf '      error_page %s /.quorva-answers/%s.$quorva_answer_lang.$quorva_answer_format;\n' \
      "$status" "$status"
  done
}

site_nginx_conf() {
  local s=$1 docroot=$2 pages=$3 sounds=$4 port=$5 web_bin=$6 tts_bin=$7 config_dir=$8 language_id=$9
  local sound_url_prefix=${10:-}
  local user_line="" u connections
  u=$(site_user)
  [ -z "$u" ] || user_line="user $u $(site_group);"
  connections=$(site_budget worker_connections 1024)
  site_server_answers "$s" "$web_bin" || return 1
  cat >"$s/nginx.conf" <<EOF
# Generated by web/site.sh: the front end on 127.0.0.1:$port.
$(site_modules)
$user_line
daemon off;
worker_processes 2;
worker_rlimit_nofile $((connections * 2 + 64));
$(site_nginx_files "$s")
events { worker_connections $connections; }
http {
$(site_nginx_http_files "$s")
  server_tokens off;
$(site_limits | sed 's/^/  /')
  # Per client address: runs (POSTs) per second with a burst, and connections at once.
  map \$request_method \$quorva_run_client {
    POST \$binary_remote_addr;
    default "";
  }
  limit_req_zone \$quorva_run_client zone=quorva_runs:1m rate=$(site_budget rate 2)r/s;
  limit_conn_zone \$binary_remote_addr zone=quorva_clients:1m;
  limit_req_status 429;
  limit_conn_status 429;
  # nginx's own refusals (site_server_answers): JSON for a client that asks for it, else a
  # line of text; English for a browser that prefers it, else Spanish; Retry-After on 429.
  map \$http_accept \$quorva_answer_format {
    ~application/json json;
    default txt;
  }
  map \$http_accept_language \$quorva_answer_lang {
    ~*^[[:space:]]*en en;
    default es;
  }
  map \$status \$quorva_retry_after {
    429 $(site_budget retry_after 5);
    default "";
  }
  default_type application/octet-stream;
  types {
    text/html html;
    application/voicexml+xml vxml;
    audio/wav wav;
    image/jpeg jpg;
  }
  server {
    listen 127.0.0.1:$port;
    server_name 127.0.0.1;
    root $docroot;
    autoindex off;
    disable_symlinks on from=\$document_root;
    limit_conn quorva_clients $(site_budget conn_per_client 16);
    # A client over its rate or connection limit is told when to come back.
$(site_answer_pages | sed 's/^  //')
    location ^~ /.quorva-answers/ {
      internal;
      alias $s/answers/;
      types { application/json json; text/plain txt; }
      charset utf-8;
      charset_types application/json text/plain;
      add_header Retry-After \$quorva_retry_after always;
    }
    # The description of the front end's JSON interface.
    location = /openapi.yaml {
      limit_except GET { deny all; }
      alias $s/openapi.yaml;
      types { application/yaml yaml; }
      add_header X-Content-Type-Options nosniff;
    }

    location = / {
$(site_cgi_params "$web_bin" "$tts_bin" "$config_dir" "$language_id" "/$pages/" "$s/run/fcgiwrap.sock" "$sound_url_prefix")
    }
    location ~ ^/$pages/result[^/]*\.(html|vxml)\$ {
      limit_except GET { deny all; }
      add_header X-Content-Type-Options nosniff;
    }
    location ~ ^/$sounds/sound[^/]*\.wav\$ {
      limit_except GET { deny all; }
      add_header X-Content-Type-Options nosniff;
    }
    location ~ ^/images/(background|playButton)\.jpg\$ {
      limit_except GET { deny all; }
      add_header X-Content-Type-Options nosniff;
    }
    location / { return 404; }
    include $s/extra/*.conf;
  }
}
EOF
  [ -z "$u" ] || { site_grant_outputs "$config_dir" && site_check_access "$web_bin" "$tts_bin" "$config_dir" "$docroot"; }
}

# site_cfg_value FILE KEY: the value of a key of a tts_quorva.cfg, the first one given, as the
# process reads it.
site_cfg_value() {
  sed -n "s/^$2=//p" "$1" | head -1 | tr -d '\r'
}

# site_grant_outputs CONFIG_DIR: the site user owns the directories the runs of that
# configuration write (res_dir, lpsounds, log_dir) and what is in them (site_own_outputs), so
# that nothing of the site needs root.
site_grant_outputs() {
  local cfg=$1/tts_quorva.cfg key dir
  [ -n "$(site_user)" ] && [ -f "$cfg" ] || return 0
  for key in res_dir lpsounds log_dir; do
    dir=$(site_cfg_value "$cfg" "$key")
    [ -n "$dir" ] || continue
    mkdir -p "$dir" && site_own_outputs "$dir" || return 1
  done
}

# site_start SERVER_DIR PORT: starts fcgiwrap (as the site user) and nginx in the background;
# sets SITE_FCGI_PID and SITE_NGINX_PID. Returns non-zero (after stopping what it started) when
# either fails.
site_start() {
  local s=$1 port=$2
  rm -f "$s/run/fcgiwrap.sock"
  nginx -t -q -p "$s" -e "$s/error.log" -c "$s/nginx.conf" || return 1
  # fcgiwrap in a process group of its own, so that its workers stop with it; its socket is
  # reachable by the site user only (run/ is that user's, mode 700).
  local as_user=()
  if [ -n "$(site_user)" ]; then
    as_user=(setpriv --reuid="$(site_user)" --regid="$(site_group)" --init-groups --)
  fi
  (umask 077; exec setsid "${as_user[@]}" fcgiwrap -c "${SITE_FCGI_WORKERS:-8}" \
    -s "unix:$s/run/fcgiwrap.sock") </dev/null 2>>"$s/fcgiwrap.log" &
  SITE_FCGI_PID=$!
  nginx -p "$s" -e "$s/error.log" -c "$s/nginx.conf" </dev/null &
  SITE_NGINX_PID=$!
  local i
  for i in $(seq 1 100); do
    if [ -S "$s/run/fcgiwrap.sock" ] && site_port_open "$port"; then return 0; fi
    if ! kill -0 "$SITE_FCGI_PID" 2>/dev/null || ! kill -0 "$SITE_NGINX_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "error: the site did not start; see $s/error.log and $s/fcgiwrap.log" >&2
  site_stop
  return 1
}

# site_stop: stops what site_start started (by its process ids) and waits for it.
site_stop() {
  if [ -n "${SITE_NGINX_PID:-}" ]; then
    kill -QUIT "$SITE_NGINX_PID" 2>/dev/null || true
    wait "$SITE_NGINX_PID" 2>/dev/null || true
    SITE_NGINX_PID=
  fi
  if [ -n "${SITE_FCGI_PID:-}" ]; then
    kill -TERM -- "-$SITE_FCGI_PID" 2>/dev/null || kill -TERM "$SITE_FCGI_PID" 2>/dev/null || true
    wait "$SITE_FCGI_PID" 2>/dev/null || true
    SITE_FCGI_PID=
  fi
}

# site_port_open PORT: true when something listens on 127.0.0.1:PORT.
site_port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# site_free_port: prints a TCP port on 127.0.0.1 that nothing listens on now.
site_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}
