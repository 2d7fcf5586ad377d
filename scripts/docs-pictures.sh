#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every picture under docs/ with the built program, so that the manual
# can be rebuilt and never shows an older program.
#   bash scripts/docs-pictures.sh [rendered|screens|all|list] [OUTPUT-FOLDER]
# rendered: the pictures the command line paints (byte for byte the same on
#   every run); screens: the screenshots of the windows, taken on an Xvfb
#   display under openbox (scripts/docs-screens.sh). The default is all, into
#   docs/; list prints the pictures' names, one a line. Needs pdftoppm (poppler-utils) and ImageMagick's montage.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
part=${1:-all}
out=${2:-$root/docs}
program=${TESSALINE:-$root/build/release/src/app/tessaline}
case $part in rendered|screens|all|list) ;; *) echo "usage: $0 [rendered|screens|all|list] [FOLDER]" >&2; exit 2;; esac

# One picture a line: its file under the folder, then the render options.
pictures=(
  "torus.png|"
  "hat.png|--x r*cos(s) --y r*sin(s) --z sin(r*3) --r1 0 --r2 2 --s1 0 --s2 6.28 --segm-r 30 --segm-s 60 --alfa 30 --beta 35 --x1=-3 --x2 3 --y1=-3"
  "sphere.png|--x sin(r)*cos(s)*3 --y sin(r)*sin(s)*3 --z cos(r)*3 --r1 0.1 --r2 3.1 --s1 0 --s2 6.3 --segm-r 24 --segm-s 40 --alfa 40 --beta 20 --x1=-5 --x2 5 --y1=-5"
  "holes.png|--x s --y r --z sqrt(9-sqr(r)-sqr(s)) --r1=-3 --r2 3 --s1=-3 --s2 3 --segm-r 24 --segm-s 24 --x1=-4 --x2 4 --y1=-4 --size 240 --holes"
  "grid.png|--preset saddle --grid --size 240"
  "clip-off.png|--preset helicoid --x1 -3 --x2 3 --y1 -2 --size 240"
  "clip-on.png|--preset helicoid --x1 -3 --x2 3 --y1 -2 --size 240 --clip"
  "hiding-painter.png|--preset kuen --x1=-2.2 --x2 1.3 --y1=-1.6 --size 260"
  "hiding-exact.png|--preset kuen --x1=-2.2 --x2 1.3 --y1=-1.6 --size 260 --hiding exact"
  "axes-box.png|--preset saddle --axes box --colour height --fit --size 300"
  "colour-height.png|--preset saddle --colour height --light soft --size 240"
  "smooth-soft.png|--light soft --shading smooth --size 240"
  "family.gif|--x cos(r)*sin(s) --y sin(r)*sin(s) --z cos(s)+ln(tan(s/2))+n*r --r1 0 --r2 12.4 --s1 0.1 --s2 2 --segm-r 60 --segm-s 16 --beta 15 --dist 25 --x1=-4 --x2 4 --y1=-2 --animate n=0:0.4 --frames 24 --fps 12 --size 220"
  "turntable.gif|--preset seashell --turntable 24 --fps 12 --size 200"
)

if [[ $part == list ]]; then
  for row in "${pictures[@]}"; do echo "${row%%|*}"; done
  printf '%s\n' pdf-page.png gallery.png
  bash "$root/scripts/docs-screens.sh" --list
  exit 0
fi
[[ -x $program ]] || { echo "$0: no program at $program (build build/release first)" >&2; exit 1; }
mkdir -p "$out"

if [[ $part != screens ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for row in "${pictures[@]}"; do
    name=${row%%|*}
    read -ra args <<< "${row#*|}"
    "$program" render "${args[@]}" -o "$out/$name"
  done
  # A PDF page, drawn back by poppler at twice the picture's size.
  "$program" render --preset kuen --x1=-2.2 --x2 1.3 --y1=-1.6 --size 260 --grid -o "$work/kuen.pdf"
  pdftoppm -r 144 -png -singlefile "$work/kuen.pdf" "$work/pdf-page"
  mv "$work/pdf-page.png" "$out/pdf-page.png"
  bash "$root/scripts/gallery-sheet.sh" "$program" "$out/gallery.png" > /dev/null
  echo "$out: ${#pictures[@]} rendered pictures, pdf-page.png and gallery.png"
fi
if [[ $part != rendered ]]; then
  bash "$root/scripts/docs-screens.sh" "$program" "$out"
fi
