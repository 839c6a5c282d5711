# The sound file a run of quorva-tts writes for a result page, for the scripts that look for it.
# Usage: source scripts/lib/sound_name.sh; sound_name PAGE
# "sound" + the page name from its seventh character on + ".wav"; a page name shorter than six
# characters is taken whole. The same rule as tts_sound_name (driver/run.cpp);
# tests/sound_name_test.cpp holds both to one table.
sound_name() {
  local page=$1
  if [ "${#page}" -ge 6 ]; then
    printf 'sound%s.wav' "${page:6}"
  else
    printf 'sound%s.wav' "$page"
  fi
}
