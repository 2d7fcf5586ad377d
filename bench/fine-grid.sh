#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fine grids: how the cost grows from 100 x 100 to 4000 x 4000 segments of
# the panel's torus (whole processes: wall time, the median of REPEATS, and
# peak resident memory, against the facets painted and the memory the run
# states), then the 1000 x 1000 torus beside gnuplot and matplotlib doing
# the same job (their scripts in the folder given as PEERS), alternated by
# bench/alternate.py in one sitting; medians of ROUNDS.
#
# usage: bench/fine-grid.sh PEERS [ROUNDS] [REPEATS]
#   needs python3, GNU time (/usr/bin/time), Debian's gnuplot-nox and
#   python3-matplotlib.
set -euo pipefail
peers=$(cd "$1" && pwd)
rounds=${2:-3}
repeats=${3:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
source "$root/bench/load.sh"

echo "load $(cut -d' ' -f1-4 /proc/loadavg); $(nproc) processors"
echo
echo "| segments | facets painted | time (s) | µs a facet | peak memory (MiB) | stated (MiB) |"
echo "|---|---|---|---|---|---|"
for n in 100 250 500 1000 2000 4000; do
  times=()
  for ((k = 0; k < repeats; k++)); do
    /usr/bin/time -f "%e %M" -o "$scratch/time" \
      "$program" render --fine-grid --segm-r $n --segm-s $n --info -o "$scratch/t.png" \
      > "$scratch/info"
    times+=("$(cat "$scratch/time")")
  done
  facets=$(sed -n 's/^  "N": \([0-9]*\),/\1/p' "$scratch/info")
  stated=$(sed -n 's/.*"bytes_needed": \([0-9]*\),.*/\1/p' "$scratch/info")
  printf '%s\n' "${times[@]}" | sort -n | awk -v n=$n -v facets=$facets -v stated=$stated '
    {t[NR] = $1; m[NR] = $2}
    END {mid = int((NR + 1) / 2)
         printf "| %d × %d | %d | %.2f | %.3f | %.0f | %.0f |\n", n, n, facets, t[mid],
                t[mid] * 1e6 / facets, m[mid] / 1024, stated / 1048576}'
done

echo
nu=1000 nv=1000
commands=("$program render --fine-grid --segm-r $nu --segm-s $nv -o $scratch/t.png"
          "gnuplot -e \"NU=$nu;NV=$nv;OUT='$scratch/g.png'\" gnuplot/torus_lambert.gp"
          "/usr/bin/python3 mpl/torus.py $nu $nv $scratch/m.png")
(cd "$peers" && "$root/bench/alternate.py" "$rounds" "${commands[@]}") > "$scratch/medians"
awk -v rounds=$rounds '
  {t[NR] = $1}
  END {printf "1000 x 1000 torus, medians of %d rounds: tessaline %.0f ms   gnuplot %.0f ms (%.1fx)   matplotlib %.0f ms (%.1fx)\n",
              rounds, t[1], t[2], t[2] / t[1], t[3], t[3] / t[1]}' "$scratch/medians"
