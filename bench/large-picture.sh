#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process times of the largest picture (--size 8192, 201 MB of
# pixels), whose making, clearing and PNG encoding weigh more than its
# painting, beside another build of the program (BASE, for example the last
# release's) in the same rounds: on a shared machine only ratios taken side
# by side mean anything. With LOAD=1 every processor is kept busy by
# stress-ng at normal priority for the sitting (keep ROUNDS small then: the
# machine may be shared).
#
# usage: [BASE=path/to/tessaline] [LOAD=1] bench/large-picture.sh [ROUNDS]
#   needs python3 (and Debian's stress-ng for LOAD=1).
set -euo pipefail
rounds=${1:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
source "$root/bench/load.sh"
commands=("$program render --size 8192 -o $scratch/t.png")
[ -n "${BASE:-}" ] && commands+=("$BASE render --size 8192 -o $scratch/b.png")
"$root/bench/alternate.py" "$rounds" "${commands[@]}" > "$scratch/medians"
echo "medians of $rounds rounds; load $(cut -d' ' -f1-4 /proc/loadavg)"
awk '{t[NR] = $1}
     END {printf "--size 8192        tessaline %7.1f ms", t[1]
          if (NR > 1) printf "   base %7.1f ms (%4.2fx)", t[2], t[2] / t[1]
          printf "\n"}' "$scratch/medians"
