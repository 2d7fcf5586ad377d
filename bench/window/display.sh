# SPDX-License-Identifier: GPL-3.0-or-later
# What the window benchmarks share, sourced with `display` set to an X
# display's name: that display (Xvfb with openbox), a scratch folder, both
# let go on exit along with every process in `pids`, and `window_named`.
# Sets root, program, scratch and pids.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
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

# The first visible window whose name matches $1, waited for up to 10 s.
window_named() {
  local found=""
  for _ in $(seq 100); do
    found=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { echo "no window named $1" >&2; exit 1; }
  echo "$found"
}
