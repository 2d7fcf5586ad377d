#!/usr/bin/env bash
# Whole-process times of tessaline beside two other plotting programs doing
# the same torus job (their scripts live outside this repository, in the
# folder given as PEERS), alternating the programs round by round and
# reporting medians, since a shared machine makes single timings noisy.
#
# usage: bench/compare-with-peers.sh PEERS [ROUNDS]
#   needs gnuplot (gnuplot-nox) and Debian's python3-matplotlib.
set -euo pipefail
peers=$(cd "$1" && pwd)
rounds=${2:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Microseconds since the epoch, from the shell itself: starting `date`
# would add a process start to every timing.
now_us() { echo "${EPOCHREALTIME/./}"; }

# Milliseconds one command takes, its output thrown away.
elapsed() {
  local start end
  start=$(now_us)
  "$@" >/dev/null 2>&1
  end=$(now_us)
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

job() {  # job NAME NU NV
  local name=$1 nu=$2 nv=$3 t=() g=() m=()
  for ((i = 0; i < rounds; i++)); do
    t+=("$(elapsed "$program" render --segm-r "$nu" --segm-s "$nv" -o "$scratch/t.png")")
    g+=("$(cd "$peers" && elapsed gnuplot -e "NU=$nu;NV=$nv;OUT='$scratch/g.png'" \
           gnuplot/torus_lambert.gp)")
    m+=("$(cd "$peers" && elapsed /usr/bin/python3 mpl/torus.py "$nu" "$nv" "$scratch/m.png")")
  done
  local tm gm mm
  tm=$(printf '%s\n' "${t[@]}" | median)
  gm=$(printf '%s\n' "${g[@]}" | median)
  mm=$(printf '%s\n' "${m[@]}" | median)
  printf '%-22s tessaline %5d ms   gnuplot %5d ms (%5.1fx)   matplotlib %5d ms (%5.1fx)\n' \
    "$name" "$tm" "$gm" "$(awk "BEGIN {print $gm / $tm}")" "$mm" "$(awk "BEGIN {print $mm / $tm}")"
}

job "default, 20 x 10" 20 10
job "largest, 498 x 98" 498 98

# Start-up: the program beside a C program that only prints "1".
printf '#include <stdio.h>\nint main(void) { puts("1"); return 0; }\n' > "$scratch/one.c"
cc -O2 -o "$scratch/one" "$scratch/one.c"
e=() c=()
for ((i = 0; i < rounds * 3; i++)); do
  start=$(now_us); "$program" eval 1 >/dev/null; e+=($(($(now_us) - start)))
  start=$(now_us); "$scratch/one" >/dev/null; c+=($(($(now_us) - start)))
done
em=$(printf '%s\n' "${e[@]}" | median)
cm=$(printf '%s\n' "${c[@]}" | median)
printf '%-22s tessaline eval 1 %5d us   C program %5d us   difference %5d us\n' \
  "start-up" "$em" "$cm" "$((em - cm))"
