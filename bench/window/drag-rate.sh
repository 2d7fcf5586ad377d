#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures shown a second during a steady 2-second drag in the view window
# on the largest grid (498 x 98), and how long after the mouse stops the
# last picture comes: the program on its own X display (Xvfb and openbox),
# the mouse moved through XTEST every 10 ms, the pictures timed by the
# program's TESSALINE_TRACE_FRAMES lines (see timed_drags.py).
#
# usage: bench/window/drag-rate.sh [DISPLAY_NUMBER] [DRAGS]
#   needs Debian's xvfb, openbox and xdotool.
set -euo pipefail
display=:${1:-24}
drags=${2:-3}
source "$(dirname "$0")/display.sh"
"$program" render --segm-r 498 --segm-s 98 --save-scene "$scratch/largest.tess"
DISPLAY=$display TESSALINE_CONFIG_HOME=$scratch/config TESSALINE_TRACE_FRAMES=1 \
  "$program" "$scratch/largest.tess" 2>"$scratch/trace" & pids+=($!)
window=$(window_named 'Tessaline$')
sleep 2  # the first picture

DISPLAY=$display python3 "$root/bench/window/timed_drags.py" "$window" 150 250 "$scratch/trace" "$drags"
