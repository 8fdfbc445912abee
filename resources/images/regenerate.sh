#!/usr/bin/env bash
# Renders every picture of this folder from its SVG source into the PNG the build embeds.
# Run from anywhere: resources/images/regenerate.sh
set -euo pipefail

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "rsvg-convert not found. Install it with:" >&2
  echo "  Debian/Ubuntu: sudo apt-get install librsvg2-bin" >&2
  echo "  macOS:         brew install librsvg" >&2
  exit 1
fi

cd "$(dirname "${BASH_SOURCE[0]}")"

render() { # source size [output]
  local out="${3:-${1%.svg}.png}"
  rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio --format png --output "$out" "$1"
  echo "$out  ${2}x${2}"
}

render logo.svg 1024
for n in 1 2 3 4; do
  render "btn$n.svg" 512
done

# Copies drawn at the sizes the main window shows (and twice that for dense
# screens), so that start-up need not decode and scale the large originals.
mkdir -p sized
for px in 179 358 257 514; do render logo.svg "$px" "sized/logo-$px.png"; done
for n in 1 2 3 4; do
  for px in 50 100; do render "btn$n.svg" "$px" "sized/btn$n-$px.png"; done
done

# The application icon at the sizes of the desktop's icon theme: installed into
# hicolor, and the smaller ones embedded as the windows' icon.
mkdir -p icon
for px in 16 32 48 64 128 256 512; do render logo.svg "$px" "icon/logo-$px.png"; done
