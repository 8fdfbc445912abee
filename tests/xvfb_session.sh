# Sourced by the tests that run the real binary: a scratch folder WORK and an
# Xvfb display of their own, both gone when the script exits, with the app the
# script started in APP_PID.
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

require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is missing"; exit 1; }
  done
}

# Starts Xvfb on the first free display from $1 to $2, and gives the app a
# fresh home and runtime folder under WORK.
start_display() {
  local n
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISPLAY_NUM=$n; break; fi
  done
  export DISPLAY=":$DISPLAY_NUM"
  # -noreset: the server would otherwise reset whenever its last client leaves,
  # and an app started during that reset finds no display.
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

  export HOME="$WORK/home"
  mkdir -p "$HOME"
  unset QT_QPA_PLATFORM
  # Without a UTF-8 locale the app writes its Russian title into WM_NAME as
  # raw bytes, and the window is not found by its name.
  export LC_ALL=C.UTF-8
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# Starts the binary $1 and sets WIN to its main window once that is visible;
# WIN stays empty when no window comes within ten seconds.
start_app_window() {
  "$1" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=""
  for _ in $(seq 100); do
    WIN="$(xdotool search --onlyvisible --name "Расчёт госпошлины" 2>/dev/null | head -1 || true)"
    [ -n "$WIN" ] && break
    sleep 0.1
  done
}
