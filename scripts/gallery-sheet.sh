#!/usr/bin/env bash
# Renders every gallery entry with the built program and tiles them, each
# with its name, into one contact sheet: docs/gallery.png by default.
#   bash scripts/gallery-sheet.sh [PROGRAM] [OUTPUT]
# Needs ImageMagick's montage (Debian package imagemagick).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/app/tessaline}
output=${2:-$root/docs/gallery.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tiles=()
while read -r name _; do
  "$program" render --preset "$name" -o "$work/$name.png"
  tiles+=(-label "$name" "$work/$name.png")
done < <("$program" presets)

montage "${tiles[@]}" -tile 6x -geometry 200x200+4+4 -pointsize 16 -font DejaVu-Sans \
  -background white "$work/sheet.png"
mv "$work/sheet.png" "$output"
echo "$output: $(( ${#tiles[@]} / 3 )) surfaces"
