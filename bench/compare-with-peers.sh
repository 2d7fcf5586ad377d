#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process times of tessaline beside two other plotting programs doing
# the same torus job (their scripts live outside this repository, in the
# folder given as PEERS), and of `tessaline eval 1` beside a C program that
# prints "1". bench/alternate.py runs the programs in turn, a round at a
# time, so that each meets the same moments of a shared machine's load, and
# takes medians: on a shared machine only ratios measured in one sitting
# mean anything. BASE, when given, is another build of the program (for
# example the last release's) timed in the same rounds; with LOAD=1 every
# processor is kept busy by stress-ng at normal priority for the sitting
# (keep ROUNDS small then: the machine may be shared).
#
# usage: [BASE=path/to/tessaline] [LOAD=1] bench/compare-with-peers.sh PEERS [ROUNDS]
#   needs python3, Debian's gnuplot-nox and python3-matplotlib (and
#   stress-ng for LOAD=1).
set -euo pipefail
peers=$(cd "$1" && pwd)
rounds=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
source "$root/bench/load.sh"

job() {  # job NAME NU NV
  local name=$1 nu=$2 nv=$3
  local commands=("$program render --segm-r $nu --segm-s $nv -o $scratch/t.png"
                  "gnuplot -e \"NU=$nu;NV=$nv;OUT='$scratch/g.png'\" gnuplot/torus_lambert.gp"
                  "/usr/bin/python3 mpl/torus.py $nu $nv $scratch/m.png")
  [ -n "${BASE:-}" ] && commands+=("$BASE render --segm-r $nu --segm-s $nv -o $scratch/b.png")
  (cd "$peers" && "$root/bench/alternate.py" "$rounds" "${commands[@]}") > "$scratch/medians"
  awk -v name="$name" '
    {t[NR] = $1}
    END {printf "%-18s tessaline %7.1f ms   gnuplot %7.1f ms (%5.1fx)   matplotlib %7.1f ms (%5.1fx)",
                name, t[1], t[2], t[2] / t[1], t[3], t[3] / t[1]
         if (NR > 3) printf "   base %7.1f ms (%4.2fx)", t[4], t[4] / t[1]
         printf "\n"}' "$scratch/medians"
}

echo "medians of $rounds rounds; load $(cut -d' ' -f1-4 /proc/loadavg)"
job "default, 20 x 10" 20 10
job "largest, 498 x 98" 498 98

# Start-up: the program beside a C program that only prints "1".
printf '#include <stdio.h>\nint main(void) { puts("1"); return 0; }\n' > "$scratch/one.c"
cc -O2 -o "$scratch/one" "$scratch/one.c"
"$root/bench/alternate.py" $((rounds * 4)) "$program eval 1" "$scratch/one" | awk '
  {t[NR] = $1}
  END {printf "%-18s tessaline eval 1 %5.2f ms   C program %5.2f ms   difference %5.2f ms\n",
              "start-up", t[1], t[2], t[1] - t[2]}'
