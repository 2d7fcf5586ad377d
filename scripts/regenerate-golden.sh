#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Re-renders every scene of tests/data/golden/scenes.txt into
# tests/data/golden/NAME.png with the Release program (built first when it is
# out of date) and lists the pictures whose files changed. The golden test
# takes whatever is kept there as right, so look at each changed picture
# before committing it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD:-$root/build/release}
golden=$root/tests/data/golden
program=$build/src/app/tessaline

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target tessaline -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

changed=()
# Read as tests/golden/SceneTable.h reads it: NAME, a tab, the arguments split
# on spaces; blank lines and lines starting with '#' are skipped.
while IFS= read -r line || [ -n "$line" ]; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  name=${line%%$'\t'*}
  if [[ ! "$name" =~ ^[A-Za-z0-9_]+$ ]]; then
    echo "scenes.txt: a scene name is letters, digits and underscores: '$name'" >&2
    exit 1
  fi
  read -ra arguments <<<"${line:${#name}}"
  if ! "$program" render "${arguments[@]}" -o "$work/$name.png"; then
    echo "scenes.txt: scene $name: tessaline render stopped" >&2
    exit 1
  fi
  if ! cmp -s "$work/$name.png" "$golden/$name.png"; then
    [ -f "$golden/$name.png" ] && state=changed || state=new
    cp "$work/$name.png" "$golden/$name.png"
    changed+=("$state: tests/data/golden/$name.png")
  fi
done <"$golden/scenes.txt"

if ((${#changed[@]} == 0)); then
  echo "No golden picture changed."
  exit 0
fi
echo "Golden pictures whose files changed:"
printf '  %s\n' "${changed[@]}"
echo "Look at each of them before committing it: the golden test takes the kept picture as right."
