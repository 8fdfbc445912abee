#!/usr/bin/env bash
# End-to-end: the real binary under its own Xvfb, driven by xdotool, read back
# through the X clipboard with xclip.
set -euo pipefail
BIN="$1"

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../xvfb_session.sh"
require_tools Xvfb xdotool xclip xwd python3 zbarimg
start_display 91 140

FAILED=0
check() { # name expected actual
  if [ "$2" == "$3" ]; then echo "PASS: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; FAILED=$((FAILED + 1)); fi
}

start_app() {
  start_app_window "$BIN"
  [ -n "$WIN" ] || { echo "FAIL: the main window did not appear"; cat "$WORK/app.log"; exit 1; }
  sleep 0.5
}

# Closes the main window as its close button does; the program must end by
# itself and cleanly (under the sanitizers: with no leak and no fault on the way out).
stop_app() {
  python3 "$HERE/close_window.py" "$WIN" 2>/dev/null || kill "$APP_PID"
  local ended=no status=0
  for _ in $(seq 200); do kill -0 "$APP_PID" 2>/dev/null || { ended=yes; break; }; sleep 0.05; done
  check "closing the main window ends the program" yes "$ended"
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || status=$?
  if [ "$ended" == yes ]; then
    check "the program's exit status after its window closed" 0 "$status"
    [ "$status" -eq 0 ] || tail -40 "$WORK/app.log"
  fi
  APP_PID=""
}

clipboard_after_copy() { # [x y] of the copy button in the window
  # The copy button of screen 1 lies at 16,288 (113 x 33) inside the content area at 210,10.
  xdotool mousemove --window "$WIN" "${1:-270}" "${2:-314}" click 1
  local text=""
  for _ in $(seq 30); do
    text="$(xclip -o -selection clipboard 2>/dev/null || true)"
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

# The text of screen 1's amount field, copied out of it with the keyboard.
amount_field_text() {
  xdotool mousemove --window "$WIN" 400 36 click 1
  sleep 0.2
  printf '' | xclip -selection clipboard
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# The navigation buttons' fills, read from the screen: button k lies at
# x 0..200, y 180+60(k-1) .. +60 of the window.
button_fills() { # prints the fill of buttons 1 to 4
  local geo x y
  geo="$(xdotool getwindowgeometry --shell "$WIN")"
  x="$(sed -n 's/^X=//p' <<<"$geo")"
  y="$(sed -n 's/^Y=//p' <<<"$geo")"
  xwd -root -silent >"$WORK/screen.xwd"
  python3 "$HERE/pixel.py" "$WORK/screen.xwd" \
    "$((x + 120)),$((y + 185))" "$((x + 120)),$((y + 245))" \
    "$((x + 120)),$((y + 305))" "$((x + 120)),$((y + 365))" | tr '\n' ' ' | sed 's/ $//'
}

start_app
xdotool mousemove 0 0
sleep 0.3
check "button 1 selected after start-up" "E4B0A2 F5ECEB F5ECEB F5ECEB" "$(button_fills)"
xdotool mousemove --window "$WIN" 120 305 click 1
sleep 0.3
check "button 3 selected under the pointer" "F5ECEB F5ECEB E4B0A2 F5ECEB" "$(button_fills)"
xdotool mousemove --window "$WIN" 120 245
sleep 0.3
check "button 2 hovered, 3 still selected" "F5ECEB E9D3CD E4B0A2 F5ECEB" "$(button_fills)"
stop_app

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

# The sum under the law in force from 09.09.2024, copied as a sentence from its
# own button (the block at 16,340 of the page, its button at 12,130 in it).
printf '' | xclip -selection clipboard
sentence="$(clipboard_after_copy 294 496 | sed 's/\xc2\xa0/ /g')"
check "current-law sentence copied" \
  "Государственная пошлина в размере 4 000 руб. рассчитана по пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (100 000,5 − 100 000) = 4 000,015 → 4 000." \
  "$sentence"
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
check "remembered amount back in its field" "1000025" "$(amount_field_text)"
stop_app

# An unreadable amount pasted into the field: one error box, none held back
# for after its OK; each further key in the field is one box again.
app_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
rm -f "$HOME/.zelvsettings"
start_app
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
python3 -c "print('9' * 5000, end='')" | xclip -selection clipboard
xdotool key ctrl+v
sleep 1
check "one box for the pasted amount" 2 "$(app_windows)"
xdotool key Return
sleep 1
check "no second box after its OK" 1 "$(app_windows)"
xdotool key End 9
sleep 1
check "one box for a further key" 2 "$(app_windows)"
xdotool key Return
sleep 1
check "no second box after that OK" 1 "$(app_windows)"
stop_app

# In the Russian locale the comma key enters the decimal point; the duty is
# shown with the locale's comma. (Without the system's ru_RU data the window
# title is set in the C encoding, so the window is found by its process.)
LC_ALL=ru_RU.UTF-8 "$BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
WIN=""
for _ in $(seq 100); do
  WIN="$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1 || true)"
  [ -n "$WIN" ] && break
  sleep 0.1
done
[ -n "$WIN" ] || { echo "FAIL: the main window did not appear"; cat "$WORK/app.log"; exit 1; }
sleep 0.5
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
xdotool type --delay 30 "100000,5"
sleep 0.3
check "comma key in ru_RU, copied duty" "3200,01" "$(clipboard_after_copy)"
check "comma key entered the point" "100000.5" "$(amount_field_text)"
stop_app

# The filings window: opened by its button on screen 1 (right of the fields,
# level with the amount), F3 of the fact sheet entered from the keyboard, the
# sentence copied with Ctrl+Shift+C; Escape hides it and Ctrl+F on the main
# window brings it back, once.
paste_text() {
  printf '%s' "$1" | xclip -selection clipboard
  sleep 0.2
  xdotool key ctrl+v
}
filings_window() { xdotool search --onlyvisible --name "Другие заявления и жалобы" 2>/dev/null | head -1 || true; }
rm -f "$HOME/.zelvsettings"
start_app
xdotool mousemove --window "$WIN" 800 37 click 1
FWIN=""
for _ in $(seq 50); do FWIN="$(filings_window)"; [ -n "$FWIN" ] && break; sleep 0.1; done
check "filings window opened by its button" "yes" "$([ -n "$FWIN" ] && echo yes || echo no)"
if [ -n "$FWIN" ]; then
  # Keys typed before the system gives it the focus would go to the main window.
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" == "$FWIN" ] && break; sleep 0.1; done
  check "filings window has the keyboard" "$FWIN" "$(xdotool getwindowfocus 2>/dev/null)"
  sleep 0.3
  # Words are pasted: typing letters that the keymap lacks remaps a key for each,
  # and a slow app (a sanitizer build) reads a key by the next letter's mapping.
  paste_text "подлежащий оценке"
  sleep 0.3
  xdotool key Return
  sleep 0.4
  xdotool type --delay 40 "250000"
  sleep 0.3
  xdotool key ctrl+f
  sleep 0.2
  paste_text "неимущественного"
  sleep 0.3
  xdotool key Return
  sleep 0.4
  printf '' | xclip -selection clipboard
  xdotool key ctrl+shift+c
  sentence=""
  for _ in $(seq 30); do
    sentence="$(xclip -o -selection clipboard 2>/dev/null | sed 's/\xc2\xa0/ /g' || true)"
    [ -n "$sentence" ] && break
    sleep 0.1
  done
  check "F3 sentence copied from the filings window" "11 500" \
    "$(printf '%s' "$sentence" | sed -n 's/^Государственная пошлина в размере \([0-9 ]*\) руб\..*/\1/p')"
  xdotool key Escape
  sleep 0.5
  check "Escape hides the filings window" "" "$(filings_window)"
  xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool mousemove --window "$WIN" 600 400 click 1
  sleep 0.3
  xdotool key ctrl+f
  sleep 0.8
  check "Ctrl+F brings one filings window back" 1 \
    "$(xdotool search --onlyvisible --name "Другие заявления и жалобы" 2>/dev/null | wc -l)"
fi
stop_app

# The payment window as a phone sees it: «Оплатить…» beside screen 1's
# current-law sum (its copy button's neighbour at 133,130 of the block), the
# court's block pasted, the screen photographed and the QR code read by zbar.
payment_window() { xdotool search --onlyvisible --name "Оплата госпошлины" 2>/dev/null | head -1 || true; }
rm -f "$HOME/.zelvsettings"
start_app
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
xdotool type --delay 30 "250000"
sleep 0.3
xdotool mousemove --window "$WIN" 415 496 click 1
PWIN=""
for _ in $(seq 50); do PWIN="$(payment_window)"; [ -n "$PWIN" ] && break; sleep 0.1; done
check "payment window opened by «Оплатить…»" "yes" "$([ -n "$PWIN" ] && echo yes || echo no)"
if [ -n "$PWIN" ]; then
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" == "$PWIN" ] && break; sleep 0.1; done
  sleep 0.3
  # The paste field has the keyboard for a new court.
  xclip -selection clipboard <"$HERE/../fixtures/requisites/court-block.txt"
  sleep 0.2
  xdotool key ctrl+v
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$PWIN")"
  xwd -root -silent >"$WORK/pay.xwd"
  python3 "$HERE/xwd2pgm.py" "$WORK/pay.xwd" "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/pay.pgm"
  qr="$(zbarimg --raw -q "$WORK/pay.pgm" 2>/dev/null || true)"
  field() { printf '%s' "$qr" | tr '|' '\n' | sed -n "s/^$1=//p" | head -1; }
  check "QR on screen: payee" "Казначейство России (ФНС России)" "$(field Name)"
  check "QR on screen: account" "03100643000000018500" "$(field PersonalAcc)"
  check "QR on screen: КБК" "18210803010011050110" "$(field CBC)"
  check "QR on screen: ОКТМО" "45382000" "$(field OKTMO)"
  check "QR on screen: sum in kopecks" "850000" "$(field Sum)"
  xdotool key Escape
  sleep 0.5
  check "Escape closes the payment window" "" "$(payment_window)"
fi
stop_app

# The claim-price window: screen 1's amount taken as the debt by Ctrl+Shift+R,
# the dates typed, two payments pasted as Excel copies them (Ctrl+Shift+V), and
# the price carried back into screen 1 (Ctrl+Enter), which computes its duty anew.
price_window() { xdotool search --onlyvisible --name "Цена иска: проценты и неустойка" 2>/dev/null | head -1 || true; }
rm -f "$HOME/.zelvsettings"
start_app
xdotool mousemove --window "$WIN" 400 36 click 1
sleep 0.2
xdotool type --delay 30 "100000"
xdotool key ctrl+shift+r
RWIN=""
for _ in $(seq 50); do RWIN="$(price_window)"; [ -n "$RWIN" ] && break; sleep 0.1; done
check "claim-price window opened by Ctrl+Shift+R" "yes" "$([ -n "$RWIN" ] && echo yes || echo no)"
if [ -n "$RWIN" ]; then
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" == "$RWIN" ] && break; sleep 0.1; done
  sleep 0.3
  # The debt has the keyboard; the due date and the computation day follow it.
  xdotool key Tab
  xdotool type --delay 20 "31.12.2023"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "31.12.2024"
  printf 'Дата\tСумма\r\n15.03.2024\t20 000,00\r\n10.06.2024\t30 000,00 ₽\r\n' | xclip -selection clipboard
  sleep 0.2
  xdotool key ctrl+shift+v
  sleep 0.3
  xdotool key ctrl+Return
  sleep 0.5
  # As gosposhlina-duty interest --debt 100000 --due 31.12.2023 --to 31.12.2024
  # --pay 15.03.2024=20000 --pay 10.06.2024=30000 computes it: 50 000 + 11 530,33.
  check "the price carried into screen 1" "61530.33" "$(amount_field_text)"
  # Screen 1's duty of that price: 800 + 3 % × (61 530,33 − 20 000) = 2 045,91.
  check "screen 1's duty of the carried price" "2045.91" "$(clipboard_after_copy)"
fi
stop_app

if [ "$FAILED" -ne 0 ]; then echo "e2e: $FAILED failed"; exit 1; fi
echo "e2e: all passed"
