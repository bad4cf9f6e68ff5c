#!/usr/bin/env bash
# The committed skin images and icon are what tools/skin/draw-skin.sh draws: redraws them
# into a temporary folder and compares byte for byte.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
committed="$root/src/Setup/SetupPackage/res"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
"$root/tools/skin/draw-skin.sh" "$fresh" >/dev/null
status=0
for file in "$fresh"/*; do
  name="$(basename "$file")"
  if ! cmp -s "$file" "$committed/$name"; then
    echo "$name: the committed file differs from what the script draws (run tools/skin/draw-skin.sh)"
    status=1
  fi
done
exit $status
