# SPDX-License-Identifier: GPL-3.0-or-later
# Steady 2-second drags at one place of a window, timed by the pictures the
# program's TESSALINE_TRACE_FRAMES lines say it showed: pictures a second
# during the drag, the longest gap between two, and how long after the
# mouse stopped the last one came. The mouse is pressed at (X, Y) of the
# window and moved right one pixel every 10 ms, for each of DRAGS drags.
#
# usage: python3 timed_drags.py WINDOW X Y TRACE DRAGS
import ctypes, subprocess, sys, time

window, x0, y0, trace, drags = (sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4],
                                int(sys.argv[5]))

# The mouse is moved through the XTEST extension from this one process: a
# new xdotool process for every move would take a good share of the cores
# from the program being measured. The buttons go through xdotool.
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
    move(x0, y0)
    time.sleep(1.0)
    before = len(shown())
    button(True)
    start = time.monotonic()
    x = x0
    while time.monotonic() - start < 2.0:
        x += 1
        move(x, y0)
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
