#!/usr/bin/env bash
# The tree keeps its rooms; and the check does see an upward include, a cycle,
# a window reached past its opener and a unit or room ARCHITECTURE.md does not
# name, in a small tree made to have them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python3 "$here/check_includes.py" "$here/../.."
out="$(python3 "$here/check_includes.py" "$here/bad" 2>&1)" && { echo "the check passed a tree with faults"; exit 1; }
grep -q 'fees/Rule.h: includes app/Main.h' <<<"$out" || { echo "upward include not reported: $out"; exit 1; }
grep -q 'units include each other: platform/A -> platform/B -> platform/A' <<<"$out" || { echo "cycle not reported: $out"; exit 1; }
grep -q 'app/Main.cpp: includes filings/uWindow.h, but app/ reaches filings/ only through its \*Opener.h' <<<"$out" \
  || { echo "a window reached past its opener not reported: $out"; exit 1; }
grep -q 'filings/WindowOpener.h' <<<"$out" && { echo "an opener reported as a fault: $out"; exit 1; }
grep -q 'platform/B: not named in the platform/ line of ARCHITECTURE.md' <<<"$out" \
  || { echo "a unit missing from ARCHITECTURE.md not reported: $out"; exit 1; }
grep -q 'app/: no line of its own in ARCHITECTURE.md' <<<"$out" \
  || { echo "a room missing from ARCHITECTURE.md not reported: $out"; exit 1; }
grep -q 'platform/A:\|fees/Rule:\|filings/uWindow:' <<<"$out" && { echo "a named unit reported as missing: $out"; exit 1; }
echo "the check reports the made-up faults"
