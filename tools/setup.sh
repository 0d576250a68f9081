#!/usr/bin/env bash
# Installs the Debian packages Flintquake needs, when any is missing: to build and play (play), or
# also to run every check (test, the default).
# Runs apt as root directly, else through sudo. Nothing is downloaded from anywhere else.
set -euo pipefail

# What building and playing need (tools/play.sh), and what the checks add (tools/test.sh).
play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev zlib1g-dev nlohmann-json3-dev libimgui-dev libfmt-dev libcli11-dev
  libstb-dev libfontconfig-dev fonts-dejavu-core
)
test_packages=(
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev
  xvfb xauth xdotool imagemagick x11-utils
  tiled appstream desktop-file-utils dpkg-dev python3
)

case "${1:-test}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: tools/setup.sh [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
