# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the alternating benchmarks: a scratch folder removed at the end
# and, with LOAD=1, one busy loop a core (stress-ng) for as long as they run.
scratch=$(mktemp -d)
stress=""
cleanup() {
  [ -n "$stress" ] && kill "$stress" 2>/dev/null && wait "$stress" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ "${LOAD:-0}" = 1 ]; then
  stress-ng --cpu "$(nproc)" --timeout 600 --quiet &
  stress=$!
  sleep 1
fi
