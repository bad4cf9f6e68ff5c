#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmark and the demo run need.
# Quick no-op when everything is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 wine64
  xvfb xdotool x11-utils imagemagick fonts-wqy-microhei
  lzma-dev liblnk-utils libimage-exiftool-perl icoutils
  cmake googletest clang libclang-rt-14-dev xz-utils python3 python3-tqdm osslsigncode openssl locales
  nsis
  libxxhash-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
