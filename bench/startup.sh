#!/usr/bin/env bash
# Start-up time and resident memory: the main window against a bare window
# and a bare window with one label, interleaved, under a private Xvfb.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
BUILD="${1:-build}"
RUNS="${2:-20}"
export DISPLAY=${BENCH_DISPLAY:-:97}
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
OUT="$(mktemp -d)"
trap 'kill $XVFB 2>/dev/null; rm -rf "$OUT"' EXIT
sleep 1
export HOME="$(mktemp -d)"
unset QT_QPA_PLATFORM
for kind in bare text main; do : >"$OUT/$kind.txt"; done
for i in $(seq "$RUNS"); do
  for kind in bare text main; do
    BENCH_LAUNCH_NS=$(date +%s%N) "$BUILD/bench/bench_startup_$kind" 2>/dev/null >>"$OUT/$kind.txt"
  done
done
median() { # column of $OUT/KIND.txt
  awk "{print \$$2}" "$OUT/$1.txt" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
for kind in bare text main; do
  t=$(median $kind 1)
  m=$(median $kind 3 | awk '{printf "%.1f", $1/1024}')
  echo "$kind: start-up median $t ms, RSS median $m MiB ($RUNS runs)"
done
# The goals are ratios to the bare window of this same run.
awk -v t="$(median main 1)" -v bt="$(median bare 1)" -v m="$(median main 3)" -v bm="$(median bare 3)" \
  'BEGIN {printf "main / bare: start-up %.2f x, RSS %.2f x\n", t / bt, m / bm}'

