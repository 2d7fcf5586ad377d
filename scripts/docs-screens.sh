#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual's screenshots of the two windows: the program on an X display
# of its own (Xvfb, with openbox placing the windows), driven by xdotool as
# a user would drive it, each screen taken by ImageMagick's import. The
# windows start from an empty configuration folder, so that they come up
# as on a first start. The places clicked are those of that first start on
# a 1000 x 620 screen.
#   bash scripts/docs-screens.sh PROGRAM FOLDER | --list
# Needs Debian's xvfb, openbox, xdotool and imagemagick.
set -euo pipefail

shots=(first-picture.png screenshot.png large-window.png
       walkthrough/walk-1-gallery-menu.png walkthrough/walk-2-helicoid-fullscreen.png
       walkthrough/walk-3-fit.png walkthrough/walk-4-clip-zoomed.png
       walkthrough/menubar-5-undo.png walkthrough/menubar-8-keys-help.png
       walkthrough/offer.png walkthrough/taken.png walkthrough/sliders.png)
if [[ ${1:-} == --list ]]; then printf '%s\n' "${shots[@]}"; exit 0; fi
program=$1
out=$2
mkdir -p "$out/walkthrough"
work=$(mktemp -d)
pids=()
stop() {
  for (( k = ${#pids[@]} - 1; k >= 0; k-- )); do
    kill "${pids[k]}" 2>/dev/null || true
    wait "${pids[k]}" 2>/dev/null || true
  done
  pids=()
}
trap 'stop; rm -rf "$work"' EXIT

# A free display number from 90 on.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
export DISPLAY=:$display
export QT_QPA_PLATFORM=xcb  # also when started from the tests, which ask for offscreen

# session WxH [SCENE]: a new X server, window manager and program.
session() {
  stop
  Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp > /dev/null 2>&1 & pids+=($!)
  for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  openbox > /dev/null 2>&1 & pids+=($!)
  sleep 1
  rm -rf "$work/config"
  TESSALINE_CONFIG_HOME=$work/config "$program" ${2:+"$2"} > "$work/log" 2>&1 & pids+=($!)
  view=""
  for _ in $(seq 300); do
    view=$(xdotool search --onlyvisible --name 'Tessaline$' 2>/dev/null | head -1) || true
    [[ -n $view ]] && break
    sleep 0.1
  done
  [[ -n $view ]] || { echo "$0: the view window did not open" >&2; cat "$work/log" >&2; exit 1; }
  sleep 2
}
shot() { sleep "${2:-2}"; import -window root "$out/$1"; }
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
menu() { xdotool mousemove --window "$view" "$1" 8 click 1; }  # a menu of the view window's bar

session 1000x620
menu 130; shot walkthrough/walk-1-gallery-menu.png 1        # Gallery, before the first Start
click 590 177                                                # helicoid
xdotool key F11; shot walkthrough/walk-2-helicoid-fullscreen.png
xdotool key f; shot walkthrough/walk-3-fit.png
xdotool key F11; sleep 1
xdotool mousemove 680 300 click --repeat 7 --delay 50 4         # seven notches in
menu 90; sleep 1; click 600 199                              # View > Clip at the picture's edge
shot walkthrough/walk-4-clip-zoomed.png
xdotool key ctrl+z; shot walkthrough/menubar-5-undo.png
menu 170; sleep 1; click 666 89; shot walkthrough/menubar-8-keys-help.png   # Help > Keys and mouse

session 1000x620
click 157 185 1; xdotool key ctrl+a                          # x(r,s)
xdotool type --delay 20 "3 sin(r) cos(s)"; xdotool key Return
shot walkthrough/offer.png
click 655 347; shot walkthrough/taken.png                    # Use common notation

session 1000x620
click 290 80; shot first-picture.png                         # Start
click 680 300 3; shot screenshot.png 1                       # the context menu
xdotool key Escape; sleep 0.5
xdotool key ctrl+shift+p; shot walkthrough/sliders.png       # View > Parameter sliders

session 1600x810
click 290 80; sleep 1
xdotool windowsize "$view" 1100 740 windowmove "$view" 480 30
xdotool windowsize "$(xdotool search --onlyvisible --name '^Control Panel$' | head -1)" 440 222
shot large-window.png 3
echo "$out: ${#shots[@]} screenshots"
