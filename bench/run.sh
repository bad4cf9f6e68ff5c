#!/usr/bin/env bash
# make bench: runs the unpacking benchmark with a Wine server already running for the
# build's prefix, so the figures measure unpacking, not Wine's start-up.
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/../tests/support/test-session.sh" "$build" python3 "$here/bench.py" "$build"
