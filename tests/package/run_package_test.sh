#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack and checked by lintian,
# unpacked into a scratch root, its desktop entry and metainfo validated, its
# icons, licence, changelog, manual pages and completion checked, and the
# unpacked binary started under its own Xvfb until its window shows.
set -euo pipefail
BUILD_DIR="$1"
APP_ID="$2"
VERSION="$3"

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb_session.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps objdump desktop-file-validate appstreamcli Xvfb xdotool xprop xdpyinfo python3 zcat pdfinfo

FAILED=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; FAILED=$((FAILED + 1)); }
check() { # name expected actual
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}

cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log"; echo "FAIL: cpack"; exit 1; }
shopt -s nullglob
debs=("$WORK"/out/gosposhlina_*.deb)
[ ${#debs[@]} -eq 1 ] || { ls -l "$WORK/out"; echo "FAIL: expected one gosposhlina_*.deb"; exit 1; }
DEB="${debs[0]}"
ARCH="$(dpkg --print-architecture)"
check "file name" "gosposhlina_${VERSION}_${ARCH}.deb" "$(basename "$DEB")"
check "package name" "gosposhlina" "$(dpkg-deb -f "$DEB" Package)"
check "package version" "$VERSION" "$(dpkg-deb -f "$DEB" Version)"

# Debian's own checker: any error or warning fails. Informational tags are
# shown too; those that stay are named in packaging/Packaging.cmake.
if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning --display-info --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1; then
    pass "lintian: no error, no warning"
  else
    fail "lintian: $(grep -c '^[EW]: ' "$WORK/lintian.log") errors and warnings"
  fi
  grep -v '^running with root privileges' "$WORK/lintian.log" || true
else
  echo "SKIP: lintian is not installed"
fi

# The dependencies come from the libraries the binary links.
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
echo "Depends: $DEPENDS"
# The toolkit's translations are loaded, not linked: named by the package settings.
for lib in libc6 libqt6widgets6 libqt6gui6 libqt6core6 libpcre2-16-0 libqrencode4 libquazip1-qt6-1 qt6-translations-l10n; do
  [[ ",$DEPENDS," =~ [,\ ]$lib[\ ,\(] ]] && pass "depends on $lib" || fail "no dependency on $lib"
done

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
BIN="$ROOT/usr/bin/gosposhlina"
[ -x "$BIN" ] && pass "binary in usr/bin" || fail "no executable usr/bin/gosposhlina"

# The console program: shipped beside the window, runs with no display at all.
DUTY="$ROOT/usr/bin/gosposhlina-duty"
if [ -x "$DUTY" ]; then
  pass "console program in usr/bin"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$DUTY" claim=250000 non-property 2>&1 | head -n 1)"
  check "console program computes" "11500" "$out"
  out="$(printf 'court,payer,demands\ngeneral,organisation,non-property\n' | env -u DISPLAY "$DUTY" --csv 2>&1 | tail -n 1)"
  check "console program's batch mode" "general,organisation,non-property,20000," "$out"
  # A payment's QR code and receipt: the receipt is drawn on the offscreen platform.
  payee="$(dirname "${BASH_SOURCE[0]}")/../fixtures/requisites/court-block.txt"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$DUTY" pay --payee "$payee" \
           --qr "$WORK/qr.png" --receipt "$WORK/receipt.pdf" 11500 2>/dev/null | head -n 1)"
  [[ "$out" == ST00012\|Name=*\|Sum=1150000\|* ]] && pass "console program's payment QR text" \
    || fail "console program's payment QR text: $out"
  [ -s "$WORK/qr.png" ] && pass "console program writes the QR code" || fail "no QR code written"
  pdfinfo "$WORK/receipt.pdf" 2>/dev/null | grep -Eq '^Pages: +1$' \
    && pass "console program writes the receipt without a display" || fail "no one-page receipt written"
  # The rules and their words need Qt Core, never the widgets.
  if objdump -p "$DUTY" | grep -q 'NEEDED.*libQt6Widgets'; then
    fail "console program links Qt Widgets"
  else
    pass "console program does not link Qt Widgets"
  fi
else
  fail "no executable usr/bin/gosposhlina-duty"
fi

# What a user looks up: the licence, the manual in both languages, completion.
DOC="$ROOT/usr/share/doc/gosposhlina"
head -n 1 "$DOC/copyright" 2>/dev/null | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  && pass "machine-readable copyright file" || fail "no machine-readable usr/share/doc/gosposhlina/copyright"
grep -q '^License: GPL-3+' "$DOC/copyright" 2>/dev/null && pass "copyright names GPL-3+" || fail "copyright does not name GPL-3+"
check "changelog names the version" "gosposhlina ($VERSION)" "$(zcat "$DOC/changelog.gz" 2>/dev/null | head -n 1 | cut -d' ' -f1,2)"
for page in man/man1/gosposhlina.1.gz man/man1/gosposhlina-duty.1.gz \
            man/ru/man1/gosposhlina.1.gz man/ru/man1/gosposhlina-duty.1.gz; do
  # grep -c reads to the end: with -q, zcat could die of a closed pipe first.
  [ "$(zcat "$ROOT/usr/share/$page" 2>/dev/null | grep -c '^\.TH ')" = 1 ] \
    && pass "manual page $page" || fail "no manual page usr/share/$page"
done
COMPLETION="$ROOT/usr/share/bash-completion/completions/gosposhlina-duty"
grep -q '^complete -F _gosposhlina_duty gosposhlina-duty$' "$COMPLETION" 2>/dev/null \
  && pass "bash completion" || fail "no bash completion for gosposhlina-duty"
grep -q '^#compdef gosposhlina-duty$' "$ROOT/usr/share/zsh/vendor-completions/_gosposhlina-duty" 2>/dev/null \
  && pass "zsh completion" || fail "no zsh completion for gosposhlina-duty"

DESKTOP="$ROOT/usr/share/applications/$APP_ID.desktop"
METAINFO="$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml"
if [ -f "$DESKTOP" ]; then
  # Hints and warnings count as failures too: the entry must be clean.
  out="$(desktop-file-validate "$DESKTOP" 2>&1)" && [ -z "$out" ] \
    && pass "desktop-file-validate" || fail "desktop-file-validate: $out"
  entry() { sed -n "s/^$1=//p" "$DESKTOP"; }
  check "desktop Exec" "gosposhlina" "$(entry Exec)"
  check "desktop Icon" "$APP_ID" "$(entry Icon)"
  check "desktop Categories" "Office;Finance;" "$(entry Categories)"
  check "desktop Keywords" "госпошлина;суд;иск;калькулятор;" "$(entry Keywords)"
else
  fail "no desktop entry usr/share/applications/$APP_ID.desktop"
fi
if [ -f "$METAINFO" ]; then
  out="$(appstreamcli validate --no-net --pedantic "$METAINFO" 2>&1)" \
    && pass "appstreamcli validate --no-net" || fail "appstreamcli validate: $out"
  # The release named in the metainfo is the packaged one.
  grep -q "<release version=\"$VERSION\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" "$METAINFO" \
    && pass "metainfo release" || fail "metainfo names no release $VERSION with a date"
  grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$METAINFO" \
    && pass "metainfo launchable" || fail "metainfo does not launch $APP_ID.desktop"
else
  fail "no metainfo usr/share/metainfo/$APP_ID.metainfo.xml"
fi

# Each hicolor PNG holds a square picture of its folder's size.
for px in 16 32 48 64 128 256 512; do
  png="$ROOT/usr/share/icons/hicolor/${px}x${px}/apps/$APP_ID.png"
  got="$(python3 - "$png" <<'PY' 2>/dev/null || echo missing
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n' and data[12:16] == b'IHDR'
print('%dx%d' % struct.unpack('>II', data[16:24]))
PY
)"
  check "icon ${px}px" "${px}x${px}" "$got"
done
SVG="$ROOT/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
grep -q "<svg" "$SVG" 2>/dev/null && pass "scalable icon" || fail "no scalable icon"

# The unpacked binary on a display of its own.
start_display 141 190
start_app_window "$BIN"
if [ -n "$WIN" ]; then
  pass "the unpacked binary shows its window"
  # _NET_WM_ICON holds width, height and pixels of each picture; the first is the smallest.
  icon="$(xprop -id "$WIN" -notype -f _NET_WM_ICON 32c ' $0 $1\n' _NET_WM_ICON 2>&1 || true)"
  check "the window carries the logo as its icon" "_NET_WM_ICON 16 16" "$icon"
else
  fail "the unpacked binary's window did not appear"
  cat "$WORK/app.log"
fi

echo "$FAILED failed"
[ "$FAILED" -eq 0 ]
