#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for one use of Knobless, and nothing that is already
# there: `setup.sh play` (build and play the desktop game), `web` (build and serve the browser
# version), `test` (everything `make test` runs), `bench` (the benchmarks and what the desktop
# benchmark compares against). Several profiles may be named; none means test.
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config python3 nlohmann-json3-dev)
play=("${build[@]}" librsvg2-bin fonts-noto-cjk
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libspeechd-dev libdbus-1-dev
      libqrcodegencpp-dev)
web=("${build[@]}" fonts-noto-cjk emscripten node-acorn fonttools python3-brotli opus-tools ffmpeg)
test=("${play[@]}" "${web[@]}" clang-format clang-tidy black flake8 libgtest-dev libgmock-dev libbenchmark-dev sox
      xvfb xauth zbar-tools chromium clang libclang-rt-dev dpkg-dev appstream desktop-file-utils
      webkit2gtk-driver gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav firefox-esr
      speech-dispatcher speech-dispatcher-espeak-ng)
bench=("${play[@]}" libbenchmark-dev scummvm flight-of-the-amazon-queen)

packages=()
node=0  # 1: Node.js is run; 2: packages are also installed with npm (the web build's, the tests')
for profile in "${@:-test}"; do
  case "$profile" in
    play) packages+=("${play[@]}") ;;
    web) packages+=("${web[@]}"); node=2 ;;
    test) packages+=("${test[@]}"); node=2 ;;
    bench) packages+=("${bench[@]}") ;;
    *) echo "setup: unknown profile '$profile' (play, web, test or bench)" >&2; exit 2 ;;
  esac
done
# Some Node.js builds carry their own npm.
[ "$node" -ge 1 ] && ! command -v node >/dev/null 2>&1 && packages+=(nodejs)
[ "$node" -ge 2 ] && ! command -v npm >/dev/null 2>&1 && packages+=(npm)

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
