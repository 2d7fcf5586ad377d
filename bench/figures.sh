#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The current figures of the manual (docs/figures.md by default): whole
# processes of the default and the largest job beside gnuplot and
# matplotlib, and `tessaline eval 1` beside a C program that prints "1",
# each as medians of alternating rounds (bench/alternate.py) and as ratios
# taken in the same sitting, once as the machine is and once with every
# processor kept busy by stress-ng (LOAD=1 of bench/load.sh).
#
# usage: bench/figures.sh PEERS [ROUNDS] [OUTPUT]
#   PEERS holds gnuplot/torus_lambert.gp and mpl/torus.py; needs Debian's
#   gnuplot-nox, python3-matplotlib and stress-ng. The loaded sitting runs
#   a third of the rounds (at least 3): the machine may be shared.
set -euo pipefail
peers=$(cd "$1" && pwd)
rounds=${2:-9}
root=$(cd "$(dirname "$0")/.." && pwd)
output=${3:-$root/docs/figures.md}
program=${TESSALINE:-$root/build/release/src/app/tessaline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <stdio.h>\nint main(void) { puts("1"); return 0; }\n' > "$work/one.c"
cc -O2 -o "$work/one" "$work/one.c"

# sitting ROUNDS LOAD: one line a job, "name|tessaline|gnuplot|matplotlib" in ms,
# and the load average at its start.
sitting() {
  local rounds=$1
  (
    export LOAD=$2
    source "$root/bench/load.sh"
    echo "load|$(cut -d' ' -f1 /proc/loadavg)"
    for job in "default, 20 × 10|20|10" "largest, 498 × 98|498|98"; do
      IFS='|' read -r name nu nv <<< "$job"
      (cd "$peers" && "$root/bench/alternate.py" "$rounds" \
        "$program render --segm-r $nu --segm-s $nv -o $scratch/t.png" \
        "gnuplot -e \"NU=$nu;NV=$nv;OUT='$scratch/g.png'\" gnuplot/torus_lambert.gp" \
        "/usr/bin/python3 mpl/torus.py $nu $nv $scratch/m.png") | paste -sd'|' | sed "s/^/$name|/"
    done
    "$root/bench/alternate.py" $((rounds * 4)) "$program eval 1" "$work/one" |
      paste -sd'|' | sed 's/^/start-up: `tessaline eval 1`, and a C program printing 1|/'
  )
}
sitting "$rounds" 0 > "$work/quiet"
loaded=$(( rounds / 3 > 3 ? rounds / 3 : 3 ))
sitting "$loaded" 1 > "$work/loaded"

{
  echo "# Current figures"
  echo
  echo "Made by \`bench/figures.sh\` on $(date -u +%Y-%m-%d) from commit"
  echo "\`$(git -C "$root" rev-parse --short HEAD)\`, on a machine of $(nproc) processors shared with other"
  echo "work: whole processes, the medians of $rounds alternating rounds with the machine as"
  echo "found, and of $loaded with every processor kept busy by stress-ng besides. A ratio is the"
  echo "other program's time over tessaline's in the same sitting; only the ratios compare"
  echo "from one sitting to another. Run again with \`bash bench/figures.sh PEERS\`."
  echo
  echo "| job | as found: tessaline | gnuplot | matplotlib | loaded: tessaline | gnuplot | matplotlib |"
  echo "|---|---|---|---|---|---|---|"
  paste -d'|' <(tail -n +2 "$work/quiet") <(tail -n +2 "$work/loaded") | awk -F'|' '
    function cell(t, base) { return base ? sprintf("%.1f ms (%.1f×)", t, t / base) : sprintf("%.2f ms", t) }
    {
      # A job line has its name and three times; the start-up line two.
      if (NF == 8) printf "| %s | %.1f ms | %s | %s | %.1f ms | %s | %s |\n", $1,
        $2, cell($3, $2), cell($4, $2), $6, cell($7, $6), cell($8, $6)
      else printf "| %s | %.2f ms | %s | | %.2f ms | %s | |\n", $1, $2, cell($3, 0), $5, cell($6, 0)
    }'
  echo
  echo "Load average at the start of each sitting: as found $(sed -n 's/^load|//p' "$work/quiet"),"
  echo "loaded $(sed -n 's/^load|//p' "$work/loaded") (before stress-ng started)."
} > "$output"
echo "$output"
