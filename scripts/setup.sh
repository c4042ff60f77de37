#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Knobless; installs nothing that
# is already there.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config clang-format python3
          libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev sox
          librsvg2-bin fonts-noto-cjk
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev xvfb xauth
          emscripten node-acorn chromium fonttools python3-brotli opus-tools ffmpeg
          clang libclang-rt-dev)
# The browser test installs its packages with npm; some Node.js builds carry their own npm.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# `setup.sh bench`: also what the desktop benchmark compares against.
[ "${1:-}" = bench ] && packages+=(scummvm flight-of-the-amazon-queen)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
