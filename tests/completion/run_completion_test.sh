#!/usr/bin/env bash
# The bash completion of gosposhlina-duty offers the right words: each case is
# a line as typed, the cursor at its end, and the words the user then sees.
# The item ids come from the real program, found first on PATH.
set -uo pipefail
DUTY_DIR="$(cd "$1" && pwd)"
SCRIPT="$2"
export PATH="$DUTY_DIR:$PATH"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
touch "$WORK/code.png" "$WORK/code.svg" "$WORK/court.txt" "$WORK/receipt.pdf"
mkdir "$WORK/pictures"
# shellcheck source=/dev/null
source "$SCRIPT"

# The words shown: the last typed word with the part bash hands over (after
# its last = or :) replaced by each reply, sorted, on one line.
offered() {
  COMP_LINE="$1"
  COMP_POINT=${#1}
  COMPREPLY=()
  _gosposhlina_duty 2>/dev/null
  local typed="" keep=""
  [[ "$1" == *[[:space:]] ]] || typed="${1##*[[:space:]]}"
  if [[ "$typed" == *[=:]* ]]; then
    keep="${typed%[=:]*}"
    keep="$keep${typed:${#keep}:1}"
  fi
  local r
  for r in ${COMPREPLY[@]+"${COMPREPLY[@]}"}; do printf '%s\n' "$keep$r"; done | sort | tr '\n' ' ' | sed 's/ $//'
}

FAILED=0
PASSED=0
while IFS='|' read -r typed expected; do
  [[ -z "$typed" || "$typed" == \#* ]] && continue
  typed="${typed%"${typed##*[![:space:]]}"}"     # the table's padding
  typed="${typed/%<space>/ }"
  expected="$(sed 's/^ *//; s/ *$//' <<<"$expected")"
  got="$(cd "$WORK" && offered "gosposhlina-duty $typed")"
  if [ "$got" == "$expected" ]; then
    PASSED=$((PASSED + 1))
  else
    echo "FAIL: «gosposhlina-duty $typed»: expected «$expected», got «$got»"
    FAILED=$((FAILED + 1))
  fi
done <<'CASES'
# typed after «gosposhlina-duty » (<space> at the end: a space was typed) | offered
--co                                        | --court
--court<space>                              | arbitration general
--court=ar                                  | --court=arbitration
--payer o                                   | organisation
--relief<space>                             | consumer disabled
re                                          | reasonable-time refund requisites
ba                                          |
--court arbitration ba                      | bankruptcy bankruptcy-dispute
--court=arbitration ip-                     | ip-explaining ip-normative
--court arbitration bankruptcy-dispute:cl   | bankruptcy-dispute:claim
ali                                         | alimony alimony:both
--court arbitration --                      | --payer --relief
claim=100000 non-property --pa              | --payer
refund<space>                               | --stage
refund --stage<space>                       | appeal cassation first
--list --court<space>                       | arbitration general
--csv --csv-e                               | --csv-encoding
--csv --csv-encoding w                      | windows-1251
--csv --csv-separator<space>                | , \; tab
--csv --payee court.txt --1                 | --1c
inter                                       | interest interim
ho                                          | housing-penalty
interest --mo                               | --moratorium
interest --moratorium<space>                | 2020 auto off
interest --debt 1 --pay 01.02.2025=1 --pa   | --pay --payer
interest --sheet<space>                     | pictures receipt.pdf
housing-penalty --moratorium<space>         | auto off
housing-penalty --after-2026<space>         | general special
housing-penalty --charge 01.2025=1 --ch     | --charge
--csv --fo                                  | --format
--csv --format<space>                       | csv xlsx
--csv --filing<space>                       | claim order
--csv --register-                           | --register-columns
--csv --qr                                  | --qr-dir --qr-name
pay --payee court.txt --r                   | --receipt
pay --qr<space>                             | code.png code.svg pictures
pay --receipt<space>                        | pictures receipt.pdf
requisites co                               | code.png code.svg court.txt
CASES

# The zsh completion is checked by hand; here only that zsh can read it.
ZSH_SCRIPT="$(dirname "$SCRIPT")/_gosposhlina-duty"
if command -v zsh >/dev/null; then
  if out="$(zsh -n "$ZSH_SCRIPT" 2>&1)"; then PASSED=$((PASSED + 1)); else
    echo "FAIL: zsh cannot read $ZSH_SCRIPT: $out"; FAILED=$((FAILED + 1)); fi
fi

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
