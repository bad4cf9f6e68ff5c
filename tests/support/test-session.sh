#!/usr/bin/env bash
# Runs a command with a virtual display and a persistent Wine server for the build's
# prefix, then ends both. Usage: test-session.sh BUILD_DIR COMMAND...
set -uo pipefail
build="$(cd "$1" && pwd)"; shift
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$(dirname "$0")/ensure-prefix.sh" "$WINEPREFIX" || exit 1

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ -n "${VYR_OWN_DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    break
  done
fi
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1

"$@"
status=$?

wineserver -k 2>/dev/null
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
exit $status
