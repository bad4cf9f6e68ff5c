#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmark and the demo run need, and
# fetches the LZMA decoder's sources (tools/fetch-lzma-sdk.sh). Quick when everything is there.
set -euo pipefail

packages=(
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 wine64
  xvfb xdotool x11-utils imagemagick fonts-wqy-microhei
  liblnk-utils libimage-exiftool-perl icoutils
  cmake googletest clang libclang-rt-14-dev xz-utils python3 python3-tqdm osslsigncode openssl locales
  nsis
  libxxhash-dev
  dpkg-dev
)

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_packages
"$(dirname "$0")/fetch-lzma-sdk.sh"
