#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every gallery entry with the built program and tiles them, each
# with its name, into one contact sheet: docs/gallery.png by default. A last
# row shows the drawing options: holes on the upper hemisphere over a
# square, grid lines, Kuen's surface painted far to near and with exact
# hiding, the saddle coloured by height in soft light, and the torus in soft
# light shaded smoothly throughout.
#   bash scripts/gallery-sheet.sh [PROGRAM] [OUTPUT]
# Needs ImageMagick's montage (Debian package imagemagick).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/src/app/tessaline}
output=${2:-$root/docs/gallery.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

columns=6
tiles=()
surfaces=0
while read -r name _; do
  "$program" render --preset "$name" -o "$work/$name.png"
  tiles+=(-label "$name" "$work/$name.png")
  surfaces=$((surfaces + 1))
done < <("$program" presets)

# The options' row starts a row of its own.
for (( slot = surfaces; slot % columns != 0; slot++ )); do
  tiles+=(-label "" null:)
done
options=(
  "holes|--x s --y r --z sqrt(9-sqr(r)-sqr(s)) --r1=-3 --r2 3 --s1=-3 --s2 3 --segm-r 24 --segm-s 24 --x1=-4 --x2 4 --y1=-4 --holes"
  "grid lines|--preset saddle --grid"
  "kuen, painter's order|--preset kuen --x1=-2.2 --x2 1.3 --y1=-1.6"
  "kuen, exact hiding|--preset kuen --x1=-2.2 --x2 1.3 --y1=-1.6 --hiding exact"
  "colour by height|--preset saddle --colour height --light soft"
  "soft light, smooth|--light soft --shading smooth"
)
for k in "${!options[@]}"; do
  label=${options[k]%%|*}
  read -ra args <<< "${options[k]#*|}"
  "$program" render "${args[@]}" -o "$work/option$k.png"
  tiles+=(-label "$label" "$work/option$k.png")
done

montage "${tiles[@]}" -tile "${columns}x" -geometry 200x200+4+4 -pointsize 16 -font DejaVu-Sans \
  -background white \
  -define png:exclude-chunks=date,time "$work/sheet.png"
mv "$work/sheet.png" "$output"
echo "$output: $surfaces surfaces, ${#options[@]} pictures of the options"
