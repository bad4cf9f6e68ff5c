#!/usr/bin/env bash
# make run: starts an installer under Wine. With a display, a person uses it; without one,
# a virtual display is started and an express install runs by itself, leaving a screenshot
# of each page it passes. Afterwards it prints what the install left.
#
#   tools/run.sh [BUILD [INSTALLER.exe]]
#
# BUILD is the tree `make build` made (default: build): its Wine prefix, a copy of which the
# installer runs in, and its window probe. INSTALLER.exe is the installer to run (default:
# BUILD/bin/VyrDUduzo.exe), such as one tools/build-installer.sh built elsewhere.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
usage="usage: tools/run.sh [BUILD [INSTALLER.exe]]"
fail() { echo "tools/run.sh: $*" >&2; exit 2; }

[ $# -le 2 ] || fail "$usage"
build="${1:-build}"
[ -d "$build" ] || fail "no build tree at $build: run 'make build' first, or name the tree it made ($usage)"
build="$(cd "$build" && pwd)"
[ -f "$build/bin/WindowProbe.exe" ] && [ -x "$build/wine-run" ] ||
  fail "$build is not a tree 'make build' made (it has no bin/WindowProbe.exe): BUILD is that tree, default build;" \
       "to run an installer built elsewhere: tools/run.sh build PATH/TO/VyrDUduzo.exe"
installer="${2:-$build/bin/VyrDUduzo.exe}"
if [ ! -f "$installer" ]; then
  [ $# -ge 2 ] && fail "no installer at $installer"
  fail "no installer at $installer: run 'make build' first"
fi
installer="$(cd "$(dirname "$installer")" && pwd)/$(basename "$installer")"
needed=(wine wineserver xdotool import python3)
[ -n "${DISPLAY:-}" ] || needed+=(Xvfb xdpyinfo)
for command in "${needed[@]}"; do
  command -v "$command" >/dev/null || fail "$command is missing: tools/install-deps.sh installs what this needs"
done

export VYR_BUILD="$build"
if [ -z "${DISPLAY:-}" ]; then
  export VYR_AUTO_INSTALL=1
  exec "$here/../tests/support/test-session.sh" "$build" python3 "$here/run-installer.py" "$installer"
fi
"$here/../tests/support/ensure-prefix.sh" "$build/wineprefix"
exec python3 "$here/run-installer.py" "$installer"
