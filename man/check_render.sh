#!/bin/sh
# Formats each man page given (roff, or gzipped roff) as man(1) does and fails when groff or
# man reports anything: every warning counts (groff -ww).
# Usage: man/check_render.sh PAGE...
status=0
for page in "$@"; do
  case $page in
    *.gz) text=$(gzip -dc "$page") || { echo "FAIL $page: unreadable"; status=1; continue; } ;;
    *) text=$(cat "$page") || { echo "FAIL $page: unreadable"; status=1; continue; } ;;
  esac
  warnings=$(printf '%s\n' "$text" | groff -t -ww -man -Tutf8 -z 2>&1 >/dev/null)
  # man -l runs the page's preprocessors and the pager's formatter the way a reader sees it.
  warnings="$warnings$(MANWIDTH=80 man -l --warnings=w "$page" 2>&1 >/dev/null)"
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL $page:"
    printf '%s\n' "$warnings"
    status=1
  elif ! printf '%s\n' "$rendered" | grep -q '^NAME'; then
    echo "FAIL $page: no NAME section in the rendered page"
    status=1
  else
    echo "ok   $page"
  fi
done
exit $status
