#!/usr/bin/env bash
# Checks packs/en-us/recordings.txt word for word against the voice package's own listing of
# what each file says: for every mapped prompt, the listing's texts of its files, in turn, must
# be the prompt's words (its transcript, or for a rule recording its contents description), and
# every file must be in the package. Words are compared in lower case, without punctuation and
# without the listing's bracketed notes ("dash [-]"). Installs the voice when it is missing.
# Ends with "N passed, M failed" (one test per mapped prompt).
#
#   tests/en_us_voice_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/deps.sh
ensure_packages "$EN_US_VOICE_PACKAGE" >&2
pack=packs/en-us
zcat "$EN_US_VOICE_LISTING" |
  awk -v dir="$EN_US_VOICE_DIR" -F'\t' '
    function words(t) {
      t = tolower(t)
      gsub(/\[[^]]*\]/, " ", t)
      gsub(/-/, " ", t)
      gsub(/[^a-z0-9'\'' ]/, "", t)
      gsub(/ +/, " ", t)
      sub(/^ /, "", t)
      sub(/ $/, "", t)
      return t
    }
    FILENAME == "-" {
      i = index($0, ": ")
      if (i == 0 || substr($0, 1, 1) == ";") next
      t = substr($0, i + 2)
      # The listing spells two words otherwise than the recordings say them.
      gsub(/exclaimation/, "exclamation", t)
      gsub(/fourtieth/, "fortieth", t)
      said[substr($0, 1, i - 1)] = t
      next
    }
    FILENAME ~ /transcripts.txt$/ { if ($0 !~ /^#/ && NF >= 2) text[$1] = $2; next }
    FILENAME ~ /contents.txt$/ {
      i = index($0, ".wav:")
      if (i > 0 && !(substr($0, 1, i - 1) in text)) text[substr($0, 1, i - 1)] = substr($0, i + 5)
      next
    }
    /^#/ || NF < 2 { next }
    {
      n = split($2, files, " ")
      heard = ""
      problem = ""
      for (k = 1; k <= n; k++) {
        key = files[k]
        sub(/\.wav$/, "", key)
        if ((getline line < (dir "/" files[k])) < 0) problem = problem " " files[k] " is not in the package;"
        close(dir "/" files[k])
        if (!(key in said)) problem = problem " the listing has no " key ";"
        heard = heard " " said[key]
      }
      if (!($1 in text)) problem = problem " the prompt has no words in the pack;"
      if (problem == "" && words(heard) != words(text[$1]))
        problem = " the files say \"" words(heard) "\", the pack \"" words(text[$1]) "\""
      if (problem == "") ++passed
      else { ++failed; print "FAIL: " $1 ":" problem }
    }
    END { printf "%d passed, %d failed\n", passed, failed; exit failed > 0 }
  ' - "$pack/transcripts.txt" "$pack/contents.txt" "$pack/recordings.txt"
