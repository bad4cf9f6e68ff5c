#!/usr/bin/env bash
# Runs a Windows test program in a private copy of the build's Wine prefix, for tests that
# write into the prefix user's own folders (start menu, desktop) or leave programs running.
# The copy's Wine server and every program in it are ended, and the copy removed, afterwards.
# Usage: run-in-private-prefix.sh BUILD_DIR PROGRAM [ARGS...]
set -uo pipefail
build="$(cd "$1" && pwd)"; shift
"$(dirname "$0")/../support/ensure-prefix.sh" "$build/wineprefix" || exit 1
scratch="$(mktemp -d /tmp/vyr-prefix.XXXXXX)"
cleanup() {
  WINEPREFIX="$scratch/prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$scratch/prefix" wineserver -w 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
cp -a "$build/wineprefix" "$scratch/prefix"
# winemenubuilder would copy every new shortcut into the Linux user's own menus and desktop.
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine cmd /c exit </dev/null >/dev/null 2>&1
wine "$@"
