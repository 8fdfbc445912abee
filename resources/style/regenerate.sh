#!/usr/bin/env bash
# Renders the style sheet's pictures from their SVG sources at 1x and 2x
# (Qt picks the @2x file on dense screens). NAME-1x.svg, where present, is a
# pixel-aligned drawing used for the 1x file instead of NAME.svg.
# Run from anywhere: resources/style/regenerate.sh
set -euo pipefail
command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found (Debian: librsvg2-bin, macOS: brew install librsvg)" >&2; exit 1; }
cd "$(dirname "${BASH_SOURCE[0]}")"
for svg in *.svg; do
  base="${svg%.svg}"
  case "$base" in *-1x) continue ;; esac
  one="$svg"
  [ -e "$base-1x.svg" ] && one="$base-1x.svg"
  rsvg-convert --zoom 1 --format png --output "$base.png" "$one"
  rsvg-convert --zoom 2 --format png --output "$base@2x.png" "$svg"
  echo "$base.png (from $one)  $base@2x.png"
done
