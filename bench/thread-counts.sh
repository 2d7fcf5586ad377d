#!/usr/bin/env bash
# Whole-process times of the largest and the default render for several
# thread counts, beside another build of the program (BASE, for example
# the last release's) when given, each as a ratio to the one-thread time of
# the same build in the same sitting: on a shared machine only ratios taken
# side by side mean anything. With LOAD=1 every processor is kept busy by
# stress-ng at normal priority for the sitting (keep RUNS small then: the
# machine may be shared).
#
# usage: [BASE=path/to/tessaline] [LOAD=1] bench/thread-counts.sh [RUNS]
#   needs Debian's hyperfine (and stress-ng for LOAD=1).
set -euo pipefail
runs=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TESSALINE:-$root/build/release/src/app/tessaline}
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
  hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$scratch/job.json" \
    "${commands[@]}" >/dev/null
  python3 - "$scratch/job.json" "$name" "${#counts[@]}" "${builds[@]}" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
name, per = sys.argv[2], int(sys.argv[3])
for b, build in enumerate(sys.argv[4:]):
    rows = results[b * per:(b + 1) * per]
    one = rows[0]["median"]
    cells = []
    for row in rows:
        words = row["command"].split()
        count = words[words.index("--threads") + 1] if "--threads" in words else "default"
        cells.append(f"{count}: {row['median'] * 1000:6.1f} ms ({row['median'] / one:4.2f})")
    print(f"{name:18} {'this' if b == 0 else 'base'}  " + "   ".join(cells))
PY
}

echo "median, and in brackets the ratio to the same build's one-thread median; load $(cut -d' ' -f1-4 /proc/loadavg)"
job "largest, 498 x 98" 498 98
job "default, 20 x 10" 20 10
