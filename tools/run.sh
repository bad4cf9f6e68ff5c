#!/usr/bin/env bash
# make run: starts the built installer under Wine. With a display, a person uses it; without
# one, a virtual display is started and an express install runs by itself, leaving a
# screenshot of each page it passes. Afterwards it prints what the install left.
# Usage: tools/run.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
export VYR_BUILD="$build"
if [ -z "${DISPLAY:-}" ]; then
  export VYR_AUTO_INSTALL=1
  exec "$here/../tests/support/test-session.sh" "$build" python3 "$here/run-installer.py"
fi
"$here/../tests/support/ensure-prefix.sh" "$build/wineprefix"
exec python3 "$here/run-installer.py"
