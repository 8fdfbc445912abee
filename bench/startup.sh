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
trap 'kill $XVFB 2>/dev/null' EXIT
sleep 1
export HOME="$(mktemp -d)"
unset QT_QPA_PLATFORM
for kind in bare text main; do : >"/tmp/startup_$kind.txt"; done
for i in $(seq "$RUNS"); do
  for kind in bare text main; do
    BENCH_LAUNCH_NS=$(date +%s%N) "$BUILD/bench/bench_startup_$kind" 2>/dev/null >>"/tmp/startup_$kind.txt"
  done
done
for kind in bare text main; do
  t=$(awk '{print $1}' "/tmp/startup_$kind.txt" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  m=$(awk '{print $3}' "/tmp/startup_$kind.txt" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1024}')
  echo "$kind: start-up median $t ms, RSS median $m MiB ($RUNS runs)"
done
