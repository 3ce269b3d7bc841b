#!/usr/bin/env bash
# Makes sure the Debian packages the game builds with are installed (with --for-tests, also what
# the test command needs besides). As root it installs what is
# missing with apt-get; otherwise it prints the exact command to run and stops.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libfmt-dev libcli11-dev
  libbox2d-dev libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# The test command also builds with clang, makes the Debian package (dpkg-shlibdeps, file) and
# fuzzes with clang 14's libFuzzer.
if [ "${1:-}" = "--for-tests" ]; then
  PACKAGES+=(clang dpkg-dev file clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
