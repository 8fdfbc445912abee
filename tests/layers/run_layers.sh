#!/usr/bin/env bash
# The tree keeps its rooms; and the check does see an upward include and a
# cycle in a small tree made to have both.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python3 "$here/check_includes.py" "$here/../.."
out="$(python3 "$here/check_includes.py" "$here/bad" 2>&1)" && { echo "the check passed a tree with faults"; exit 1; }
grep -q 'fees/Rule.h: includes app/Main.h' <<<"$out" || { echo "upward include not reported: $out"; exit 1; }
grep -q 'units include each other: platform/A -> platform/B -> platform/A' <<<"$out" || { echo "cycle not reported: $out"; exit 1; }
echo "the check reports the made-up faults"
