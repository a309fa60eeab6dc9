#!/usr/bin/env bash
# deps.sh: installs, with apt-get, the Debian packages that are not installed
# yet: those the game needs to build and run, and with "test" also those the
# tests, benchmarks and real-window tests need.
#
# Usage: deps.sh [game|test]    (default: game)
set -euo pipefail

game_packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglew-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  console-data gzip
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils openbox libxtst-dev
)

case "${1:-game}" in
  game) packages=("${game_packages[@]}") ;;
  test) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: deps.sh [game|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
