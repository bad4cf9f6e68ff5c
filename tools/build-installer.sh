#!/usr/bin/env bash
# Builds the installer alone, as released: a Release configuration in a folder of its own,
# then the SHA-256 of the program. Two builds of the same commit give the same bytes in any
# folder; a signed build gives them back once its signature is removed.
#
#   tools/build-installer.sh OUTDIR [CMAKE_ARGS...]
#   e.g. tools/build-installer.sh /tmp/check -DVYR_PACKAGE=/path/to/package
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUTDIR [CMAKE_ARGS...]" >&2; exit 2; }
out="$1"; shift
source="$(cd "$(dirname "$0")/.." && pwd)"
"$source/tools/install-deps.sh"
cmake -S "$source" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  "$@" >/dev/null
cmake --build "$out" -j2 --target VyrDUduzo >/dev/null
sha256sum "$out/bin/VyrDUduzo.exe"
