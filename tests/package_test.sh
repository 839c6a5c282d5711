#!/usr/bin/env bash
# The Debian package end to end, on this machine: builds it (cpack -G DEB in build-package/),
# checks it with lintian, installs it with dpkg -i, speaks a message with the installed
# program and the installed configuration only, serves it with the example nginx site, renders
# the installed man pages, then purges it and checks that nothing of it is left (files,
# directories, generated output, the user).
#
# Needs root. Runs one at a time on a machine (a lock file). Refuses to start when anything of
# an earlier install is there (so it never replaces or removes a real one), and on every exit,
# failed or interrupted, purges what it installed. Prints "N passed, M failed".
# Environment: JOBS (default: the processor count).
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
source scripts/lib/deps.sh
source tests/lib/checks.sh
source web/site.sh

give_up() {
  echo "package test: $*" >&2
  failed=$((failed + 1))
  finish
}

[ "$(id -u)" -eq 0 ] || give_up "needs root (it installs and purges the package)"
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev lintian imagemagick adduser nginx fcgiwrap curl \
  python3 ||
  give_up "could not install what it needs"

# One package test at a time on a machine (other checkouts may run theirs): the next waits.
exec 9>/run/lock/quorva-package-test.lock
flock -w 900 9 || give_up "another package test holds /run/lock/quorva-package-test.lock"

# Everything the package owns or makes. None of it may be here before the test.
own_paths=(/etc/quorva /usr/share/quorva /usr/share/doc/quorva /var/lib/quorva /var/log/quorva
           /usr/bin/quorva-tts /usr/bin/quorva-langpack /usr/bin/quorva-web
           /usr/share/lintian/overrides/quorva /run/quorva)
installed() { dpkg-query -W -f='${db:Status-Status}' quorva 2>/dev/null | grep -qx installed; }
known_to_dpkg() { dpkg-query -W quorva >/dev/null 2>&1; }
present=()
known_to_dpkg && present+=("the package quorva")
getent passwd quorva >/dev/null && present+=("the user quorva")
getent group quorva >/dev/null && present+=("the group quorva")
for p in "${own_paths[@]}"; do [ -e "$p" ] && present+=("$p"); done
[ ${#present[@]} -eq 0 ] ||
  give_up "this machine already has ${present[*]}; remove it first (dpkg --purge quorva)"

# From here on, whatever happens, the machine goes back to how it was.
site_pids=()
site_dir=
# stop_site: stops the web site the test started (by process id: fcgiwrap leads its group).
stop_site() {
  local pid
  for pid in "${site_pids[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  site_pids=()
  [ -n "$site_dir" ] && rm -rf "$site_dir" /run/quorva
  site_dir=
}
restore() {
  stop_site
  if known_to_dpkg; then dpkg --purge quorva >/dev/null 2>&1 || true; fi
  getent passwd quorva >/dev/null && userdel quorva 2>/dev/null
  getent group quorva >/dev/null && groupdel quorva 2>/dev/null
  local p
  for p in "${own_paths[@]}"; do rm -rf "$p"; done
}
trap restore EXIT
trap 'exit 130' INT TERM

jobs=${JOBS:-$(nproc)}
build=$repo/build-package
log=$build/package-build.log
mkdir -p "$build"
# Debian's build flags (stack protector, fortified calls, read-only relocations), and install
# rules that do not wait for every test program: only the packaged targets are built.
build_package() {
  rm -f "$build"/quorva_*.deb
  local cppflags
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
    cmake --build "$build" -j"$jobs" --target quorva-tts quorva-langpack quorva-web \
      quorva_install_data quorva_man quorva_changelog &&
    (cd "$build" && cpack -G DEB)
} >"$log" 2>&1
if ! build_package; then
  tail -30 "$log"
  give_up "the package did not build (log: $log)"
fi
deb=$(ls "$build"/quorva_*.deb)
echo "package: $deb ($(du -h "$deb" | cut -f1))"

# The control data: dependencies from the programs' shared libraries, the conffile.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "Depends names the libraries of quorva-langpack and adduser" \
  bash -c '[[ $1 == *libespeak-ng1* && $1 == *libsndfile1* && $1 == *libc6* && $1 == *adduser* ]]' \
  _ "$depends"
check "the configuration is a conffile" \
  bash -c 'dpkg-deb --ctrl-tarfile "$1" | tar -xOf - ./conffiles | grep -qx /etc/quorva/tts_quorva.cfg' \
  _ "$deb"
contents=$(dpkg-deb -c "$deb")
check "the package holds the programs, the pack, the images and the man pages" \
  bash -c 'for f in usr/bin/quorva-tts usr/bin/quorva-langpack usr/bin/quorva-web \
             usr/share/quorva/packs/es-mx/rules usr/share/quorva/packs/es-mx/es-mx_1_bin/ \
             usr/share/quorva/images/playButton.jpg usr/share/man/man1/quorva-tts.1.gz \
             usr/share/man/man5/tts_quorva.cfg.5.gz usr/share/man/man8/quorva-web.8.gz usr/share/doc/quorva/examples/nginx-quorva.conf; do
             grep -q " \./$f\$" <<<"$1" || { echo "missing: $f"; exit 1; }; done' _ "$contents"

# Recording names hold [ & ; and the like: every one of the built pack must be packed.
every_recording_packed() {
  local built packed
  built=$(cd "$build/packs/es-mx/es-mx_1_bin" && ls -A | LC_ALL=C sort)
  packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | sed -n 's|^\./usr/share/quorva/packs/es-mx/es-mx_1_bin/\(..*\)$|\1|p' | LC_ALL=C sort)
  [ -n "$built" ] && [ "$built" = "$packed" ] ||
    { diff <(echo "$built") <(echo "$packed") | head -5; return 1; }
}
check "every recording of the pack, odd names included, is in the package" every_recording_packed

# lintian reads the package as an unprivileged user.
lint_dir=$(mktemp -d)
cp "$deb" "$lint_dir/"
chmod 755 "$lint_dir"
chmod 644 "$lint_dir"/*.deb
lint=$(cd "$lint_dir" && runuser -u nobody -- lintian --tag-display-limit 0 "$lint_dir"/*.deb 2>&1)
rm -rf "$lint_dir"
[ -z "$lint" ] || printf '%s\n' "$lint"
check "lintian reports no errors" bash -c '! grep -q "^E: " <<<"$1"' _ "$lint"

# Installed.
check "dpkg -i installs it" bash -c 'dpkg -i "$1" >/dev/null' _ "$deb"
installed || give_up "the package is not installed; nothing more to test"
# The site directories are quorva's, passable (not readable) by nginx's group; the logs are
# quorva's alone.
owned_by_quorva() {
  local d want
  for d in /var/lib/quorva /var/lib/quorva/sounds /var/lib/quorva/pages /var/log/quorva; do
    want="quorva:www-data 710"
    [ "$d" != /var/log/quorva ] || want="quorva:quorva 700"
    [ "$(stat -c '%U:%G %a' "$d")" = "$want" ] || { echo "$d: $(stat -c '%U:%G %a' "$d")"; return 1; }
  done
}
check "quorva is a system user owning the site and log directories" \
  bash -c '[ "$(id -u quorva)" -lt 1000 ] && [ "$(getent passwd quorva | cut -d: -f7)" != /bin/bash ]'
check "the site and log directories belong to quorva" owned_by_quorva
check "no other account, nginx's included, can open them to hold their locks" \
  bash -c 'for d in /var/lib/quorva/sounds /var/lib/quorva/pages /var/log/quorva; do
             for u in nobody www-data; do
               runuser -u "$u" -- flock -n "$d" true 2>/dev/null && { echo "$u locks $d"; exit 1; }
             done; done; exit 0'
check "quorva can write neither its configuration nor the pack" \
  bash -c 'for p in /etc/quorva /etc/quorva/tts_quorva.cfg /usr/share/quorva/packs/es-mx \
             /usr/share/quorva/packs/es-mx/rules /usr/share/quorva/packs/es-mx/es-mx_1_bin; do
             runuser -u quorva -- test -w "$p" && { echo "writable: $p"; exit 1; }; done; exit 0'

# A run with the installed program and configuration, as the quorva user, from /, with a bare
# environment: nothing of the build tree can be reached.
page=result_pkgtest
console=$(cd / && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  runuser -u quorva -- quorva-tts /etc/quorva/ 1 "MENSAJES 2|1|3" 0 es-mx "$page" HTML \
  http://localhost 2>&1)
status=$?
sound=/var/lib/quorva/sounds/sound_pkgtest.wav
check "the installed quorva-tts speaks with the installed configuration (status 1)" \
  test "$status" -eq 1
check "it wrote a WAV of more than a second, owned by quorva" \
  bash -c '[ "$(head -c 4 "$1")" = RIFF ] && [ "$(stat -c %s "$1")" -gt 8058 ] &&
           [ "$(stat -c %U "$1")" = quorva ]' _ "$sound"
check "its page plays the sound from the document root" \
  grep -q 'href="http://localhost/sounds/sound_pkgtest.wav"' "/var/lib/quorva/pages/$page"
check "it logged to the installed log directory without errors" \
  bash -c 'f=/var/log/quorva/logTTS$(date +%Y%m%d).txt; [ -s "$f" ] && ! grep -q "\[ERR \]" "$f"'
# tts_quorva.cfg(5) shows the installed configuration as its example; it must not drift.
man_example() { sed -n '/^# EXAMPLE/,/^# FILES/p' man/tts_quorva.cfg.5.scd | sed -n '/^```$/,/^```$/p' | sed '1d;$d'; }
check "tts_quorva.cfg(5) shows the installed configuration" \
  diff <(man_example) /etc/quorva/tts_quorva.cfg
check "nothing of the build tree was named" bash -c '! grep -qF "$1" <<<"$2"' _ "$repo" "$console"
check "the installed pack checks clean" \
  bash -c 'cd / && runuser -u quorva -- quorva-langpack check /usr/share/quorva/packs/es-mx >/dev/null 2>&1'

# Installing again (as an upgrade does) keeps a local change of the conffile, the user and the
# generated files.
reinstall_keeps_state() {
  local uid
  uid=$(id -u quorva)
  sed -i 's/^log_level=.*/log_level=3/' /etc/quorva/tts_quorva.cfg
  dpkg -i --force-confold "$deb" >/dev/null &&
    grep -qx log_level=3 /etc/quorva/tts_quorva.cfg &&
    [ "$(id -u quorva)" = "$uid" ] && [ -f "$sound" ] && owned_by_quorva
}
check "installing again keeps the changed configuration, the user and the outputs" \
  reinstall_keeps_state

# The installed web site as the examples describe it: the nginx site of the examples (on a
# loopback port), nginx's workers as www-data, fcgiwrap started by hand as quorva the way
# README.fcgiwrap says. A form post must give a page whose sound and images nginx serves.
serve_installed_site() {
  local examples=/usr/share/doc/quorva/examples port
  site_dir=$(mktemp -d)
  chmod 755 "$site_dir"
  mkdir -p "$site_dir/tmp"
  chown www-data "$site_dir/tmp"
  port=$(site_free_port)
  cp /etc/nginx/fastcgi_params "$site_dir/"
  sed -e "s/^\( *\)listen 80;/\1listen 127.0.0.1:$port;/" -e '/listen \[::\]:80;/d' \
    "$examples/nginx-quorva.conf" >"$site_dir/site.conf"
  cat >"$site_dir/nginx.conf" <<NGINX
user www-data;
daemon off;
worker_processes 1;
$(site_nginx_files "$site_dir")
events { worker_connections 64; }
http {
$(site_nginx_http_files "$site_dir")
  default_type application/octet-stream;
  include $site_dir/site.conf;
}
NGINX
  install -d -o quorva -g www-data -m 2750 /run/quorva
  (umask 007; exec setpriv --reuid=quorva --regid=quorva --init-groups \
    setsid fcgiwrap -c 2 -s unix:/run/quorva/fcgiwrap.sock) </dev/null 2>>"$site_dir/fcgiwrap.log" &
  site_pids+=($!)
  nginx -p "$site_dir" -e "$site_dir/error.log" -c "$site_dir/nginx.conf" </dev/null &
  site_pids+=($!)
  local i
  for i in $(seq 1 100); do
    [ -S /run/quorva/fcgiwrap.sock ] && site_port_open "$port" && break
    sleep 0.1
  done
  local base=http://127.0.0.1:$port location page sound
  location=$(curl -sS -m 20 -o /dev/null -w '%{http_code} %{redirect_url}' \
    --data-urlencode 'message=SALDO 1250.50' -d mode=0 -d type=HTML -d lsn=es-mx "$base/")
  echo "post: $location"
  [ "${location%% *}" = 303 ] || { cat "$site_dir/error.log" "$site_dir/fcgiwrap.log"; return 1; }
  page=$(curl -sS -m 20 -f "${location#* }") || return 1
  sound=$(sed -n 's/.*<a href="\([^"]*\)"><img.*/\1/p' <<<"$page")
  [[ $sound == /sounds/sound*.wav ]] || { echo "sound URL: $sound"; return 1; }
  [ "$(curl -sS -m 20 -f -o /dev/null -w '%{content_type}' "$base$sound")" = audio/wav ] &&
    [ "$(stat -c %U "/var/lib/quorva$sound")" = quorva ] &&
    curl -sS -m 20 -f -o /dev/null "$base/images/playButton.jpg" &&
    [ "$(curl -s -m 20 -o /dev/null -w '%{http_code}' "$base/etc/passwd")" = 404 ]
}
check "the example nginx site and fcgiwrap notes serve the installed system" serve_installed_site
stop_site

# The example systemd units: systemd's own check, with every complaint counted.
units_verify() {
  local dir out
  dir=$(mktemp -d)
  cp /usr/share/doc/quorva/examples/quorva-fcgiwrap.socket \
    /usr/share/doc/quorva/examples/quorva-fcgiwrap.service "$dir/"
  out=$(cd "$dir" && systemd-analyze verify --man=no ./quorva-fcgiwrap.socket \
    ./quorva-fcgiwrap.service 2>&1)
  local status=$?
  rm -rf "$dir"
  [ -z "$out" ] || printf '%s\n' "$out"
  [ "$status" -eq 0 ] && [ -z "$out" ]
}
if command -v systemd-analyze >/dev/null; then
  check "the example systemd units pass systemd-analyze verify" units_verify
fi

# The man pages, found by man and rendered without a warning.
pages=()
for name in quorva-tts quorva-langpack quorva-web tts_quorva.cfg quorva-pack; do
  pages+=("$(man -w "$name" 2>/dev/null)")
done
check "man finds the five pages" bash -c 'for p; do [[ $p == /usr/share/man/man[158]/* ]] || exit 1; done' _ "${pages[@]}"
check "the installed man pages render without warnings" man/check_render.sh "${pages[@]}"

# Purged: nothing of it stays, the generated sounds, pages and logs included.
files=$(dpkg-query -L quorva)
check "dpkg --purge removes it" bash -c 'dpkg --purge quorva >/dev/null'
leftovers() {
  local p
  while read -r p; do
    [ -e "$p" ] || continue
    # Shared system directories (/usr/share/man/man1 ...) stay; nothing of ours may.
    if [ ! -d "$p" ] || [[ $p == *quorva* ]]; then echo "left: $p"; fi
  done <<<"$files"
  for p in "${own_paths[@]}"; do [ -e "$p" ] && echo "left: $p"; done
  getent passwd quorva && echo "left: the user quorva"
  getent group quorva && echo "left: the group quorva"
  known_to_dpkg && echo "left: dpkg still knows quorva"
}
left=$(leftovers)
[ -z "$left" ] || printf '%s\n' "$left"
check "nothing is left behind" test -z "$left"
finish
