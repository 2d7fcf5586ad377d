#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs (those missing only), builds
# it, and then either starts the program ("run", the default) or runs every
# test ("test"): the Release tests, the sanitizer build's tests and short
# fuzzing runs.
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core libpng-dev
          libfreetype-dev
          libgif-dev libimagequant-dev libdeflate-dev imagemagick
          libgtest-dev libbenchmark-dev libcli11-dev xvfb xauth clang-14 libclang-rt-14-dev
          lintian desktop-file-utils appstream mandoc zsh fish locales python3
          libtinygltf-dev assimp-utils admesh nodejs zlib1g-dev poppler-utils librsvg2-bin
          libavcodec-dev libavformat-dev libavutil-dev libswscale-dev ffmpeg
          openbox xdotool x11-utils)
missing=()
# Debian's nodejs comes without npm, which other builds of it carry.
command -v npm >/dev/null || packages+=(npm)
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build() {  # build DIR [cmake options...]
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

case "$mode" in
  run)
    build "$root/build/release" -DTESSALINE_TESTS=OFF -DTESSALINE_BENCH=OFF
    program="$root/build/release/src/app/tessaline"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec "$program"
    fi
    mkdir -p "$root/out"
    "$program" render -o "$root/out/default.png"
    echo "No display found, so the windows cannot open here."
    echo "The default surface has been rendered to $root/out/default.png instead."
    ;;
  test)
    # The Khronos glTF validator, which the mesh tests read GLB files with.
    if [ ! -d "$root/build/tools/node_modules/gltf-validator" ]; then
      npm install --prefix "$root/build/tools" --no-save --no-audit --no-fund \
        gltf-validator@2.0.0-dev.3.10 >/dev/null
    fi
    # Every test under the sanitizers, the Qt presentation's (offscreen) and
    # the command line's end-to-end runs among them.
    build "$root/build/sanitize" -DTESSALINE_BENCH=OFF -DTESSALINE_SANITIZE=ON
    (cd "$root/build/sanitize" &&
      LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt" \
      ctest --output-on-failure -j"$jobs")
    if [ -d "$root/fuzz" ] && [ -f "$root/fuzz/CMakeLists.txt" ]; then
      build "$root/build/fuzz" -DCMAKE_CXX_COMPILER=clang++-14 -DTESSALINE_GUI=OFF \
        -DTESSALINE_TESTS=OFF -DTESSALINE_BENCH=OFF -DTESSALINE_FUZZ=ON
      (cd "$root/build/fuzz" && ctest --output-on-failure)
    fi
    build "$root/build/release"
    cd "$root/build/release" && ctest --output-on-failure -j"$jobs"
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
