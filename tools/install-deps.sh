#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Does nothing when everything is already present.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache mold pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libepoxy-dev libfreetype-dev libfontconfig-dev fonts-noto-cjk
  libopenal-dev libglm-dev libprotobuf-dev protobuf-compiler nlohmann-json3-dev libpugixml-dev
  libcurl4-openssl-dev libssl-dev libtbb-dev libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libgles2 libegl1 librsvg2-common
  xvfb xdotool xauth
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
