#!/usr/bin/env bash
# make run: until the installer window exists, unpacks the demo package the installer
# carries into a fresh folder of the build's Wine prefix and lists what it wrote.
# Usage: tools/run.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
package="$build/demo/demo-package.lzma"
target="$build/run/unpacked-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$build/run"
win_path() { echo "Z:${1//\//\\}"; }

"$build/wine-run" "$build/bin/unpack.exe" "$(win_path "$package")" "$(win_path "$target")"
echo "files written under $target:"
(cd "$target" && find . -type f -printf '  %P  (%s bytes)\n' | sort)
