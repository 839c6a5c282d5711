#!/usr/bin/env bash
# The Debian packages end to end, as an operator meets them. Builds quorva and quorva-tools
# from a default configure (cpack -G DEB in build-package/), checks their control data and
# lintian, checks `cmake --install` with a prefix and DESTDIR on a read-only system, then, in a
# clean Debian root of its own (debootstrap), installs quorva alone, speaks with it, serves it
# with the example site on Debian's stock nginx as the example's own steps say, renders its man
# pages and purges it; then installs, uses and purges quorva-tools alone.
#
# Needs root (debootstrap, chroot, namespaces). Nothing of quorva is installed on this machine:
# the packages go into the clean root, whose servers run in network and process namespaces of
# their own and end with them. The base root (debootstrap and the stock nginx) is made once and
# kept as build-package/root-base-*.tar, made again when what it holds changes. Every apt-get
# waits for the package lock. Prints "N passed, M failed".
# Environment: JOBS (default: the processor count); DEBEMAIL, the packages' maintainer address
# (a test address otherwise).
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
source scripts/lib/deps.sh
source tests/lib/checks.sh

give_up() {
  echo "package test: $*" >&2
  failed=$((failed + 1))
  finish
}

[ "$(id -u)" -eq 0 ] || give_up "needs root (debootstrap, chroot and namespaces)"
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev lintian imagemagick debootstrap iproute2 python3 ||
  give_up "could not install what it needs"

jobs=${JOBS:-$(nproc)}
build=$repo/build-package
log=$build/package-build.log
root=$build/root
mkdir -p "$build"
: >"$build/root-apt.log"
# One test at a time per checkout: the build directory and the root are its own.
exec 9>"$build/.package-test.lock"
flock -w 900 9 || give_up "another package test of this checkout holds $build/.package-test.lock"
trap 'rm -rf "$root" "$build/destdir" "$build/opt-quorva"' EXIT
trap 'exit 130' INT TERM

# ---- The packages, from a configure that names no prefix, with Debian's build flags (stack
# protector, fortified calls, read-only relocations); only the packaged targets are built.
maintainer_address=${DEBEMAIL:-package-test@quorva.test}
build_packages() {
  rm -f "$build"/*.deb
  local cppflags
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -UCMAKE_INSTALL_PREFIX \
    -DQUORVA_MAINTAINER_ADDRESS="$maintainer_address" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
    cmake --build "$build" -j"$jobs" --target quorva-tts quorva-langpack quorva-web \
      quorva_install_data quorva_man quorva_changelog &&
    (cd "$build" && cpack -G DEB)
} >"$log" 2>&1
if ! build_packages; then
  tail -30 "$log"
  give_up "the packages did not build (log: $log)"
fi
deb=$build/quorva_1.0.0_amd64.deb
tools_deb=$build/quorva-tools_1.0.0_amd64.deb
[ -f "$deb" ] && [ -f "$tools_deb" ] || give_up "cpack made $(cd "$build" && echo *.deb)"
echo "packages: $(du -h "$deb" | cut -f1) quorva, $(du -h "$tools_deb" | cut -f1) quorva-tools"
for d in "$deb" "$tools_deb"; do echo "$(dpkg-deb -f "$d" Package): Depends: $(dpkg-deb -f "$d" Depends)"; done

# ---- Control data and contents.
listing() { dpkg-deb -c "$1" | awk '{print $6}'; }
fhs_only() {
  local d out
  for d; do
    out=$(listing "$d" | grep -Ev '^\./((usr|etc|var)/.*)?$'; listing "$d" | grep '^\./usr/local')
    [ -z "$out" ] || { echo "$(basename "$d"): $(head -3 <<<"$out")"; return 1; }
  done
}
check "a default configure packs below /usr, /etc and /var only (nothing in /usr/local)" \
  fhs_only "$deb" "$tools_deb"
check "quorva depends on adduser alone: no synthesis or audio library" \
  test "$(dpkg-deb -f "$deb" Depends)" = adduser
check "quorva-tools depends on the libraries of quorva-langpack" \
  bash -c '[[ $1 == *libespeak-ng1* && $1 == *libsndfile1* && $1 == *libsamplerate0* && $1 == *libc6* ]]' \
  _ "$(dpkg-deb -f "$tools_deb" Depends)"
check "the maintainer field is the configured address, for both" \
  bash -c 'for d in "$@"; do [ "$(dpkg-deb -f "$d" Maintainer)" = "Quorva TTS maintainers <$0>" ] || exit 1; done' \
  "$maintainer_address" "$deb" "$tools_deb"
check "the two configuration files are conffiles" \
  bash -c '[ "$(dpkg-deb --ctrl-tarfile "$1" | tar -xOf - ./conffiles)" = "/etc/quorva/tts_quorva.cfg
/etc/quorva/quorva-web.cfg" ]' _ "$deb"
contents=$(listing "$deb")
tools_contents=$(listing "$tools_deb")
has_files() {
  local list=$1 f
  shift
  for f; do grep -qx "\./$f" <<<"$list" || { echo "missing: $f"; return 1; }; done
}
check "quorva holds the server programs, the pack with its transcripts, the images, the man pages" \
  has_files "$contents" usr/bin/quorva-tts usr/bin/quorva-web usr/share/quorva/packs/es-mx/rules \
  usr/share/quorva/packs/es-mx/es-mx_1_bin/ usr/share/quorva/packs/es-mx/transcripts.txt \
  usr/share/quorva/images/playButton.jpg usr/share/man/man1/quorva-tts.1.gz \
  usr/share/man/man5/tts_quorva.cfg.5.gz usr/share/man/man5/quorva-pack.5.gz \
  usr/share/man/man8/quorva-web.8.gz usr/share/doc/quorva/examples/nginx-quorva.conf \
  usr/share/doc/quorva/copyright usr/share/doc/quorva/docs/install.md etc/quorva/quorva-web.cfg
check "quorva-tools holds quorva-langpack, its man page and its copyright; quorva does not" \
  bash -c 'grep -qx "./usr/bin/quorva-langpack" <<<"$1" && grep -qx "./usr/share/man/man1/quorva-langpack.1.gz" <<<"$1" &&
           grep -qx "./usr/share/doc/quorva-tools/copyright" <<<"$1" && ! grep -q quorva-langpack <<<"$2"' \
  _ "$tools_contents" "$contents"
every_recording_packed() {
  local built packed
  built=$(cd "$build/packs/es-mx/es-mx_1_bin" && ls -A | LC_ALL=C sort)
  packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | sed -n 's|^\./usr/share/quorva/packs/es-mx/es-mx_1_bin/\(..*\)$|\1|p' | LC_ALL=C sort)
  [ -n "$built" ] && [ "$built" = "$packed" ] ||
    { diff <(echo "$built") <(echo "$packed") | head -5; return 1; }
}
check "every recording of the pack, odd names included, is in the package" every_recording_packed
check "the copyright file names Apache-2.0, the GPL-3+ of the tools and the recordings' CC BY-SA 3.0" \
  bash -c 'c=$(dpkg-deb --fsys-tarfile "$1" | tar -xOf - ./usr/share/doc/quorva/copyright) &&
           grep -q "^License: Apache-2.0" <<<"$c" && grep -q "^License: GPL-3+" <<<"$c" &&
           grep -q "CC BY-SA 3.0" <<<"$c" && ! grep -qi "not yet chosen" <<<"$c"' _ "$deb"

# The example site's limits are the demo site's: web/quorva-web.cfg's figures, and the same
# timeouts as web/site.sh writes (site_limits).
example_limits_match() {
  local conf key value
  conf=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quorva/examples/nginx-quorva.conf)
  value() { sed -n "s/^$1=//p" web/quorva-web.cfg; }
  grep -q "rate=$(value rate)r/s;" <<<"$conf" && grep -q "burst=$(value burst) nodelay;" <<<"$conf" &&
    grep -q "limit_conn quorva_clients $(value conn_per_client);" <<<"$conf" &&
    grep -q "429 $(value retry_after);" <<<"$conf" || return 1
  for key in client_header_timeout client_body_timeout send_timeout keepalive_timeout \
             client_max_body_size client_body_buffer_size fastcgi_read_timeout; do
    local ours theirs
    ours=$(sed -n "s/^ *$key \(.*\);$/\1/p" <<<"$conf")
    theirs=$(bash -c 'source web/site.sh && site_limits' | sed -n "s/^ *$key \(.*\);$/\1/p")
    [ -n "$ours" ] && [ "$ours" = "$theirs" ] || { echo "$key: $ours, demo site: $theirs"; return 1; }
  done
}
check "the example nginx site has the demo site's per-client limits and timeouts" example_limits_match

# lintian reads the packages as an unprivileged user.
lint_dir=$(mktemp -d)
cp "$deb" "$tools_deb" "$lint_dir/"
chmod 755 "$lint_dir"
chmod 644 "$lint_dir"/*.deb
lint=$(cd "$lint_dir" && runuser -u nobody -- lintian --tag-display-limit 0 "$lint_dir"/*.deb 2>&1)
rm -rf "$lint_dir"
[ -z "$lint" ] || printf '%s\n' "$lint"
check "lintian reports no errors and no warnings" bash -c '! grep -q "^[EW]: " <<<"$1"' _ "$lint"

# ---- cmake --install with a prefix and DESTDIR, on a system mounted read-only but for the
# build and the destination: an install that wrote outside DESTDIR would fail. Every installed
# file lands under DESTDIR/PREFIX (DESTDIR/etc and /var for the prefix /usr), and the
# configuration names the installed paths.
install_readonly() {  # PREFIX DESTDIR
  rm -rf "$2" && mkdir -p "$2" &&
    unshare --mount --propagation private sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro / &&
      DESTDIR="$2" cmake --install "$0" --prefix "$1" >/dev/null' "$build" "$1" "$2" &&
    [ -s "$build/install_manifest.txt" ]
}
# under_only PATTERN: every file of the install manifest (the installed paths, DESTDIR left out)
# matches it and is there below DESTDIR.
under_only() {
  local out f
  out=$(grep -Ev "$1" "$build/install_manifest.txt")
  [ -z "$out" ] || { head -3 <<<"$out"; return 1; }
  while read -r f; do [ -e "$dest$f" ] || { echo "not below DESTDIR: $f"; return 1; }; done \
    <"$build/install_manifest.txt"
}
dest=$build/destdir
install_opt() {
  install_readonly /opt/quorva "$dest" && under_only "^/opt/quorva/"
}
opt_names_its_paths() {
  local c=$dest/opt/quorva/etc/quorva/tts_quorva.cfg
  v() { sed -n "s/^$1=//p" "$c"; }
  [ "$(v lpdat)" = /opt/quorva/share/quorva/packs/es-mx ] && [ "$(v wwwroot)" = /opt/quorva/var/lib/quorva ] &&
    [ "$(v log_dir)" = /opt/quorva/var/log/quorva ] && [ -f "$dest/opt/quorva/etc/quorva/$(v rules)" ] &&
    [ -d "$dest/opt/quorva/var/lib/quorva/sounds" ] && [ -d "$dest/opt/quorva/var/log/quorva" ] &&
    grep -q "QUORVA_TTS /opt/quorva/bin/quorva-tts;" "$dest/opt/quorva/share/doc/quorva/examples/nginx-quorva.conf" &&
    grep -qx "transcripts=/opt/quorva/share/quorva/packs/es-mx/transcripts.txt" "$dest/opt/quorva/etc/quorva/quorva-web.cfg"
}
install_usr() {
  install_readonly /usr "$dest" && under_only "^/(usr|etc|var)/" &&
    [ -f "$dest/etc/quorva/tts_quorva.cfg" ] && [ -d "$dest/var/lib/quorva/pages" ] &&
    grep -qx lpdat=/usr/share/quorva/packs/es-mx "$dest/etc/quorva/tts_quorva.cfg"
}
check "cmake --install --prefix /opt/quorva with DESTDIR writes only below DESTDIR/opt/quorva" install_opt
check "its configurations and example site name the /opt/quorva paths" opt_names_its_paths
# The /opt/quorva install speaks in the clean root below, from its own paths.
opt_copy=$build/opt-quorva
rm -rf "$opt_copy" && cp -a "$dest/opt/quorva" "$opt_copy"
check "cmake --install --prefix /usr with DESTDIR: configuration in DESTDIR/etc, state in DESTDIR/var" \
  install_usr
rm -rf "$dest"

# ---- The clean root. Its base, made once: debootstrap from this machine's own Debian mirror
# (and with its package sources and apt settings), Debian's stock nginx, fcgiwrap and man. No
# service starts in it (policy-rc.d); the test starts its servers itself, isolated.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
host_mirror() {
  apt-get indextargets --format '$(SITE) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
    awk -v c="$codename" '$2 == c {print $1; exit}'
}
mirror=$(host_mirror)
# The package lists name the mirror; a machine without them gets them first.
[ -n "$mirror" ] || { apt-get "${APT_LOCK_WAIT[@]}" update -qq && mirror=$(host_mirror); }
[ -n "$codename" ] && [ -n "$mirror" ] || give_up "no Debian mirror for $codename in this machine's apt sources"
base_packages="nginx fcgiwrap man-db"
base_key=$(printf '%s\n' "$codename" "$base_packages" | cat - /etc/apt/sources.list.d/*.sources \
  /etc/apt/sources.list 2>/dev/null | sha256sum | cut -c1-12)
base=$build/root-base-$base_key.tar
APT=(apt-get "${APT_LOCK_WAIT[@]}" -y -q)
# root_exec UNSHARE_FLAG SETUP [NAME=VALUE...] COMMAND...: runs in the root, with /proc and
# /dev, in mount and process namespaces of its own (whatever it starts ends with it) and the
# namespace UNSHARE_FLAG adds (none when empty), after the shell commands SETUP, with a bare
# environment and the NAME=VALUE given.
root_exec() {
  local flag=$1 setup=$2
  shift 2
  unshare ${flag:+"$flag"} --mount --pid --fork --kill-child --propagation private sh -c \
    "${setup}"'mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" && exec chroot "$0" "$@"' \
    "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
# in_root COMMAND...: runs in the root, its installs without questions.
in_root() { root_exec "" "" DEBIAN_FRONTEND=noninteractive "$@"; }
# in_root_isolated COMMAND...: the same in a network namespace of its own (loopback only), so
# that its servers hold port 80 of nobody else.
in_root_isolated() { root_exec --net "ip link set lo up && " "$@"; }
apt_setup() {  # this machine's package sources and apt settings, and its resolver
  rm -f "$root/etc/apt/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ ! -f "$f" ] || cp "$f" "$root/etc/apt/sources.list.d/"
  done
  [ ! -f /etc/apt/sources.list ] || cp /etc/apt/sources.list "$root/etc/apt/"
  cp -a /etc/apt/apt.conf.d/. "$root/etc/apt/apt.conf.d/"
  [ ! -d /etc/apt/trusted.gpg.d ] || cp -a /etc/apt/trusted.gpg.d/. "$root/etc/apt/trusted.gpg.d/"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}
make_base() {
  rm -rf "$root" && mkdir -p "$root" &&
    debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$build/debootstrap.log" 2>&1 &&
    apt_setup &&
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d" && chmod 755 "$root/usr/sbin/policy-rc.d" &&
    in_root "${APT[@]}" update >/dev/null &&
    in_root "${APT[@]}" install --no-install-recommends $base_packages >"$build/base-install.log" 2>&1 &&
    in_root apt-get clean && rm -f "$build"/root-base-*.tar &&
    tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
}
fresh_root() {
  rm -rf "$root" && mkdir -p "$root" && tar -C "$root" -xf "$base" && apt_setup &&
    mkdir -p "$root/tmp/debs" && cp "$deb" "$tools_deb" "$root/tmp/debs/" &&
    in_root "${APT[@]}" update >/dev/null
}
if [ ! -f "$base" ]; then
  echo "making the clean root's base (debootstrap $codename, nginx, fcgiwrap, man-db) ..."
  make_base || { tail -5 "$build/debootstrap.log" "$build/base-install.log" 2>/dev/null; give_up "no base root"; }
fi
fresh_root || give_up "could not lay out the clean root"
packages_now() { in_root dpkg-query -W -f '${Package}\n' | LC_ALL=C sort; }
# apt_in_root ARGS...: apt-get in the root, its output in the log.
apt_in_root() { in_root "${APT[@]}" "$@" >>"$build/root-apt.log" 2>&1; }

# The package lock: an install waits while another holds it (here, a lock held for 4 s on the
# root's dpkg frontend lock), rather than failing at once.
lock_wait() {
  cp scripts/lib/deps.sh "$root/tmp/deps.sh"
  local held=$root/tmp/lock-held start
  python3 - "$root/var/lib/dpkg/lock-frontend" "$held" <<'PY' &
import fcntl, sys, time
f = open(sys.argv[1], "a")
fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(4)
PY
  local holder=$!
  for _ in $(seq 1 50); do [ -f "$held" ] && break; sleep 0.1; done
  start=$(date +%s)
  in_root bash -c 'source /tmp/deps.sh && ensure_packages curl' >/dev/null 2>&1
  local status=$?
  wait "$holder"
  [ "$status" -eq 0 ] && [ $(($(date +%s) - start)) -ge 3 ]
}
check "ensure_packages waits for a package lock another install holds" lock_wait

# The install of cmake --install --prefix /opt/quorva, put in place: it speaks with its own
# configuration and writes where that says.
opt_speaks() {
  mkdir -p "$root/opt" && cp -a "$opt_copy" "$root/opt/quorva" &&
    in_root /opt/quorva/bin/quorva-tts /opt/quorva/etc/quorva/ 1 "SALDO 1250.50" 0 es-mx result_opt \
      HTML "" >/dev/null
  local status=$?
  [ "$status" -eq 1 ] && [ -s "$root/opt/quorva/var/lib/quorva/sounds/sound_opt.wav" ] &&
    grep -q 'href="/sounds/sound_opt.wav"' "$root/opt/quorva/var/lib/quorva/pages/result_opt"
  status=$?
  rm -rf "$root/opt/quorva"
  return $status
}
check "the /opt/quorva install speaks with its own configuration and paths" opt_speaks

# ---- quorva alone.
before=$(packages_now)
check "apt-get installs quorva alone into the clean root" \
  apt_in_root install /tmp/debs/quorva_1.0.0_amd64.deb
pulled=$(comm -13 <(echo "$before") <(packages_now) | tr '\n' ' ')
echo "quorva brought: $pulled"
check "quorva brings no synthesis, audio, D-Bus or X11 library and not quorva-tools" \
  bash -c '! grep -Eq "espeak|sndfile|samplerate|pulse|asound|dbus|libx11|quorva-tools" <<<"$1"' _ "$pulled"
in_root dpkg-query -W -f='${db:Status-Status}' quorva 2>/dev/null | grep -qx installed ||
  give_up "quorva is not installed; nothing more to test"
# The site directories are quorva's, passable (not readable) by nginx's group; the logs are
# quorva's alone.
owned_by_quorva() {
  in_root bash -c 'for d in /var/lib/quorva /var/lib/quorva/sounds /var/lib/quorva/pages /var/log/quorva; do
    want="quorva:www-data 710"; [ "$d" != /var/log/quorva ] || want="quorva:quorva 700"
    [ "$(stat -c "%U:%G %a" "$d")" = "$want" ] || { echo "$d: $(stat -c "%U:%G %a" "$d")"; exit 1; }; done'
}
check "quorva is a system user owning the site and log directories" \
  in_root bash -c '[ "$(id -u quorva)" -lt 1000 ] && [ "$(getent passwd quorva | cut -d: -f7)" != /bin/bash ]'
check "the site and log directories belong to quorva" owned_by_quorva
check "no other account, nginx's included, can open them to hold their locks" \
  in_root bash -c 'for d in /var/lib/quorva/sounds /var/lib/quorva/pages /var/log/quorva; do
             for u in nobody www-data; do
               runuser -u "$u" -- flock -n "$d" true 2>/dev/null && { echo "$u locks $d"; exit 1; }
             done; done; exit 0'
check "quorva can write neither its configuration nor the pack" \
  in_root bash -c 'for p in /etc/quorva /etc/quorva/tts_quorva.cfg /usr/share/quorva/packs/es-mx \
             /usr/share/quorva/packs/es-mx/rules /usr/share/quorva/packs/es-mx/es-mx_1_bin; do
             runuser -u quorva -- test -w "$p" && { echo "writable: $p"; exit 1; }; done; exit 0'

# A run with the installed program and configuration, as the quorva user, from /, with a bare
# environment: nothing of the build tree can be reached.
page=result_pkgtest
console=$(in_root runuser -u quorva -- quorva-tts /etc/quorva/ 1 "MENSAJES 2|1|3" 0 es-mx \
  "$page" HTML http://localhost 2>&1)
status=$?
check "the installed quorva-tts speaks with the installed configuration (status 1)" \
  test "$status" -eq 1
check "it wrote a WAV of more than a second, owned by quorva" \
  in_root bash -c 's=/var/lib/quorva/sounds/sound_pkgtest.wav; [ "$(head -c 4 "$s")" = RIFF ] &&
           [ "$(stat -c %s "$s")" -gt 8058 ] && [ "$(stat -c %U "$s")" = quorva ]'
check "its page plays the sound from the document root" \
  grep -q 'href="http://localhost/sounds/sound_pkgtest.wav"' "$root/var/lib/quorva/pages/$page"
check "it logged to the installed log directory without errors" \
  bash -c 'f=$(ls "$1"/var/log/quorva/logTTS*.txt 2>/dev/null | head -1); [ -s "$f" ] && ! grep -q "\[ERR \]" "$f"' \
  _ "$root"
check "quorva-tts --version and --help answer on stdout" \
  in_root bash -c '[ "$(quorva-tts --version)" = "quorva-tts 1.0.0" ] && quorva-tts --help | grep -q "^Usage: quorva-tts CONFIG_DIR"'
# tts_quorva.cfg(5) shows the installed configuration as its example; it must not drift.
man_example() { sed -n '/^# EXAMPLE/,/^# FILES/p' man/tts_quorva.cfg.5.scd | sed -n '/^```$/,/^```$/p' | sed '1d;$d'; }
check "tts_quorva.cfg(5) shows the installed configuration" \
  diff <(man_example) "$root/etc/quorva/tts_quorva.cfg"
check "nothing of the build tree was named" bash -c '! grep -qF "$1" <<<"$2"' _ "$repo" "$console"
check "quorva-langpack is not there without quorva-tools" \
  in_root bash -c '! command -v quorva-langpack'

# Installing again (as an upgrade does) keeps a local change of the conffile, the user and the
# generated files.
reinstall_keeps_state() {
  local uid
  uid=$(in_root id -u quorva)
  sed -i 's/^log_level=.*/log_level=3/' "$root/etc/quorva/tts_quorva.cfg"
  apt_in_root -o Dpkg::Options::=--force-confold install --reinstall \
    /tmp/debs/quorva_1.0.0_amd64.deb &&
    grep -qx log_level=3 "$root/etc/quorva/tts_quorva.cfg" &&
    [ "$(in_root id -u quorva)" = "$uid" ] && [ -f "$root/var/lib/quorva/sounds/sound_pkgtest.wav" ] &&
    owned_by_quorva
}
check "installing again keeps the changed configuration, the user and the outputs" \
  reinstall_keeps_state

# The installed site on Debian's stock nginx, set up by the steps the examples give, in
# their own words: README.fcgiwrap's fcgiwrap started by hand as quorva, then the steps at the
# top of nginx-quorva.conf (its "systemctl reload nginx" is the start of nginx here, where no
# service manager runs). Port 80 is the isolated namespace's own.
examples=$root/usr/share/doc/quorva/examples
fcgiwrap_steps=$(awk '/^Without systemd/ {on = 1; next}
  on && /^    / {print substr($0, 5); seen = 1; next}
  on && seen && /^$/ {exit}' "$examples/README.fcgiwrap")
nginx_steps=$(sed -n '/^# To use it/,/systemctl reload nginx/{s/^#   //p}' "$examples/nginx-quorva.conf" |
  sed 's/systemctl reload nginx/nginx/')
check "the examples give their steps" \
  bash -c '[[ $1 == *"fcgiwrap"* && $2 == *"rm /etc/nginx/sites-enabled/default"* && $2 == *"nginx -t"* ]]' \
  _ "$fcgiwrap_steps" "$nginx_steps"
mkdir -p "$root/tmp/site"
cat >"$root/tmp/site/run.sh" <<SITE
set -u
out=/tmp/site
cd /usr/share/doc/quorva/examples
( $fcgiwrap_steps ) </dev/null >>\$out/fcgiwrap.log 2>&1 &
for i in \$(seq 1 100); do [ -S /run/quorva/fcgiwrap.sock ] && break; sleep 0.1; done
( $nginx_steps ) >\$out/nginx-steps.log 2>&1 || { echo "nginx steps failed" >\$out/failed; exit 1; }
for i in \$(seq 1 100); do curl -s -o /dev/null http://127.0.0.1/ && break; sleep 0.1; done
base=http://127.0.0.1
curl -sS -m 20 -o \$out/form.html "\$base/"
curl -sS -m 20 -o /dev/null -w '%{http_code} %{redirect_url}' --data-urlencode 'message=SALDO 1250.50' \
  -d mode=0 -d type=HTML -d lsn=es-mx "\$base/" >\$out/post
# The console's page of the run links the result page the run wrote.
curl -sS -m 20 -f -o \$out/landing.html "\$(cut -d' ' -f2 \$out/post)"
curl -sS -m 20 -f -o \$out/page.html \
  "\$base\$(sed -n 's/.*id="result-page" href="\([^"]*\)".*/\1/p' \$out/landing.html)"
sound=\$(sed -n 's/.*<a href="\([^"]*\)"><img.*/\1/p' \$out/page.html)
echo "\$sound" >\$out/sound-url
curl -sS -m 20 -f -o /dev/null -w '%{content_type}' "\$base\$sound" >\$out/sound-type
stat -c %U "/var/lib/quorva\$sound" >\$out/sound-owner
curl -sS -m 20 -f -o /dev/null -w '%{http_code}' "\$base/images/playButton.jpg" >\$out/image
curl -s -m 20 -o /dev/null -w '%{http_code}' "\$base/etc/passwd" >\$out/passwd
curl -sS -m 20 -o \$out/check.json --data-urlencode 'message=SALDO 1250.50' -d mode=0 -d type=HTML \
  -d lsn=es-mx -d action=check -d format=json "\$base/"
# The per-client limit: a burst of explain-only posts from one address.
for i in \$(seq 1 20); do
  curl -s -m 20 -D - -o /dev/null -d message=HOLA -d action=check -d format=json "\$base/" | tr -d '\r' |
    sed -n 's/^HTTP[^ ]* \([0-9]*\).*/\1/p; s/^Retry-After: /retry /p'
done >\$out/burst
SITE
rm -f "$root/tmp/site/failed"
in_root_isolated bash /tmp/site/run.sh
site_file() { cat "$root/tmp/site/$1" 2>/dev/null; }
[ ! -f "$root/tmp/site/failed" ] || cat "$root/tmp/site/nginx-steps.log" "$root/tmp/site/fcgiwrap.log"
check "on a stock nginx the example site answers at port 80 with the form, not nginx's welcome" \
  bash -c 'grep -q "<form" "$1" && ! grep -q "Welcome to nginx" "$1"' _ "$root/tmp/site/form.html"
check "a form post is answered with a redirect to the console's page of its run" \
  bash -c '[[ $1 == "303 http://"*"action=spoken&result=result"* ]]' _ "$(site_file post)"
check "the page's sound is served as audio/wav, written by quorva" \
  bash -c '[[ $1 == /sounds/sound*.wav ]] && [ "$2" = audio/wav ] && [ "$3" = quorva ]' \
  _ "$(site_file sound-url)" "$(site_file sound-type)" "$(site_file sound-owner)"
check "the page images are served, other paths give 404" \
  bash -c '[ "$1" = 200 ] && [ "$2" = 404 ]' _ "$(site_file image)" "$(site_file passwd)"
check "an explanation shows the Spanish text of synthesised prompts (the installed transcripts)" \
  grep -Eq '"prompt": *"\*SYSCOM\*M1000[^"]*", *"text": *"mil"' "$root/tmp/site/check.json"
check "a burst of posts from one address gets 429 with Retry-After" \
  bash -c 'grep -Eqx "[0-9]+" <<<"$1" && grep -qvx -e 429 -e "retry.*" <<<"$1" && grep -qx 429 <<<"$1" &&
           grep -qx "retry [0-9]*" <<<"$1"' \
  _ "$(site_file burst)"

# The example systemd units: systemd's own check, with every complaint counted.
units_verify() {
  local dir out status
  dir=$(mktemp -d)
  cp "$examples/quorva-fcgiwrap.socket" "$examples/quorva-fcgiwrap.service" "$dir/"
  out=$(cd "$dir" && systemd-analyze verify --man=no ./quorva-fcgiwrap.socket \
    ./quorva-fcgiwrap.service 2>&1)
  status=$?
  rm -rf "$dir"
  [ -z "$out" ] || printf '%s\n' "$out"
  [ "$status" -eq 0 ] && [ -z "$out" ]
}
if command -v systemd-analyze >/dev/null && command -v fcgiwrap >/dev/null; then
  check "the example systemd units pass systemd-analyze verify" units_verify
fi

# The man pages, found by man and rendered without a warning.
render_pages() {
  cp man/check_render.sh "$root/tmp/"
  in_root sh -c 'pages=""; for n; do p=$(man -w "$n") || exit 1
      case $p in /usr/share/man/man[158]/*) pages="$pages $p" ;; *) echo "$n: $p"; exit 1 ;; esac
    done
    sh /tmp/check_render.sh $pages' _ "$@"
}
check "man finds quorva's four pages and renders them without warnings" \
  render_pages quorva-tts quorva-web tts_quorva.cfg quorva-pack

# leftovers PACKAGE FILES PATH...: what the purge left of a package: its files, the paths
# given, and for quorva its user and group.
leftovers() {
  local package=$1 files=$2 p
  shift 2
  while read -r p; do
    [ -n "$p" ] && [ -e "$root$p" ] || continue
    # Shared system directories (/usr/share/man/man1 ...) stay; nothing of ours may.
    if [ ! -d "$root$p" ] || [[ $p == *quorva* ]]; then echo "left: $p"; fi
  done <<<"$files"
  for p; do [ -e "$root$p" ] && echo "left: $p"; done
  in_root dpkg-query -W "$package" >/dev/null 2>&1 && echo "left: dpkg still knows $package"
}
own_paths=(/etc/quorva /usr/share/quorva /usr/share/doc/quorva /var/lib/quorva /var/log/quorva
           /usr/bin/quorva-tts /usr/bin/quorva-web /usr/share/lintian/overrides/quorva /run/quorva)
files=$(in_root dpkg-query -L quorva)
check "apt-get purge removes quorva" apt_in_root purge quorva
left=$(leftovers quorva "$files" "${own_paths[@]}"
  in_root getent passwd quorva && echo "left: the user quorva"
  in_root getent group quorva && echo "left: the group quorva")
[ -z "$left" ] || printf '%s\n' "$left"
check "nothing of quorva is left: files, sounds, pages, logs, user, group" test -z "$left"

# ---- quorva-tools alone (quorva is gone): it builds a small pack and checks it.
before=$(packages_now)
check "apt-get installs quorva-tools alone, with the libraries it links" \
  apt_in_root install /tmp/debs/quorva-tools_1.0.0_amd64.deb
pulled=$(comm -13 <(echo "$before") <(packages_now) | tr '\n' ' ')
echo "quorva-tools brought: $pulled"
check "quorva-tools does not bring quorva" bash -c '! tr " " "\n" <<<"$1" | grep -qx quorva' _ "$pulled"
mkdir -p "$root/tmp/src"
printf '<LANGUAGE>\nHOLA : p_hola.wav\nDEFAULT : p_hola.wav\n<!- EOF ->\n' >"$root/tmp/src/rules.txt"
printf '<LANGUAGE>\np_hola.wav:Hola\n<!- EOF ->\n' >"$root/tmp/src/contents.txt"
printf 'p_hola\tHola, buenos días\n' >"$root/tmp/src/transcripts.txt"
printf 'id=1\ncode=es-mx\nversion=1.0\nvoice=es-419\ncoverage=rules\n' >"$root/tmp/src/pack.cfg"
check "the installed quorva-langpack builds a pack with the synthetic voice and checks it" \
  in_root bash -c 'quorva-langpack --version | grep -qx "quorva-langpack 1.0.0" &&
    quorva-langpack build /tmp/src /tmp/out >/dev/null && ls /tmp/out/es-mx_1_bin/*.dat >/dev/null &&
    quorva-langpack check /tmp/out >/dev/null'
check "man finds quorva-langpack(1) and renders it without warnings" render_pages quorva-langpack
files=$(in_root dpkg-query -L quorva-tools)
check "apt-get purge removes quorva-tools" apt_in_root purge quorva-tools
left=$(leftovers quorva-tools "$files" /usr/bin/quorva-langpack /usr/share/doc/quorva-tools)
[ -z "$left" ] || printf '%s\n' "$left"
check "nothing of quorva-tools is left" test -z "$left"
finish
