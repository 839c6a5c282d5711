# Installs the Debian packages the project needs, only those that are missing.
# Usage: source scripts/lib/deps.sh; ensure_packages pkg...

# Every apt-get and dpkg call waits this many seconds for the package lock that another
# install (another checkout's test, say) may hold, rather than failing at once.
APT_LOCK_WAIT=(-o DPkg::Lock::Timeout=600)
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
      echo "error: missing packages (${missing[*]}) and not root; install them first" >&2
      return 1
    fi
    apt-get "${APT_LOCK_WAIT[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive apt-get "${APT_LOCK_WAIT[@]}" install -y -qq "${missing[@]}" >/dev/null
  fi
}

# What building and running the system and its pack tools needs (scdoc, groff and man: the man
# pages and their check).
BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                libespeak-ng-dev espeak-ng-data libsndfile1-dev libsamplerate0-dev sox
                scdoc groff-base man-db)

# The human voice of packs/es-mx-voz: a Mexican-Spanish telephony prompt set (CC BY-SA 3.0),
# installed from the distribution when that pack is built, never kept in the repository.
HUMAN_VOICE_PACKAGE=asterisk-core-sounds-es-wav
HUMAN_VOICE_DIR=/usr/share/asterisk/sounds/es_MX_f_Allison
# The set's own listing of what each of its files says (documentation of the Spanish core sounds
# package), against which the pack tools' tests check the human-voice pack's texts.
HUMAN_VOICE_LISTING_PACKAGE=asterisk-core-sounds-es
HUMAN_VOICE_LISTING=/usr/share/doc/asterisk-core-sounds-es/core-sounds-es.txt.gz

# The human voice of packs/en-us: the US English set of the same telephony prompts (CC BY-SA
# 3.0), and the set's own listing of what each file says (documentation of the US English core
# sounds package), against which the pack tools' tests check the pack's texts.
EN_US_VOICE_PACKAGE=asterisk-core-sounds-en-wav
EN_US_VOICE_DIR=/usr/share/asterisk/sounds/en_US_f_Allison
EN_US_VOICE_LISTING_PACKAGE=asterisk-core-sounds-en
EN_US_VOICE_LISTING=/usr/share/doc/asterisk-core-sounds-en/core-sounds-en.txt.gz

# pack_voice PACK: sets voice_package and voice_dir to the recorded voice of a pack that has a
# recordings.txt (packs/PACK).
pack_voice() {
  case "$1" in
    en-us) voice_package=$EN_US_VOICE_PACKAGE voice_dir=$EN_US_VOICE_DIR ;;
    *) voice_package=$HUMAN_VOICE_PACKAGE voice_dir=$HUMAN_VOICE_DIR ;;
  esac
}

# ensure_node: node and npm, from Debian only on a machine that has neither from elsewhere.
ensure_node() {
  command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm
}

# ensure_npm_packages DIR: the npm packages of DIR's package-lock.json in DIR/node_modules,
# installed (npm ci) only when the lock file changed since the last install.
ensure_npm_packages() {
  (cd "$1" && { cmp -s package-lock.json node_modules/.quorva-installed-lock 2>/dev/null ||
    { npm ci --no-audit --no-fund --loglevel=error &&
      cp package-lock.json node_modules/.quorva-installed-lock; }; })
}
