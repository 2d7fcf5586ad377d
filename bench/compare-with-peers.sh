#!/usr/bin/env bash
# Whole-process times of tessaline beside two other plotting programs doing
# the same torus job (their scripts live outside this repository, in the
# folder given as PEERS), and of `tessaline eval 1` beside a C program that
# prints "1". hyperfine runs each command without a shell in between,
# alternating nothing but warming each up and taking many runs: on a shared
# machine only ratios measured in one sitting mean anything.
#
# usage: bench/compare-with-peers.sh PEERS [RUNS]
#   needs Debian's hyperfine, gnuplot-nox and python3-matplotlib.
set -euo pipefail
peers=$(cd "$1" && pwd)
runs=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One statistic (mean or median, in seconds) of each command, in order, from
# hyperfine's JSON report.
stat() {
  python3 -c 'import json, sys
for result in json.load(open(sys.argv[1]))["results"]: print(result[sys.argv[2]])' "$1" "$2"
}

# The means, which hyperfine reports first, and the medians, which a stall
# of a few runs on a shared machine moves less.
job() {  # job NAME NU NV
  local name=$1 nu=$2 nv=$3
  (cd "$peers" && hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$scratch/job.json" \
    "$program render --segm-r $nu --segm-s $nv -o $scratch/t.png" \
    "gnuplot -e \"NU=$nu;NV=$nv;OUT='$scratch/g.png'\" gnuplot/torus_lambert.gp" \
    "/usr/bin/python3 mpl/torus.py $nu $nv $scratch/m.png" >/dev/null)
  for statistic in mean median; do
    stat "$scratch/job.json" "$statistic" | awk -v name="$name" -v statistic="$statistic" '
      {t[NR] = $1 * 1000}
      END {printf "%-18s %-6s tessaline %7.1f ms   gnuplot %7.1f ms (%5.1fx)   matplotlib %7.1f ms (%5.1fx)\n",
                  name, statistic, t[1], t[2], t[2] / t[1], t[3], t[3] / t[1]}'
  done
}

job "default, 20 x 10" 20 10
job "largest, 498 x 98" 498 98

# Start-up: the program beside a C program that only prints "1".
printf '#include <stdio.h>\nint main(void) { puts("1"); return 0; }\n' > "$scratch/one.c"
cc -O2 -o "$scratch/one" "$scratch/one.c"
hyperfine -N --style none --warmup 5 --runs $((runs * 4)) --export-json "$scratch/start.json" \
  "$program eval 1" "$scratch/one" >/dev/null
stat "$scratch/start.json" mean | awk '
  {t[NR] = $1 * 1000}
  END {printf "%-18s tessaline eval 1 %5.2f ms   C program %5.2f ms   difference %5.2f ms\n",
              "start-up", t[1], t[2], t[1] - t[2]}'
