#!/usr/bin/env bash
# Creates a Wine prefix once (under a lock, so parallel tests wait for one another),
# with a CJK font standing in for the faces the window asks for.
set -euo pipefail
prefix="$1"
[ -f "$prefix/.ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.ready" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wine regedit /S "$(dirname "$0")/cjk-fonts.reg" >/dev/null 2>&1
wineserver -w
touch "$prefix/.ready"
