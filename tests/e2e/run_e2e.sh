#!/usr/bin/env bash
# End-to-end: the real binary under its own Xvfb, driven by xdotool, read back
# through the X clipboard with xclip.
set -euo pipefail
BIN="$1"

for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing"; exit 1; }
done

WORK="$(mktemp -d)"
XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISPLAY_NUM=$n; break; fi
done
export DISPLAY=":$DISPLAY_NUM"
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export HOME="$WORK/home"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

FAILED=0
check() { # name expected actual
  if [ "$2" == "$3" ]; then echo "PASS: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; FAILED=$((FAILED + 1)); fi
}

start_app() {
  "$BIN" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=""
  for _ in $(seq 100); do
    WIN="$(xdotool search --onlyvisible --name "Расчёт госпошлины" 2>/dev/null | head -1 || true)"
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "$WIN" ] || { echo "FAIL: the main window did not appear"; cat "$WORK/app.log"; exit 1; }
  sleep 0.5
}

stop_app() {
  xdotool windowclose "$WIN" 2>/dev/null || kill "$APP_PID"
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

clipboard_after_copy() {
  # The copy button of screen 1 lies at 16,288 (113 x 33) inside the content area at 210,10.
  xdotool mousemove --window "$WIN" 270 314 click 1
  local text=""
  for _ in $(seq 30); do
    text="$(xclip -o -selection clipboard 2>/dev/null || true)"
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

# Typing an amount recomputes the duty; the copy button puts it on the clipboard.
start_app
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
xdotool type --delay 30 "100000.5"
sleep 0.3
check "typed 100000.5, copied duty" "3200.01" "$(clipboard_after_copy)"

# A letter typed into the field is dropped and the duty stays.
xdotool type --delay 30 "x"
sleep 0.3
printf '' | xclip -selection clipboard
check "letter dropped, duty unchanged" "3200.01" "$(clipboard_after_copy)"
stop_app

# With remembering on, the amount typed last and its duty are back after a restart.
printf '\xEF\xBB\xBF[FeeCalculator]\nStorePrice=1\n\n' >"$HOME/.zelvsettings"
start_app
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
xdotool type --delay 30 "1000025"
sleep 0.3
stop_app
start_app
check "duty of the remembered amount" "13200.13" "$(clipboard_after_copy)"
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
printf '' | xclip -selection clipboard
xdotool key ctrl+a ctrl+c
sleep 0.3
check "remembered amount back in its field" "1000025" "$(xclip -o -selection clipboard 2>/dev/null || true)"
stop_app

if [ "$FAILED" -ne 0 ]; then echo "e2e: $FAILED failed"; exit 1; fi
echo "e2e: all passed"
