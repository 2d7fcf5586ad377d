#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process times of the largest and the default render for several
# thread counts, beside another build of the program (BASE, for example
# the last release's) when given, each as a ratio to the one-thread time of
# the same build in the same sitting: on a shared machine only ratios taken
# side by side mean anything. With LOAD=1 every processor is kept busy by
# stress-ng at normal priority for the sitting (keep RUNS small then: the
# machine may be shared).
#
# usage: [BASE=path/to/tessaline] [LOAD=1] bench/thread-counts.sh [ROUNDS]
#   needs python3 (and Debian's stress-ng for LOAD=1); bench/alternate.py
#   runs the commands in turn, a round at a time.
set -euo pipefail
runs=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
source "$root/bench/load.sh"
counts=(1 2 4 8 "")  # "" is the default, one a processor
builds=("$program")
[ -n "${BASE:-}" ] && builds+=("$BASE")

job() {  # job NAME NU NV
  local name=$1 nu=$2 nv=$3 commands=()
  for build in "${builds[@]}"; do
    for count in "${counts[@]}"; do
      commands+=("$build render --segm-r $nu --segm-s $nv ${count:+--threads $count} -o $scratch/t.png")
    done
  done
  "$root/bench/alternate.py" "$runs" "${commands[@]}" > "$scratch/medians"
  local n=0 one=""
  for build in "${builds[@]}"; do
    local line
    line=$(printf '%-18s %s ' "$name" "$([ "$build" = "$program" ] && echo this || echo base)")
    for count in "${counts[@]}"; do
      local t
      n=$((n + 1))
      t=$(sed -n "${n}p" "$scratch/medians")
      [ -z "$count" ] || [ "$count" != 1 ] || one=$t
      line+=$(awk -v c="${count:-default}" -v t="$t" -v one="$one" 'BEGIN {printf "  %s: %6.1f ms (%4.2f)", c, t, t / one}')
    done
    echo "$line"
  done
}

echo "medians of $runs rounds, and in brackets the ratio to the same build's one-thread median; load $(cut -d' ' -f1-4 /proc/loadavg)"
job "largest, 498 x 98" 498 98
job "default, 20 x 10" 20 10
