#!/usr/bin/env bash
# The manual pages as installed: each renders without a warning from man or
# groff, has a NAME line that whatis can read, and the console program's pages
# name every option of its --help and every item id of its --list.
set -uo pipefail
MAN_DIR="$1"   # build/man: en/*.1.gz and ru/*.1.gz
DUTY="$2"

FAILED=0
PASSED=0
pass() { PASSED=$((PASSED + 1)); }
fail() { echo "FAIL: $1"; FAILED=$((FAILED + 1)); }

for lang in en ru; do
  for page in gosposhlina gosposhlina-duty; do
    file="$MAN_DIR/$lang/$page.1.gz"
    if [ ! -s "$file" ]; then
      fail "$lang/$page.1.gz was not built"
      continue
    fi
    warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)"
    [ -z "$warnings" ] && pass || fail "$lang/$page: man warns: $warnings"
    warnings="$(zcat "$file" | preconv -e UTF-8 | groff -man -ww -z -Tutf8 2>&1)"
    [ -z "$warnings" ] && pass || fail "$lang/$page: groff warns: $warnings"
    whatis="$(lexgrog "$file" 2>&1)"
    [[ "$whatis" == *": \"$page - "* ]] && pass || fail "$lang/$page: no whatis entry: $whatis"
    text="$(MANWIDTH=200 man -E UTF-8 -l "$file" 2>/dev/null | col -b)"
    [ -n "$text" ] && pass || fail "$lang/$page: renders empty"
    [ "$page" = gosposhlina-duty ] || continue

    # Every option the program names in its usage, and every item of both courts.
    for option in $("$DUTY" --help | grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u); do
      grep -q -- "$option\b" <<<"$text" && pass || fail "$lang/$page: does not name the option $option"
    done
    for court in general arbitration; do
      for item in $("$DUTY" --list --court "$court" | cut -f1); do
        grep -q -- "^ *│\?$item\b" <<<"$text" && pass || fail "$lang/$page: no row for the $court item $item"
      done
    done
  done
done

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
