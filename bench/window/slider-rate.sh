#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures shown a second while K's slider is dragged steadily for 2
# seconds, on the default grid (20 x 10) and on the largest (498 x 98), of a
# torus whose tube radius is K: the program on its own X display (Xvfb and
# openbox), View > Parameter sliders turned on by its key, the slider's
# handle dragged through XTEST as drag-rate.sh drags the view (see
# timed_drags.py).
#
# usage: bench/window/slider-rate.sh [DISPLAY_NUMBER] [DRAGS]
#   needs Debian's xvfb, openbox and xdotool.
set -euo pipefail
display=:${1:-25}
drags=${2:-3}
source "$(dirname "$0")/display.sh"

# Where K's handle rests at the slider's left end, in the panel's client
# area (see ParameterSliders.cpp: the slider's row begins 2 pixels under the
# design's 222, at 82 from the left).
handle_x=88
handle_y=234

for grid in "20 10" "498 98"; do
  set -- $grid
  scene=$scratch/tube-$1.tess
  "$program" render --segm-r "$1" --segm-s "$2" --x 'sin(r)*(4+k*cos(s))' \
    --y 'cos(r)*(4+k*cos(s))' --z 'k*sin(s)' --k 0.5 --save-scene "$scene"
  printf 'k-from = 0.5\nk-to = 3\n' >>"$scene"
  echo "grid $1 x $2:"
  # A program each drag: each begins with the handle at the left end.
  for drag in $(seq "$drags"); do
    DISPLAY=$display TESSALINE_CONFIG_HOME=$scratch/config TESSALINE_TRACE_FRAMES=1 \
      "$program" "$scene" 2>"$scratch/trace" & program_pid=$!
    pids+=($program_pid)
    view=$(window_named 'Tessaline$')
    sleep 2  # the first picture
    DISPLAY=$display xdotool windowactivate --sync "$view" key ctrl+shift+p
    panel=$(window_named '^Control Panel$')
    sleep 1
    DISPLAY=$display python3 "$root/bench/window/timed_drags.py" "$panel" "$handle_x" \
      "$handle_y" "$scratch/trace" 1 | sed "s/^drag 1/drag $drag/"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
  done
done
