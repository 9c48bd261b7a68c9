#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  # engine layer: window, OpenGL, input, images, pack
  libsdl2-dev libsdl2-image-dev libgl-dev libepoxy-dev libgl1-mesa-dri libzip-dev zlib1g-dev
  xvfb xauth
  # audio
  libopenal-dev libvorbis-dev libogg-dev
  # video
  libtheora-dev
  # textures, fonts, resource script, data sources
  libopenjp2-7-dev libgif-dev libpng-dev libjpeg-dev libfreetype-dev fonts-dejavu-core
  angelscript-dev nlohmann-json3-dev
)

sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial -e auxfiles)" ] || [ -n "${QUILLORY_APT_UPDATE:-}" ]; then
  $sudo apt-get update -qq
fi
if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  # Stale package lists: refresh once and retry.
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
