#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures shown a second during a steady 2-second drag in the view window
# on the largest grid (498 x 98), and how long after the mouse stops the
# last picture comes: the program on its own X display (Xvfb and openbox),
# the mouse moved through XTEST every 10 ms, the pictures timed by the
# program's TESSALINE_TRACE_FRAMES lines.
#
# usage: bench/window/drag-rate.sh [DISPLAY_NUMBER] [DRAGS]
#   needs Debian's xvfb, openbox and xdotool.
set -euo pipefail
display=:${1:-24}
drags=${2:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 & pids+=($!)
"$program" render --segm-r 498 --segm-s 98 --save-scene "$scratch/largest.tess"
DISPLAY=$display TESSALINE_CONFIG_HOME=$scratch/config TESSALINE_TRACE_FRAMES=1 \
  "$program" "$scratch/largest.tess" 2>"$scratch/trace" & pids+=($!)
window=""
for _ in $(seq 100); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name 'Tessaline$' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no view window" >&2; exit 1; }
sleep 2  # the first picture

DISPLAY=$display python3 - "$window" "$scratch/trace" "$drags" <<'PY'
import ctypes, subprocess, sys, time

window, trace, drags = sys.argv[1], sys.argv[2], int(sys.argv[3])

# The mouse is moved through the XTEST extension from this one process: a
# new xdotool process for every move would take a good share of the two
# cores from the program being measured. The buttons go through xdotool.
x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XFlush.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                          capture_output=True, text=True, check=True).stdout
place = dict(line.split("=") for line in geometry.split())
left, top = int(place["X"]), int(place["Y"])

def move(x, y):
    xtest.XTestFakeMotionEvent(display, -1, left + x, top + y, 0)
    x11.XFlush(display)

def button(down):
    subprocess.run(["xdotool", "mousedown" if down else "mouseup", "1"], check=True)

def shown():
    times = []
    for line in open(trace):
        if line.startswith("tessaline: picture shown at "):
            times.append(float(line.split()[-1]) / 1000)
    return times

for drag in range(drags):
    move(150, 250)
    time.sleep(1.0)
    before = len(shown())
    button(True)
    start = time.monotonic()
    x = 150
    while time.monotonic() - start < 2.0:
        x += 1
        move(x, 250)
        time.sleep(0.01)
    stopped = time.monotonic()
    button(False)
    time.sleep(1.0)
    times = shown()[before:]
    during = [t for t in times if start <= t <= stopped]
    gaps = [b - a for a, b in zip(during, during[1:])]
    last = max(times) if times else float("nan")
    print(f"drag {drag + 1}: {len(during) / (stopped - start):5.1f} pictures/s, "
          f"longest gap {max(gaps, default=float('nan')) * 1000:5.0f} ms, "
          f"last picture {(last - stopped) * 1000:5.0f} ms after the mouse stopped")
PY
